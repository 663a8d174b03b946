// hadrel.utils: helpers shared by the integrations.
#include "kit/kit.hpp"

namespace hadrel::utils {
namespace {

// A dotted name such as `table.rows` or `_total`: one or more identifiers
// (a letter or underscore, then letters, digits or underscores) joined by dots.
bool is_dotted_identifier(py::handle identifier) {
  if (!PyUnicode_Check(identifier.ptr())) return false;
  // A copy: a str subclass's split may hand out a list of its own, which its parts' code may change.
  for (py::handle part : py::tuple(identifier.attr("split")(".")))
    if (!kit::truthy(part.attr("isidentifier")())) return false;
  return true;
}

}  // namespace
}  // namespace hadrel::utils

KIT_MODULE(utils, m) {
  using namespace hadrel::utils;
  kit::Module module(m);
  m.doc() = "Helpers shared by the integrations.";
  module.def(
      "_validate_jinja_identifier", "(identifier: str) -> bool",
      [](const kit::Args& args) { return py::bool_(is_dotted_identifier(args[0])); },
      "Whether a template may use `identifier` as a tag name: identifiers (a letter or underscore, then "
      "letters, digits or underscores) joined by dots.");
}
