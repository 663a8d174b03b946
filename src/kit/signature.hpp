// Parsing of Python-style signature texts such as
// "(self, ui_name, /, *, name: str = None, **kwargs) -> dict".
#pragma once

#include <string>
#include <vector>

namespace kit::detail {

enum class ParamKind { PositionalOnly, PositionalOrKeyword, VarPositional, KeywordOnly, VarKeyword };

struct Param {
  std::string name;
  ParamKind kind;
  std::string annotation;    // empty: none
  std::string default_text;  // empty: no default
};

struct Signature {
  std::vector<Param> params;
  std::string return_annotation;  // empty: none
};

// Throws std::invalid_argument naming the text when it is not a parameter list.
Signature parse_signature(const std::string& text);

// "def __kit_f(a, b=None, *, c=None, **kw):" style parameter list with every
// default replaced by None: the shape shared by all functions of this signature.
std::string shape_parameters(const Signature& signature);

// The names passed on to the body, in order: "a, b, c, kw".
std::string body_arguments(const Signature& signature);

}  // namespace kit::detail
