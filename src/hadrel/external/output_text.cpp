/*
 * Cuts UTF-8 text into lines, fields and numbers without copying it: the results are offsets or
 * views into the caller's text, which must outlive them. Lines come in two kinds: line_at and
 * line_is know only CR and LF, while split_lines also breaks at the rarer boundaries Python knows.
 * Multi-byte characters are recognised from their lead byte, with the remaining length checked
 * before the next bytes are read. Numbers in plain decimal form are converted here, and anything
 * else goes to Python, which decides on its value or its error.
 */
#include "hadrel/external/output_text.hpp"

#include <array>
#include <charconv>
#include <cstdint>

namespace hadrel::external::output_text {
namespace {

using Byte = unsigned char;

constexpr bool kAsciiLineBoundary(Byte c) {
  return c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0x1c || c == 0x1d || c == 0x1e;
}

// The set is wider than that of the line boundaries: tab, space and 0x1f separate fields but do
// not end a line.
constexpr bool kAsciiSpace(Byte c) { return (c >= 0x09 && c <= 0x0d) || (c >= 0x1c && c <= 0x20); }

// Bytes that may begin a line boundary of str.splitlines (0xC2: NEL, 0xE2: LS, PS).
constexpr std::array<bool, 256> boundary_leads() {
  std::array<bool, 256> leads{};
  for (int c = 0; c < 128; ++c) leads[c] = kAsciiLineBoundary(static_cast<Byte>(c));
  // A lead byte is only a candidate. 0xC2 also begins the no-break space, for instance, so
  // boundary_at has the last word.
  leads[0xc2] = leads[0xe2] = true;
  return leads;
}

constexpr std::array<bool, 256> kBoundaryLead = boundary_leads();

// Where char is signed, 0xE2 would read as a negative number, miss the comparisons and index the
// table out of bounds; the cast prevents both.
Byte byte_at(std::string_view text, std::size_t at) { return static_cast<Byte>(text[at]); }

// Bytes of the line boundary of str.splitlines that starts at `at`; 0 when none.
std::size_t boundary_at(std::string_view text, std::size_t at) {
  Byte c = byte_at(text, at);
  if (c == '\n' || c == '\r') return break_at(text, at);
  if (c < 0x80) return kAsciiLineBoundary(c) ? 1 : 0;
  std::size_t left = text.size() - at;
  if (c == 0xc2) return left >= 2 && byte_at(text, at + 1) == 0x85 ? 2 : 0;
  if (c == 0xe2 && left >= 3 && byte_at(text, at + 1) == 0x80) {
    Byte last = byte_at(text, at + 2);
    return last == 0xa8 || last == 0xa9 ? 3 : 0;
  }
  return 0;
}

bool all_digits(std::string_view text) {
  // Without this test the empty exponent of "1e" would pass as a number.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string_view unsigned_part(std::string_view text) {
  // One sign at most is taken off, so "+-5" leaves "-5", which the digit tests then refuse.
  return !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
}

}  // namespace

kit::Utf8View utf8_of(py::handle text) {
  if (!PyUnicode_Check(text.ptr())) kit::raise(PyExc_TypeError, "cannot use a string pattern on a bytes-like object");
  return kit::Utf8View(text);
}

Line line_at(std::string_view text, std::size_t at) {
  std::size_t end = text.find_first_of("\r\n", at);
  // A last line without a break has its end and next both at the text's size. A loop over lines
  // must stop there, as a further call would give an empty line and not advance.
  if (end == std::string_view::npos) return {at, text.size(), text.size()};
  return {at, end, end + break_at(text, end)};
}

bool line_is(std::string_view text, std::size_t at, std::string_view literal) {
  // `at` may equal the text's size but not exceed it, or compare throws std::out_of_range.
  if (text.compare(at, literal.size(), literal) != 0) return false;
  for (std::size_t i = at + literal.size(); i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') return true;
    if (text[i] != ' ' && text[i] != '\t') return false;
  }
  return true;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (!kBoundaryLead[byte_at(text, i)]) {
      ++i;
      continue;
    }
    std::size_t length = boundary_at(text, i);
    if (!length) {
      ++i;
      continue;
    }
    // "a\r\n\nb" gives "a", "" and "b": CR LF counts as one boundary of two bytes, and the empty
    // line between two breaks is kept.
    lines.push_back(text.substr(begin, i - begin));
    i += length;
    begin = i;
  }
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

std::size_t space_at(std::string_view text, std::size_t at) {
  Byte c = byte_at(text, at);
  if (c < 0x80) return kAsciiSpace(c) ? 1 : 0;
  std::size_t left = text.size() - at;
  // A missing second byte reads as 0, which matches none of the cases below.
  Byte second = left >= 2 ? byte_at(text, at + 1) : 0;
  if (c == 0xc2) return second == 0x85 || second == 0xa0 ? 2 : 0;
  if (left < 3) return 0;
  Byte third = byte_at(text, at + 2);
  switch (c) {
    case 0xe1:  // OGHAM SPACE MARK
      return second == 0x9a && third == 0x80 ? 3 : 0;
    case 0xe2:  // the spaces of U+2000..U+200A, LS, PS, U+202F, U+205F
      if (second == 0x80) return third <= 0x8a || third == 0xa8 || third == 0xa9 || third == 0xaf ? 3 : 0;
      return second == 0x81 && third == 0x9f ? 3 : 0;
    case 0xe3:  // IDEOGRAPHIC SPACE
      return second == 0x80 && third == 0x80 ? 3 : 0;
    default:
      return 0;
  }
}

std::size_t past_spaces(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    std::size_t length = space_at(text, at);
    if (!length) break;
    at += length;
  }
  return at;
}

void split_fields(std::string_view line, std::vector<std::string_view>& fields) {
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t space = space_at(line, i);
    if (space) {
      i += space;
      continue;
    }
    // Stepping byte by byte cannot cut a character in valid UTF-8, because continuation bytes are
    // neither ASCII spaces nor lead bytes.
    std::size_t begin = i;
    while (i < line.size() && !space_at(line, i)) ++i;
    fields.push_back(line.substr(begin, i - begin));
  }
}

void shell_fields(std::string_view line, std::vector<std::string_view>& fields) {
  auto separates = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (separates(c)) {
      ++i;
      continue;
    }
    std::size_t begin = i;
    // A quote counts only at the start of a field, and its partner ends the field at once: "a"b
    // gives two fields, while in x"a b" the blank still separates.
    if (c == '"' || c == '\'') {
      std::size_t close = line.find(c, i + 1);
      if (close == std::string_view::npos) kit::raise(PyExc_ValueError, "No closing quotation");
      i = close + 1;
    } else {
      while (i < line.size() && !separates(line[i])) ++i;
    }
    fields.push_back(line.substr(begin, i - begin));
  }
}

bool plain_double(std::string_view text, double& value) {
  std::string_view digits = unsigned_part(text);
  std::size_t i = 0, mantissa_digits = 0;
  while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') ++i, ++mantissa_digits;
  if (i < digits.size() && digits[i] == '.') {
    ++i;
    while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') ++i, ++mantissa_digits;
  }
  // "5." and ".5" pass, but "." and "e5" have no mantissa digit and are refused.
  if (!mantissa_digits) return false;
  if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
    std::string_view exponent = unsigned_part(digits.substr(i + 1));
    if (!all_digits(exponent)) return false;
    i = digits.size();
  }
  if (i != digits.size()) return false;
  // from_chars reads no leading '+': start after it.
  std::string_view number = text[0] == '+' ? text.substr(1) : text;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A number out of range, such as 1e999, also returns false here, so to_double leaves it to
  // Python, which gives inf.
  return error == std::errc() && end == number.data() + number.size();
}

bool plain_integer(std::string_view text, long long& value) {
  std::string_view digits = unsigned_part(text);
  // Eighteen digits stay below the 64-bit limit of about 9.2e18, so neither the conversion nor the
  // change of sign can overflow.
  if (digits.size() > 18 || !all_digits(digits)) return false;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (text[0] == '-') value = -value;
  return true;
}

double to_double(std::string_view text) {
  double value = 0;
  if (plain_double(text, value)) return value;
  // Forms such as "nan", "1_000" or a number with spaces around it arrive here.
  return py::float_(kit::steal(PyFloat_FromString(text_of(text).ptr()))).cast<double>();
}

py::object to_int(std::string_view text) {
  long long value = 0;
  if (plain_integer(text, value)) return py::int_(value);
  // Integers of more than 18 digits take this way and keep their full value, as Python's int has
  // no fixed size.
  return kit::steal(PyNumber_Long(text_of(text).ptr()));
}

}  // namespace hadrel::external::output_text
