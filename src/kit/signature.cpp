/*
 * Turns the text of a Python parameter list into a Signature and writes two strings back from one.
 * Parsing goes in stages: the closing parenthesis is found first, the return annotation is taken
 * from what follows it, and the inside is split at commas and read one parameter at a time from
 * left to right. Brackets and quoted strings are stepped over at each stage, so a comma or
 * parenthesis inside a default does not end anything. The markers '/' and '*' are not stored as
 * parameters: they survive only in the kinds, from which shape_parameters puts them back.
 */
#include "kit/signature.hpp"

#include <cctype>
#include <stdexcept>

namespace kit::detail {
namespace {

std::string trim(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// Splits `text` at the separator characters that stand outside brackets and
// string literals; `first_only` stops after the first split.
std::vector<std::string> split_top_level(const std::string& text, char separator, bool first_only) {
  // The result has at least one part, since the text after the last split is added even when
  // empty. With `first_only` there are one or two, and the second keeps later separators.
  std::vector<std::string> parts;
  int depth = 0;
  char quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    else if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    else if (c == separator && depth == 0) {
      // '=' inside comparison operators is not a default separator
      if (separator == '=') {
        char prev = i > 0 ? text[i - 1] : 0;
        char next = i + 1 < text.size() ? text[i + 1] : 0;
        // In "a: x <= y = 1" the first '=' follows '<' and is passed over, and the split falls at
        // the second.
        if (next == '=' || prev == '=' || prev == '<' || prev == '>' || prev == '!') continue;
      }
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
      if (first_only) break;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool is_identifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

}  // namespace

Signature parse_signature(const std::string& text) {
  // Always throws, so the code after each check may rely on what it tested.
  auto fail = [&](const std::string& why) {
    throw std::invalid_argument("bad signature '" + text + "': " + why);
  };
  std::string body = trim(text);
  Signature signature;
  if (body.empty() || body.front() != '(') fail("must start with '('");
  // Find the parenthesis that closes the list.
  int depth = 0;
  char quote = 0;
  std::size_t close = std::string::npos;
  // The body starts with '(', so the first return to depth 0 is its partner. In "(a=')')" the
  // quoted parenthesis is skipped and `close` is 6.
  for (std::size_t i = 0; i < body.size() && close == std::string::npos; ++i) {
    char c = body[i];
    if (quote) {
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) close = i;
    }
  }
  if (close == std::string::npos) fail("unbalanced brackets");
  std::string rest = trim(body.substr(close + 1));
  if (!rest.empty()) {
    if (rest.rfind("->", 0) != 0) fail("unexpected text after the parameters");
    signature.return_annotation = trim(rest.substr(2));
  }
  std::string inner = trim(body.substr(1, close - 1));
  if (inner.empty()) return signature;

  bool keyword_only = false;
  bool seen_default = false;
  // A bare '*' must be followed by a named keyword-only parameter, as in a def.
  bool bare_star_open = false;
  for (std::string item : split_top_level(inner, ',', false)) {
    item = trim(item);
    // A trailing comma ends up here too: "(a,)" splits into "a" and an empty item.
    if (item.empty()) fail("empty parameter");
    if (!signature.params.empty() && signature.params.back().kind == ParamKind::VarKeyword)
      fail("parameter after '**'");
    if (item == "/") {
      if (signature.params.empty()) fail("'/' must follow a parameter");
      // The marker comes after the parameters it governs, so they are changed in hindsight. One
      // that is already positional-only, from an earlier '/', or is *args makes the marker
      // misplaced.
      for (Param& p : signature.params) {
        if (p.kind != ParamKind::PositionalOrKeyword) fail("misplaced '/'");
        p.kind = ParamKind::PositionalOnly;
      }
      continue;
    }
    if (item == "*") {
      if (keyword_only) fail("second '*'");
      keyword_only = true;
      bare_star_open = true;
      continue;
    }
    Param param;
    param.kind = keyword_only ? ParamKind::KeywordOnly : ParamKind::PositionalOrKeyword;
    // The default is cut off before the annotation: in "key=lambda: 0" the colon belongs to the
    // default, and splitting at ':' first would leave "key=lambda" as the name.
    auto with_default = split_top_level(item, '=', true);
    if (with_default.size() == 2) param.default_text = trim(with_default[1]);
    std::string head = trim(with_default[0]);
    auto with_annotation = split_top_level(head, ':', true);
    if (with_annotation.size() == 2) param.annotation = trim(with_annotation[1]);
    std::string name = trim(with_annotation[0]);
    // "**" is tested first because such a name also starts with "*".
    if (name.rfind("**", 0) == 0) {
      param.kind = ParamKind::VarKeyword;
      name = name.substr(2);
    } else if (name.rfind("*", 0) == 0) {
      if (keyword_only) fail("second '*'");
      param.kind = ParamKind::VarPositional;
      name = name.substr(1);
      keyword_only = true;
    }
    if (param.kind == ParamKind::KeywordOnly) bare_star_open = false;
    if (param.kind == ParamKind::VarKeyword && bare_star_open)
      fail("named parameters must follow bare '*'");
    if (!is_identifier(name)) fail("bad parameter name '" + name + "'");
    bool variadic = param.kind == ParamKind::VarPositional || param.kind == ParamKind::VarKeyword;
    if (variadic && !param.default_text.empty()) fail("variadic parameter with a default");
    // Parameters before a '/' still have this kind here, so "(a=1, /, b)" is refused as well.
    // Keyword-only ones may mix freely, as in "(*, a=1, b)".
    if (param.kind == ParamKind::PositionalOrKeyword) {
      if (!param.default_text.empty()) seen_default = true;
      else if (seen_default) fail("parameter without a default follows one with a default");
    }
    param.name = name;
    signature.params.push_back(std::move(param));
  }
  if (bare_star_open) fail("named parameters must follow bare '*'");
  return signature;
}

std::string shape_parameters(const Signature& signature) {
  std::string out;
  bool star_written = false;
  for (std::size_t i = 0; i < signature.params.size(); ++i) {
    const Param& p = signature.params[i];
    if (!out.empty()) out += ", ";
    switch (p.kind) {
      case ParamKind::VarPositional:
        out += "*" + p.name;
        star_written = true;
        break;
      case ParamKind::VarKeyword:
        out += "**" + p.name;
        break;
      case ParamKind::KeywordOnly:
        // A bare '*' goes before the first keyword-only parameter unless *args has already opened
        // that section.
        if (!star_written) {
          out += "*, ";
          star_written = true;
        }
        [[fallthrough]];
      default:
        out += p.name;
        if (!p.default_text.empty()) out += "=None";
    }
    // '/' closes the run of positional-only parameters: "(a, b, /, c=1)" gives "a, b, /, c=None".
    bool last_positional_only = p.kind == ParamKind::PositionalOnly &&
                                (i + 1 == signature.params.size() ||
                                 signature.params[i + 1].kind != ParamKind::PositionalOnly);
    if (last_positional_only) out += ", /";
  }
  return out;
}

std::string body_arguments(const Signature& signature) {
  std::string out;
  for (const Param& p : signature.params) {
    if (!out.empty()) out += ", ";
    out += p.name;
  }
  return out;
}

}  // namespace kit::detail
