// Declaration checks that constructors share (text limits and the signature
// rule of app callbacks), and the failure record that the constraint handlers
// make when a callback raises.
#include <string>

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {

namespace {

const kit::ModuleName kSignature(kModuleName, "signature");
const kit::ModuleName kUserError(kModuleName, "UserError");
const kit::ModuleName kLogger(kModuleName, "logger");

}  // namespace

void check_text_length(py::handle text, std::size_t limit, const char* setting, const char* holder,
                       py::handle ui_name) {
  if (text.is_none()) return;
  std::size_t size = length(text);
  if (size <= limit) return;
  kit::raise(PyExc_ValueError, std::string("The '") + setting + "' in " + holder + " '" + kit::str(ui_name) +
                                   "' exceeds the maximum number of characters (" + std::to_string(size) + " / " +
                                   std::to_string(limit) + ")");
}

bool shows_kwargs(py::handle callable) {
  // The rule is textual: a catch-all keyword parameter under another name fails it.
  return kit::str(kSignature.get()(callable)).find("**kwargs") != std::string::npos;
}

void check_callback_signature(py::handle setting, py::handle ui_name) {
  if (!is_callable(setting) || shows_kwargs(setting)) return;
  kit::raise(PyExc_TypeError, "Signature of callback function '" + kit::str(setting.attr("__name__")) +
                                  "' in field '" + kit::str(ui_name) +
                                  "' should be of format func(..., **kwargs)");
}

py::dict callback_failure(const char* origin, const py::error_already_set& error) {
  py::object value = error.value();
  py::object message = py::none();
  if (is_instance(value, kUserError)) message = py::str(value);
  py::dict record = kit::dict({{"origin", py::str(origin)}, {"message", message}});
  kit::log_exception(kLogger.get(), error, "exception");
  return record;
}

}  // namespace hadrel::parametrization
