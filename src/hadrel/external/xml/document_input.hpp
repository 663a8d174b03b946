// The characters of an XML document read from its bytes piece by piece: the
// encoding found from the first bytes and the declaration, line ends read as
// one "\n", and every character checked to be one that XML allows.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hadrel::external::xml {

// A fault in the document, with where reading met it (line from 1, column from 0).
class XmlError : public std::runtime_error {
 public:
  XmlError(const std::string& message, long line, long column)
      : std::runtime_error(message), line(line), column(column) {}
  long line;
  long column;
};

// The bytes of a document, handed over piece by piece; an empty piece ends it.
class ChunkSource {
 public:
  virtual ~ChunkSource() = default;
  // The next piece; the view stays valid until the next call.
  virtual std::string_view next_chunk() = 0;
  // Whether the bytes are the UTF-8 of a text that was decoded already: the
  // encoding that an XML declaration names is then not checked, as ET reads a str.
  virtual bool decoded_text() const { return false; }
};

// The characters that XML allows in a document.
inline bool is_xml_char(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// A place in the document: line from 1, column from 0.
struct Position {
  long line;
  long column;
};

// What peek and take give at the end of the document.
inline constexpr char32_t kEnd = 0xFFFFFFFF;

class CharacterInput {
 public:
  explicit CharacterInput(ChunkSource& source);

  char32_t peek();
  char32_t take();
  // Whether nothing but a byte-order mark has been read yet.
  bool at_start() const { return taken_ == 0; }

  // Reads on in the encoding that the XML declaration names. A name that the
  // bytes read so far contradict, or that is not known, is a fault.
  void declare_encoding(std::string name);

  // Where the next character stands.
  Position position() const { return {line_, column_}; }
  // A fault at the next character, or at `where`.
  [[noreturn]] void fail(const std::string& message) const;
  [[noreturn]] void fail(const std::string& message, Position where) const;

 private:
  enum class Encoding { Utf8, Utf16LE, Utf16BE, Latin1, Ascii };

  bool ensure(std::size_t count);
  unsigned char byte(std::size_t offset) const { return static_cast<unsigned char>(buffer_[position_ + offset]); }
  char32_t decode();
  char32_t decode_utf8();
  char32_t decode_utf16();
  char32_t read_normalized();

  ChunkSource& source_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool source_ended_ = false;
  Encoding encoding_ = Encoding::Utf8;
  bool utf8_mark_ = false;
  bool after_cr_ = false;
  bool peeked_ = false;
  char32_t next_ = 0;
  std::size_t taken_ = 0;
  long line_ = 1;
  long column_ = 0;
};

}  // namespace hadrel::external::xml
