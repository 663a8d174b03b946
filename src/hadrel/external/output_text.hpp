// The tokenizer of the text output files of the pile and settlement programs
// (hadrel.external.zezevuzadudu, hadrel.external.dsettlement): plain C++ over
// the UTF-8 bytes of the text. Lines, fields and numbers are cut as Python
// cuts them (str.splitlines, str.split, shlex.split without POSIX rules,
// float and int), so that what a reader returns is what the same reading in
// Python would give; only numbers outside the plain decimal forms are handed
// to Python itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.hpp"

namespace hadrel::external::output_text {

// The UTF-8 bytes of a str, as kit::utf8 writes them; TypeError for anything
// else, as a text pattern gives for bytes.
kit::Utf8View utf8_of(py::handle text);

// A str of UTF-8 bytes that were cut out of a str.
inline py::str text_of(std::string_view bytes) { return kit::text(bytes); }

// Bytes of the line break (CR LF, LF or CR) that starts at `at`; 0 when none.
inline std::size_t break_at(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == '\n') return 1;
  if (text[at] != '\r') return 0;
  return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// One line of a text cut at CR LF, LF and CR: where its content begins and
// ends, and where the next line begins.
struct Line {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
};

// The line that starts at `at`.
Line line_at(std::string_view text, std::size_t at);

// Whether the text at `at` is `literal` followed by blanks and tabs up to a
// line break or the end of the text.
bool line_is(std::string_view text, std::size_t at, std::string_view literal);

// The lines of a text as str.splitlines() cuts them: at CR LF, LF, CR, VT, FF,
// 0x1C to 0x1E, NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR; no empty line after
// a break at the very end.
std::vector<std::string_view> split_lines(std::string_view text);

// Bytes of the white-space character (str.isspace) that starts at `at`; 0 when none.
std::size_t space_at(std::string_view text, std::size_t at);

// The fields of a line as str.split() cuts them, appended to `fields`.
void split_fields(std::string_view line, std::vector<std::string_view>& fields);

// The fields of a line as shlex.split(line, posix=False) cuts them: blanks and
// tabs separate; a field that begins with a quote runs to that quote's next
// occurrence, both quotes kept; there is no escape and no comment character.
// ValueError "No closing quotation" for a quote left open.
void shell_fields(std::string_view line, std::vector<std::string_view>& fields);

// The number float(text) gives; Python's ValueError for text that is no number.
double to_double(std::string_view text);

// The number int(text) gives, as a Python int; Python's ValueError otherwise.
py::object to_int(std::string_view text);

// Whether `literal` stands in `text` at `at`.
inline bool follows(std::string_view text, std::size_t at, std::string_view literal) {
  return at <= text.size() && text.compare(at, literal.size(), literal) == 0;
}

inline bool digit_at(std::string_view text, std::size_t at) {
  return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// Position after the white space (line breaks included) at `at`; `at` when there is none.
std::size_t past_spaces(std::string_view text, std::size_t at);

// What `read` finds after the first line `open` from which it finds anything:
// `read` gets the position after the line break that ends `open`, after
// blanks and tabs too when `trailing_blanks`.
template <class T, class Read>
std::optional<T> first_after(std::string_view text, std::string_view open, bool trailing_blanks, Read read) {
  for (std::size_t p = text.find(open); p != std::string_view::npos; p = text.find(open, p + 1)) {
    std::size_t end = p + open.size();
    while (trailing_blanks && end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    std::size_t length = break_at(text, end);
    if (!length) continue;
    if (std::optional<T> found = read(p, end + length)) return found;
  }
  return std::nullopt;
}

// A plain decimal number: optional sign, digits with one optional point (at
// least one digit), optional exponent; false for any other text.
bool plain_double(std::string_view text, double& value);

// A plain integer that fits 64 bits: optional sign and 1 to 18 digits.
bool plain_integer(std::string_view text, long long& value);

}  // namespace hadrel::external::output_text
