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

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Ids are taken from URLs, where they may already be percent-encoded; a "%"
// that starts no escape stands for itself.
std::string percent_decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string percent_encoded(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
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
  std::string value = percent_decoded(kit::encoded(id));
  // Dot segments cannot be escaped: HTTP clients decode %2E and then resolve
  // them, so such an id is refused instead.
  if (value.empty() || value == "." || value == "..")
    kit::raise(PyExc_ValueError, "Not a usable id in a request path: " + kit::repr(id));
  return percent_encoded(value);
}

}  // namespace hadrel::external::autodesk
