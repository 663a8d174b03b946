// What the SDK checks of a request before the HTTP client sees it.
#include "kit/kit.hpp"

namespace kit {
namespace {

constexpr const char* kTokenDoesNotFit =
    "The token holds characters that an HTTP header cannot carry (a line break or another control "
    "character, or one beyond Latin-1); no request was sent";

// Header values travel as Latin-1 octets and end at a line break: tab, space,
// the visible characters and U+0080..U+00FF are all a value can hold, and the
// HTTP client refuses a value that starts with a blank.
bool fits_http_header(py::handle value) {
  if (!PyUnicode_Check(value.ptr())) return true;
  const Py_ssize_t length = PyUnicode_GET_LENGTH(value.ptr());
  const int kind = PyUnicode_KIND(value.ptr());
  const void* data = PyUnicode_DATA(value.ptr());
  for (Py_ssize_t i = 0; i < length; ++i) {
    const Py_UCS4 c = PyUnicode_READ(kind, data, i);
    const bool blank = c == ' ' || c == '\t';
    if ((blank && i == 0) || (c < 0x20 && c != '\t') || c == 0x7f || c > 0xff) return false;
  }
  return true;
}

}  // namespace

void check_token_header(py::handle value) {
  if (fits_http_header(value)) return;
  // Raised afresh, outside any handler: neither the text nor the context holds the value.
  raise(py::module_::import("requests").attr("exceptions").attr("InvalidHeader"), kTokenDoesNotFit);
}

std::string path_segment(py::handle value) {
  std::string text = py::str(value);
  if (text.empty() || text == "." || text == "..")
    raise(PyExc_ValueError, "Not a usable id in a request path: " + kit::repr(value));
  return kit::str(py::module_::import("urllib.parse").attr("quote")(py::str(value), py::arg("safe") = ""));
}

py::object request_naming_host(py::handle url, std::string_view failure, const std::function<py::object()>& request) {
  py::object request_exception = py::module_::import("requests").attr("RequestException");
  std::string text;
  py::object type;
  try {
    return request();
  } catch (py::error_already_set& error) {
    if (!error.matches(request_exception)) throw;
    py::object parts = py::module_::import("urllib.parse").attr("urlsplit")(url);
    std::string host = kit::str(py::str(parts.attr("netloc")).attr("rpartition")("@")[py::int_(2)]);
    text = std::string(failure) + " " + host + ": " + kit::str(error.type().attr("__name__"));
    type = error.type();
  }
  // Raised once the original is released, so that nothing refers to it.
  raise(type, text);
}

}  // namespace kit
