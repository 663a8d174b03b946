// An XML reader that hands out one element start or end at a time, with
// namespaces resolved, the element's attributes and the character data read
// before the event, and keeps nothing of an element once it has ended.
//
// Documents come from workers and programs, so the reader is closed to
// everything that makes an XML document reach outside itself or grow: a
// document type declaration is a fault, so no entity is ever declared, loaded
// or expanded; only the five predefined entities and character references are
// read. It holds the open elements and the token being read, never more of
// the document, and works in time linear in its size whatever its nesting or
// attribute counts.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hadrel/external/xml/document_input.hpp"

namespace hadrel::external::xml {

struct Attribute {
  std::string ns;
  std::string local;
  std::string value;
};

class XmlPullReader {
 public:
  enum class Event { Start, End, Done };

  explicit XmlPullReader(ChunkSource& source) : in_(source) {}

  // The next element start or end; Done after the document element has ended
  // and nothing but comments, processing instructions and blanks followed.
  // Throws XmlError at the first fault.
  Event next();

  // The element of the last Start or End.
  const std::string& ns() const { return open_[current_].ns; }
  const std::string& local() const { return open_[current_].local; }
  // The attributes of the element that the last Start began, in document
  // order; namespace declarations are not among them.
  const std::vector<Attribute>& attributes() const { return attributes_; }
  // The value of the attribute `local` without namespace of the element that
  // the last Start began, or null.
  const std::string* attribute(std::string_view local) const;
  // The character data (text, CDATA sections, references) read inside the
  // document element between the previous event and this one, as UTF-8:
  // after a Start, the text of its parent or the tail of the sibling before
  // it; after an End, the element's text or the tail of its last child.
  const std::string& text() const { return text_; }

 private:
  struct OpenElement {
    std::string qname;
    std::string ns;
    std::string local;
    std::size_t bindings = 0;  // namespace bindings that its start tag made
  };
  struct RawAttribute {
    std::string name;
    std::string value;
  };

  // The decoded document: bytes [0, buffer_.size()) of buffer_ stand at
  // document offset base_ (in bytes of UTF-8), and reading stands at read_.
  bool more();
  bool ensure(std::size_t count);
  int peek();  // the next byte, or -1 at the end
  void discard_read();
  [[noreturn]] void fail(const char* message);
  [[noreturn]] void fail_at(const std::string& message, std::size_t offset);
  Position position_at(std::size_t offset) const;
  std::size_t offset() const { return base_ + read_; }
  // Passes on to the next byte `stop`, appending what it passes to `kept`
  // unless null; false when the document ends first.
  bool pass_to(char stop, std::string* kept);
  // Appends to `kept` the bytes up to the next byte in `stops`; false when
  // the document ends first.
  bool append_until(const std::array<bool, 256>& stops, std::string& kept);

  bool skip_space();
  void read_name(std::string& name);
  char32_t code_point_at(std::size_t at, std::size_t& length) const;
  void expect(char c);
  // At "&": reads a character reference or a predefined entity into `out`.
  void reference(std::string& out);
  void attribute_value(std::string& value);
  void start_tag(std::size_t tag);
  void end_tag(std::size_t tag);
  void close_element();
  void character_data();
  void markup_declaration();
  void comment();
  void cdata_section();
  void processing_instruction(bool at_document_start);
  void xml_declaration();
  bool pseudo_attribute(std::string& name, std::string& value);
  [[noreturn]] void refuse_tag_after_document_element(std::size_t tag, int after);
  void declare_namespaces(std::size_t tag);
  void bind(const std::string& prefix, const std::string& uri);
  const std::string* namespace_of(const std::string& prefix) const;
  void resolve(const std::string& qname, bool element, std::string& ns, std::string& local, std::size_t tag);

  DocumentInput in_;
  std::string buffer_;
  std::size_t read_ = 0;
  std::size_t base_ = 0;
  Position base_position_{1, 0};
  // The document offset from which the buffer is kept while a tag is read, so
  // that a fault can name where the tag began.
  std::size_t pinned_ = std::string::npos;

  // Open elements are the first depth_ slots; a slot keeps its strings'
  // room for the next element at that depth.
  std::vector<OpenElement> open_ = std::vector<OpenElement>(1);
  std::size_t depth_ = 0;
  std::size_t current_ = 0;
  // Namespace names by prefix ("" for the default), innermost last, and the
  // prefixes in the order they were bound, so that an element's end unbinds its own.
  std::unordered_map<std::string, std::vector<std::string>> namespaces_;
  std::vector<std::string> bound_prefixes_;
  std::vector<RawAttribute> raw_attributes_;
  std::size_t raw_count_ = 0;
  std::vector<Attribute> attributes_;
  std::string text_;
  std::string end_name_;
  std::string prefix_;
  bool close_pending_ = false;  // an empty-element tag whose end is still to be reported
  bool root_done_ = false;
};

}  // namespace hadrel::external::xml
