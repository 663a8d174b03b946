// The bytes of an XML document turned into UTF-8 piece by piece: the encoding
// found from the first bytes and the declaration, line ends read as one "\n",
// and every character checked to be one that XML allows. Whole runs of plain
// characters are copied at once, so the reader scans bytes, never decodes.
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

// The fault of a character, or of bytes, that may not stand where they stand.
inline constexpr const char* kInvalidToken = "not well-formed (invalid token)";

// The characters that XML allows in a document.
inline bool is_xml_char(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// A place in the document: line from 1, column from 0, in characters.
struct Position {
  long line;
  long column;
};

class DocumentInput {
 public:
  explicit DocumentInput(ChunkSource& source);

  // Appends the next piece of the document, as UTF-8 of whole characters, to
  // `out`. False at the end of the document, or at a fault in its bytes: then
  // fault() names it, and it stands right after what was appended.
  bool decode(std::string& out);
  const char* fault() const { return fault_; }

  // Reads on in the encoding that the XML declaration names; the fault when
  // the bytes read so far contradict the name or the name is not known.
  const char* declare_encoding(std::string name);
  // The XML declaration is behind: decode whole pieces from now on. Until
  // then only up to the next ">", so that a declared encoding applies to
  // every byte after the declaration.
  void settle() { in_declaration_ = false; }

 private:
  enum class Encoding { Utf8, Utf16LE, Utf16BE, Latin1, Ascii };

  bool fetch();
  void detect_encoding();
  // The end of the bytes to decode now: all, or up to the next ">" while in the declaration.
  std::size_t decodable_end() const;
  // UTF-8, Latin-1 or ASCII.
  void decode_bytes(std::string& out, std::size_t end);
  std::size_t utf8_sequence_length(const unsigned char* bytes, std::size_t available);
  void decode_utf16(std::string& out, std::size_t end);

  ChunkSource& source_;
  std::string raw_;
  std::size_t raw_position_ = 0;
  bool source_ended_ = false;
  Encoding encoding_ = Encoding::Utf8;
  bool utf8_mark_ = false;
  bool in_declaration_ = false;
  bool after_cr_ = false;
  const char* fault_ = nullptr;
};

}  // namespace hadrel::external::xml
