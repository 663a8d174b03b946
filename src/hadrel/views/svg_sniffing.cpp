// Recognising SVG text by how it starts, in one pass over the bytes.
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
//   opened inside it adds no end that the first one lacks; so the text is
//   accepted when, after some "-->" past the first comment's opening, the next
//   "<" starts an svg tag or an SVG document type.
// Each "-->" is looked at once and the search for the next "<" only moves
// forward, so the work is linear in the text's length.
#include <array>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

using Text = std::string_view;
constexpr std::size_t kNone = Text::npos;

// Whether each Latin-1 character is a word character as the expression's \b
// sees it (Unicode rules: letters and digits of any script, and "_"), taken
// from Python's own matcher once.
const std::array<bool, 256>& word_characters() {
  static const std::array<bool, 256> table = [] {
    std::array<bool, 256> word{};
    py::object pattern = py::module_::import("re").attr("compile")("\\w");
    for (int c = 0; c < 256; ++c) {
      py::object character = kit::steal(PyUnicode_FromOrdinal(c));
      word[c] = !is_none(pattern.attr("match")(character));
    }
    return word;
  }();
  return table;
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
  std::size_t next_tag = 0;
  for (std::size_t end = text.find("-->", at + 4); end != kNone; end = text.find("-->", end + 1)) {
    if (next_tag < end + 3) {
      next_tag = text.find('<', end + 3);
      if (next_tag == kNone) return false;
    }
    if (svg_starts_at(text, next_tag)) return true;
  }
  return false;
}

}  // namespace hadrel::views
