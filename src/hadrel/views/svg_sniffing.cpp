// Recognising SVG text by how it starts, in time linear in its length.
//
// The text is read one character per byte (Latin-1), and accepted exactly when
// a prefix of it reads as, in regular-expression terms with `.` matching line
// breaks,
//
//   (?:<\?xml\b[^>]*>[^<]*)?(?:<!--.*?-->[^<]*)*(?:<svg|<!DOCTYPE svg)\b
//
// A backtracking matcher of that expression takes exponential time on text
// that opens many comments, so a user's upload could stall a view. Here:
// - the XML declaration, when present, must be taken, and ends at its first ">";
// - once a comment has opened, its end may be any later "-->", and a comment
//   opened inside it adds no end that the first one lacks. So the text is
//   accepted when, past the first comment's opening, an svg tag or SVG
//   document type starts at a "<" that some "-->" precedes with no "<" between
//   them. Such openings are found by searching for "svg"; the stretch before
//   each, back to the "<" before it, is searched for "-->". The stretches do
//   not overlap, so every byte is looked at a bounded number of times.
#include <string.h>

#include <algorithm>
#include <array>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

using Text = std::string_view;
constexpr std::size_t kNone = Text::npos;

// Whether each Latin-1 character is a word character as the expression's \b
// sees it: what Python's matcher takes for one in a str pattern, an
// alphanumeric character by Unicode's rules (letters and digits of any script)
// or "_".
const std::array<bool, 256>& word_characters() {
  static const std::array<bool, 256> table = [] {
    std::array<bool, 256> word{};
    for (int c = 0; c < 256; ++c) word[c] = Py_UNICODE_ISALNUM(static_cast<Py_UCS4>(c)) || c == '_';
    return word;
  }();
  return table;
}

// The first occurrence of `needle` in [from, to), or kNone.
std::size_t find(Text text, Text needle, std::size_t from, std::size_t to = kNone) {
  to = std::min(to, text.size());
  if (from >= to) return kNone;
  const void* found = memmem(text.data() + from, to - from, needle.data(), needle.size());
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : kNone;
}

// The first "svg" at or after `from`, or kNone; found by its "v", a letter
// rare in text and markup, so that the search runs at the speed of memchr.
std::size_t find_svg(Text text, std::size_t from) {
  for (std::size_t v = from + 1; v + 1 < text.size(); ++v) {
    const void* found = memchr(text.data() + v, 'v', text.size() - 1 - v);
    if (!found) return kNone;
    v = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    if (text[v - 1] == 's' && text[v + 1] == 'g') return v - 1;
  }
  return kNone;
}

bool starts_with(Text text, std::size_t at, Text prefix) { return text.compare(at, prefix.size(), prefix) == 0; }

// "\b" after a word character that ends at `at`: the text ends, or a non-word character follows.
bool boundary_at(Text text, std::size_t at) {
  return at == text.size() || !word_characters()[static_cast<unsigned char>(text[at])];
}

bool svg_starts_at(Text text, std::size_t at) {
  for (Text opening : {Text("<svg"), Text("<!DOCTYPE svg")})
    if (starts_with(text, at, opening) && boundary_at(text, at + opening.size())) return true;
  return false;
}

}  // namespace

bool looks_like_svg(Text text) {
  std::size_t at = 0;
  if (starts_with(text, 0, "<?xml")) {
    if (!boundary_at(text, 5)) return false;
    std::size_t closing = text.find('>', 5);
    if (closing == kNone) return false;
    at = text.find('<', closing + 1);
    if (at == kNone) return false;
  }
  if (svg_starts_at(text, at)) return true;
  if (!starts_with(text, at, "<!--")) return false;
  const std::size_t body = at + 4;
  for (std::size_t svg = find_svg(text, body); svg != kNone; svg = find_svg(text, svg + 1)) {
    std::size_t opening = kNone;
    if (text[svg - 1] == '<') opening = svg - 1;
    else if (svg >= body + 10 && text.compare(svg - 10, 10, "<!DOCTYPE ") == 0) opening = svg - 10;
    if (opening == kNone || opening < body + 3 || !boundary_at(text, svg + 3)) continue;
    std::size_t previous_tag = text.rfind('<', opening - 1);
    std::size_t from = previous_tag == kNone || previous_tag < body ? body : previous_tag + 1;
    if (find(text, "-->", from, opening) != kNone) return true;
  }
  return false;
}

}  // namespace hadrel::views
