#include "hadrel/external/xml/document_input.hpp"

#include <algorithm>
#include <cctype>

namespace hadrel::external::xml {
namespace {

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

CharacterInput::CharacterInput(ChunkSource& source) : source_(source) {
  ensure(4);
  const std::size_t size = buffer_.size();
  auto starts_with = [&](std::initializer_list<unsigned char> bytes) {
    if (size < bytes.size()) return false;
    std::size_t i = 0;
    for (unsigned char b : bytes)
      if (byte(i++) != b) return false;
    return true;
  };
  if (starts_with({0xEF, 0xBB, 0xBF})) {
    position_ = 3;
    utf8_mark_ = true;
  } else if (starts_with({0xFE, 0xFF})) {
    position_ = 2;
    encoding_ = Encoding::Utf16BE;
  } else if (starts_with({0xFF, 0xFE})) {
    position_ = 2;
    encoding_ = Encoding::Utf16LE;
  } else if (starts_with({0x00, '<', 0x00, '?'})) {
    encoding_ = Encoding::Utf16BE;
  } else if (starts_with({'<', 0x00, '?', 0x00})) {
    encoding_ = Encoding::Utf16LE;
  }
}

void CharacterInput::fail(const std::string& message) const { fail(message, position()); }

void CharacterInput::fail(const std::string& message, Position where) const {
  throw XmlError(message, where.line, where.column);
}

bool CharacterInput::ensure(std::size_t count) {
  while (buffer_.size() - position_ < count) {
    if (source_ended_) return false;
    std::string_view chunk = source_.next_chunk();
    if (chunk.empty()) {
      source_ended_ = true;
      return false;
    }
    buffer_.erase(0, position_);
    position_ = 0;
    buffer_.append(chunk);
  }
  return true;
}

char32_t CharacterInput::decode_utf8() {
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    ++position_;
    return lead;
  }
  std::size_t length = 0;
  char32_t c = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;  // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    fail("not well-formed (invalid token)");
  }
  if (!ensure(length)) fail("partial character");
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(i);
    const bool in_range = i == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
    if (!in_range) fail("not well-formed (invalid token)");
    c = (c << 6) | (next & 0x3F);
  }
  position_ += length;
  return c;
}

char32_t CharacterInput::decode_utf16() {
  auto unit = [&](std::size_t offset) -> char32_t {
    return encoding_ == Encoding::Utf16BE ? (byte(offset) << 8) | byte(offset + 1)
                                          : (byte(offset + 1) << 8) | byte(offset);
  };
  if (!ensure(2)) fail("partial character");
  const char32_t first = unit(0);
  if (first >= 0xDC00 && first <= 0xDFFF) fail("not well-formed (invalid token)");
  if (first < 0xD800 || first > 0xDBFF) {
    position_ += 2;
    return first;
  }
  if (!ensure(4)) fail("partial character");
  const char32_t second = unit(2);
  if (second < 0xDC00 || second > 0xDFFF) fail("not well-formed (invalid token)");
  position_ += 4;
  return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
}

char32_t CharacterInput::decode() {
  if (!ensure(1)) return kEnd;
  char32_t c = 0;
  switch (encoding_) {
    case Encoding::Utf8:
      c = decode_utf8();
      break;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
      c = decode_utf16();
      break;
    case Encoding::Latin1:
      c = byte(0);
      ++position_;
      break;
    case Encoding::Ascii:
      c = byte(0);
      if (c >= 0x80) fail("not well-formed (invalid token)");
      ++position_;
      break;
  }
  if (!is_xml_char(c)) fail("not well-formed (invalid token)");
  return c;
}

// "\r\n" and a lone "\r" both read as "\n".
char32_t CharacterInput::read_normalized() {
  char32_t c = decode();
  if (after_cr_ && c == '\n') c = decode();
  after_cr_ = c == '\r';
  return after_cr_ ? U'\n' : c;
}

char32_t CharacterInput::peek() {
  if (!peeked_) {
    next_ = read_normalized();
    peeked_ = true;
  }
  return next_;
}

char32_t CharacterInput::take() {
  const char32_t c = peek();
  if (c == kEnd) return c;
  peeked_ = false;
  ++taken_;
  if (c == '\n') {
    ++line_;
    column_ = 0;
  } else {
    ++column_;
  }
  return c;
}

void CharacterInput::declare_encoding(std::string name) {
  if (source_.decoded_text()) return;
  name = lowercase(std::move(name));
  const bool utf16 = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
  const bool declares_utf16 = name == "utf-16" || name == "utf-16le" || name == "utf-16be";
  if (declares_utf16 != utf16) fail("encoding specified in XML declaration is incorrect");
  if (utf16 || name == "utf-8" || name == "utf8") return;
  if (name == "iso-8859-1" || name == "latin-1" || name == "latin1" || name == "us-ascii" || name == "ascii") {
    if (utf8_mark_) fail("encoding specified in XML declaration is incorrect");
    encoding_ = name.find("ascii") != std::string::npos ? Encoding::Ascii : Encoding::Latin1;
    return;
  }
  fail("unknown encoding");
}

}  // namespace hadrel::external::xml
