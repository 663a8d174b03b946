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

}  // namespace kit
