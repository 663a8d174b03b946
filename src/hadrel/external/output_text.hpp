// The tokenizer of the text output files of the pile and settlement programs
// (hadrel.external.zezevuzadudu, hadrel.external.dsettlement): plain C++ over
// the UTF-8 bytes of the text. Lines, fields and numbers are cut as Python
// cuts them (str.splitlines, str.split, shlex.split without POSIX rules,
// float and int), so that what a reader returns is what the same reading in
// Python would give; only numbers outside the plain decimal forms are handed
// to Python itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// Where the text goes on after the line break at `at`; npos without one.
inline std::size_t past_break(std::string_view text, std::size_t at) {
  std::size_t length = break_at(text, at);
  return length ? at + length : std::string_view::npos;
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

// Position after one or more white-space characters at `at` (line breaks
// included); npos when there is none.
inline std::size_t past_some_spaces(std::string_view text, std::size_t at) {
  std::size_t past = past_spaces(text, at);
  return past > at ? past : std::string_view::npos;
}

// The first place at or after a position where `marker` stands and
// `accepts(place)` holds. The openings of a block, read from left to right,
// search for its close from places that grow: a search's result stands for
// every later start up to it, and a search that found nothing for every later
// start, so that openings repeated without their close cost one pass over the
// text, not one each. `accepts` must not depend on where a search starts.
template <class Accepts>
class MarkerSearch {
 public:
  MarkerSearch(std::string_view text, std::string_view marker, Accepts accepts)
      : text_(text), marker_(marker), accepts_(std::move(accepts)) {}

  std::size_t first_from(std::size_t from) {
    if (from < searched_from_ || (found_ != std::string_view::npos && found_ < from)) {
      searched_from_ = from;
      found_ = search(from);
    }
    return found_;
  }

 private:
  std::size_t search(std::size_t from) const {
    for (std::size_t m = text_.find(marker_, from); m != std::string_view::npos; m = text_.find(marker_, m + 1))
      if (accepts_(m)) return m;
    return std::string_view::npos;
  }

  std::string_view text_;
  std::string_view marker_;
  Accepts accepts_;
  std::size_t searched_from_ = std::string_view::npos;
  std::size_t found_ = std::string_view::npos;
};

// Whether `at` starts a line that a line break ends before it.
inline bool after_break(std::string_view text, std::size_t at) {
  return at > 0 && at <= text.size() && (text[at - 1] == '\n' || text[at - 1] == '\r');
}

// Where the line break before a close at `close` starts, for content that
// begins at `from`: a CR LF is one break unless its CR lies before `from`.
inline std::size_t break_start(std::string_view text, std::size_t from, std::size_t close) {
  return text[close - 1] == '\n' && close >= from + 2 && text[close - 2] == '\r' ? close - 2 : close - 1;
}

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

// Texts kept as paths of bytes from a root, so that one walk along a text
// meets every kept text that begins it. A node is the text on its path.
class ByteTrie {
 public:
  static constexpr std::uint32_t kRoot = 0;
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The node of the path from `node` on by `byte`; kNone when no kept text goes on so.
  std::uint32_t next(std::uint32_t node, char byte) const {
    auto found = children_.find(key(node, byte));
    return found == children_.end() ? kNone : found->second;
  }
  // The same, made when missing.
  std::uint32_t grow(std::uint32_t node, char byte) {
    return children_.try_emplace(key(node, byte), static_cast<std::uint32_t>(children_.size() + 1)).first->second;
  }
 private:
  static std::uint64_t key(std::uint32_t node, char byte) {
    return static_cast<std::uint64_t>(node) << 8 | static_cast<unsigned char>(byte);
  }
  std::unordered_map<std::uint64_t, std::uint32_t> children_;
};

// A plain decimal number: optional sign, digits with one optional point (at
// least one digit), optional exponent; false for any other text.
bool plain_double(std::string_view text, double& value);

// A plain integer that fits 64 bits: optional sign and 1 to 18 digits.
bool plain_integer(std::string_view text, long long& value);

}  // namespace hadrel::external::output_text
