// An XML reader that hands out one element start or end at a time, with
// namespaces resolved, the element's attributes and the character data read
// before the event, and keeps nothing of an element once it has ended.
//
// Documents come from workers, so the reader is closed to everything that
// makes an XML document reach outside itself or grow: a document type
// declaration is a fault, so no entity is ever declared, loaded or expanded;
// only the five predefined entities and character references are read.
#pragma once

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
  const std::string& ns() const { return ns_; }
  const std::string& local() const { return local_; }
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
  // The elements open after the last event: 1 after the document element's Start.
  std::size_t depth() const { return open_.size(); }

 private:
  struct OpenElement {
    std::string qname;
    std::size_t bindings;  // namespace bindings that its start tag made
  };

  bool skip_space();
  std::string read_name();
  void expect(char32_t c);
  // At "&": reads a character reference or a predefined entity into `out`.
  void reference(std::string& out);
  std::string attribute_value();
  void start_tag(Position tag);
  void end_tag(Position tag);
  void close_element();
  void character_data();
  void markup_declaration();
  void comment();
  void cdata_section();
  void processing_instruction(bool at_document_start);
  void xml_declaration();
  bool pseudo_attribute(std::string& name, std::string& value);
  void declare_namespaces(Position tag);
  void bind(std::string prefix, std::string uri);
  const std::string* namespace_of(const std::string& prefix) const;
  void resolve(const std::string& qname, bool element, std::string& ns, std::string& local, Position tag) const;

  CharacterInput in_;
  std::vector<OpenElement> open_;
  // Namespace names by prefix ("" for the default), innermost last, and the
  // prefixes in the order they were bound, so that an element's end unbinds its own.
  std::unordered_map<std::string, std::vector<std::string>> namespaces_;
  std::vector<std::string> bound_prefixes_;
  std::vector<std::pair<std::string, std::string>> raw_attributes_;
  std::vector<Attribute> attributes_;
  std::string ns_;
  std::string local_;
  std::string text_;
  bool close_pending_ = false;  // an empty-element tag whose end is still to be reported
  bool root_done_ = false;
};

}  // namespace hadrel::external::xml
