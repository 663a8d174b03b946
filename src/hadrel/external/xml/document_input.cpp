/*
 * Pulls raw chunks from a ChunkSource and turns them into checked UTF-8 with line ends normalized.
 * The constructor gathers a few bytes to detect the encoding; each decode() then settles how far
 * it may go, runs the byte or UTF-16 decoder that far and fetches more when nothing came out.
 * Between calls, raw_ from raw_position_ on holds the undecoded rest, after_cr_ a line end cut by
 * a chunk border, and fault_ the first fault, which ends decoding for good. During the declaration
 * decoding halts behind each ">", so declare_encoding() can still change the encoding of what
 * follows.
 */
#include "hadrel/external/xml/document_input.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace hadrel::external::xml {
namespace {

// Bytes that stand for themselves in every encoding the input reads: printable
// ASCII, tab and line feed. A carriage return is a line end to normalize.
constexpr std::array<bool, 256> kPlainInputByte = [] {
  std::array<bool, 256> plain{};
  for (int b = 0x20; b < 0x80; ++b) plain[b] = true;
  plain['\t'] = plain['\n'] = true;
  return plain;
}();

// The index of the first byte that needs a closer look, or `end` when the whole rest is plain.
std::size_t plain_run_end(const unsigned char* bytes, std::size_t at, std::size_t end) {
  while (at < end && kPlainInputByte[bytes[at]]) ++at;
  return at;
}

// Writes one to four bytes and returns the place behind them; the caller must have made room.
// U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
char* put_code_point(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string encoding_name_lowercase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 0x7F may have.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

DocumentInput::DocumentInput(ChunkSource& source) : source_(source) {
  // A source may hand over tiny pieces, so several are collected before the encoding is judged.
  // For a shorter document fetch() ends the loop.
  while (raw_.size() < 10 && fetch()) {
  }
  detect_encoding();
}

void DocumentInput::detect_encoding() {
  // With fewer bytes than the prefix the comparison is unequal, so an empty or very short document
  // falls through to UTF-8.
  auto starts_with = [&](std::string_view prefix) { return raw_.compare(0, prefix.size(), prefix) == 0; };
  if (starts_with("\xEF\xBB\xBF")) {
    raw_position_ = 3;
    utf8_mark_ = true;
  } else if (starts_with("\xFE\xFF")) {
    raw_position_ = 2;
    encoding_ = Encoding::Utf16BE;
  } else if (starts_with("\xFF\xFE")) {
    raw_position_ = 2;
    encoding_ = Encoding::Utf16LE;
  } else if (raw_.size() >= 2 && (raw_[0] == 0) != (raw_[1] == 0)) {
    // A document starts with an ASCII character, so a zero byte beside it tells UTF-16's order.
    encoding_ = raw_[0] == 0 ? Encoding::Utf16BE : Encoding::Utf16LE;
  }
  // Spells "<?xml" in the detected encoding: "<" is 00 3C in big-endian UTF-16 and 3C 00 in
  // little-endian.
  std::string declaration_start;
  for (char c : std::string_view("<?xml")) {
    if (encoding_ == Encoding::Utf16BE) declaration_start += '\0';
    declaration_start += c;
    if (encoding_ == Encoding::Utf16LE) declaration_start += '\0';
  }
  in_declaration_ = raw_.compare(raw_position_, declaration_start.size(), declaration_start) == 0;
}

bool DocumentInput::fetch() {
  // Once the source has given its empty piece it is not asked again.
  if (source_ended_) return false;
  const std::string_view chunk = source_.next_chunk();
  if (chunk.empty()) {
    source_ended_ = true;
    return false;
  }
  // Drops the decoded bytes and moves the cut rest to the front, so the new chunk completes it.
  // The chunk is copied because its view lasts only until the next call. Pointers into raw_ are
  // invalid after this, so the decoders take theirs anew on each run.
  raw_.erase(0, raw_position_);
  raw_position_ = 0;
  raw_.append(chunk);
  return true;
}

std::size_t DocumentInput::decodable_end() const {
  if (!in_declaration_) return raw_.size();
  const bool utf16 = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
  const std::size_t step = utf16 ? 2 : 1;
  const std::size_t low = encoding_ == Encoding::Utf16BE ? 1 : 0;
  // Steps by whole units from raw_position_, so a pair of bytes is never read across two
  // characters. In UTF-16 the other byte must be zero: 3E 00 in little-endian is ">", but 3E 01 is
  // U+013E.
  for (std::size_t at = raw_position_; at + step <= raw_.size(); at += step)
    if (raw_[at + low] == '>' && (!utf16 || raw_[at + 1 - low] == 0)) return at + step;
  return raw_.size();
}

bool DocumentInput::decode(std::string& out) {
  for (;;) {
    // A fault found behind good characters is held back for one call: that call returns true for
    // the text, the next one ends here. This is why the fault stands right after what was
    // appended.
    if (fault_) return false;
    if (raw_position_ < raw_.size()) {
      const std::size_t before = out.size();
      const std::size_t end = decodable_end();
      switch (encoding_) {
        case Encoding::Utf16LE:
        case Encoding::Utf16BE:
          decode_utf16(out, end);
          break;
        default:
          decode_bytes(out, end);
          break;
      }
      if (out.size() > before) return true;
      if (fault_) return false;
    }
    // Nothing decodable yet: a character is cut by the end of the piece.
    if (!fetch()) {
      if (raw_position_ < raw_.size()) fault_ = "partial character";
      return false;
    }
  }
}

void DocumentInput::decode_bytes(std::string& out, std::size_t end) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw_.data());
  std::size_t at = raw_position_;
  // Handles a line end split between two runs: "a\r" followed by "\nb" gives "a\n" and then "b",
  // since the "\n" was already written for the carriage return.
  if (after_cr_ && at < end) {
    after_cr_ = false;
    if (bytes[at] == '\n') ++at;
  }
  const std::size_t start = out.size();
  // Latin-1 above 0x7F takes two bytes of UTF-8; UTF-8 in, UTF-8 out never grows.
  out.resize(start + (end - at) * (encoding_ == Encoding::Latin1 ? 2 : 1));
  char* written = out.data() + start;
  while (at < end) {
    const std::size_t run_end = plain_run_end(bytes, at, end);
    std::memcpy(written, bytes + at, run_end - at);
    written += run_end - at;
    at = run_end;
    if (at == end) break;
    const unsigned char lead = bytes[at];
    if (lead == '\r') {
      *written++ = '\n';
      if (++at == end) {
        after_cr_ = true;
      } else if (bytes[at] == '\n') {
        ++at;
      }
      continue;
    }
    if (lead < 0x80 || encoding_ == Encoding::Ascii) {
      fault_ = kInvalidToken;  // a control character, or no ASCII
      break;
    }
    if (encoding_ == Encoding::Latin1) {
      // A Latin-1 byte is its own code point, and XML allows all of U+0080 to U+00FF, so no
      // further check is needed.
      written = put_code_point(written, lead);
      ++at;
      continue;
    }
    const std::size_t length = utf8_sequence_length(bytes + at, end - at);
    if (length == 0) break;  // a fault, or the rest of the character is in the next piece
    std::memcpy(written, bytes + at, length);
    written += length;
    at += length;
  }
  // Cuts the generous allocation back to what was written. raw_position_ stays at the start of an
  // unfinished character, which is decoded again once more bytes are there.
  out.resize(static_cast<std::size_t>(written - out.data()));
  raw_position_ = at;
}

// The length of the UTF-8 sequence of one allowed character at `bytes`; 0 when
// `available` bytes end it early, or at a fault, which is then recorded.
std::size_t DocumentInput::utf8_sequence_length(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  std::size_t length = 0;
  char32_t c = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  // Starts at C2 because C0 and C1 could only begin overlong forms; they end in the last branch,
  // as does a continuation byte without a lead.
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
    fault_ = kInvalidToken;
    return 0;
  }
  // Bytes that are already present are checked even if the sequence is cut, so a wrong one is a
  // fault at once and does not wait for the next chunk.
  const std::size_t present = std::min(length, available);
  for (std::size_t i = 1; i < present; ++i) {
    const unsigned char next = bytes[i];
    if (i == 1 ? next < low || next > high : next < 0x80 || next > 0xBF) {
      fault_ = kInvalidToken;
      return 0;
    }
    c = (c << 6) | (next & 0x3F);
  }
  if (present < length) return 0;
  // After the range checks above only U+FFFE and U+FFFF can still fail here, for example EF BF BE.
  if (!is_xml_char(c)) {
    fault_ = kInvalidToken;
    return 0;
  }
  return length;
}

void DocumentInput::decode_utf16(std::string& out, std::size_t end) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw_.data());
  const bool big_endian = encoding_ == Encoding::Utf16BE;
  auto unit = [&](std::size_t at) -> char32_t {
    return big_endian ? (bytes[at] << 8) | bytes[at + 1] : (bytes[at + 1] << 8) | bytes[at];
  };
  std::size_t at = raw_position_;
  if (after_cr_ && at + 2 <= end) {
    after_cr_ = false;
    if (unit(at) == '\n') at += 2;
  }
  const std::size_t start = out.size();
  out.resize(start + (end - at) / 2 * 3);  // at most three bytes of UTF-8 per unit
  char* written = out.data() + start;
  // An odd last byte is not touched and waits in raw_ for its other half.
  while (at + 2 <= end) {
    const char32_t first = unit(at);
    if (first < 0x80 && kPlainInputByte[first]) {
      *written++ = static_cast<char>(first);
      at += 2;
      continue;
    }
    if (first == '\r') {
      *written++ = '\n';
      at += 2;
      if (at + 2 > end) {
        after_cr_ = true;
      } else if (unit(at) == '\n') {
        at += 2;
      }
      continue;
    }
    if (first >= 0xDC00 && first <= 0xDFFF) {
      fault_ = kInvalidToken;
      break;
    }
    if (first >= 0xD800 && first <= 0xDBFF) {
      if (at + 4 > end) break;  // the low surrogate is in the next piece
      const char32_t second = unit(at + 2);
      if (second < 0xDC00 || second > 0xDFFF) {
        fault_ = kInvalidToken;
        break;
      }
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A valid pair always lands
      // between U+10000 and U+10FFFF, which XML allows throughout.
      written = put_code_point(written, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
      at += 4;
      continue;
    }
    if (!is_xml_char(first)) {
      fault_ = kInvalidToken;
      break;
    }
    written = put_code_point(written, first);
    at += 2;
  }
  out.resize(static_cast<std::size_t>(written - out.data()));
  raw_position_ = at;
}

const char* DocumentInput::declare_encoding(std::string name) {
  // The source was text already, so whatever the declaration names says nothing about these bytes.
  if (source_.decoded_text()) return nullptr;
  name = encoding_name_lowercase(std::move(name));
  const bool utf16 = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
  const bool declares_utf16 = name == "utf-16" || name == "utf-16le" || name == "utf-16be";
  // The declaration could be read at all only in the right unit width, so a UTF-16 name on
  // single-byte input, or the reverse, is a contradiction.
  if (declares_utf16 != utf16) return "encoding specified in XML declaration is incorrect";
  if (utf16 || name == "utf-8" || name == "utf8") return nullptr;
  if (name == "iso-8859-1" || name == "latin-1" || name == "latin1" || name == "us-ascii" || name == "ascii") {
    if (utf8_mark_) return "encoding specified in XML declaration is incorrect";
    // Takes effect from the byte behind the declaration's ">", because decodable_end() let nothing
    // beyond it be decoded yet.
    encoding_ = name.find("ascii") != std::string::npos ? Encoding::Ascii : Encoding::Latin1;
    return nullptr;
  }
  return "unknown encoding";
}

}  // namespace hadrel::external::xml
