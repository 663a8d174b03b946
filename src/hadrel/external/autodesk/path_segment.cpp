// Ids inside request paths. The ids of a file come from a URL that the app
// supplies; inserted as they stand, "..", "#" or "%2F" in them would move a
// request that carries the bearer token to another path of the service.
#include <string>
#include <string_view>

#include "hadrel/external/autodesk/autodesk.hpp"

namespace hadrel::external::autodesk {
namespace {

bool is_unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string percent_encoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (is_unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace

std::string path_segment(py::handle id) {
  std::string text = kit::str(id);
  // Dot segments cannot be escaped: HTTP clients decode %2E and then resolve
  // them, so such an id is refused instead.
  if (text.empty() || text == "." || text == "..")
    kit::raise(PyExc_ValueError, "Not a usable id in a request path: " + kit::repr(id));
  return percent_encoded(text);
}

}  // namespace hadrel::external::autodesk
