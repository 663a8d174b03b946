#include "hadrel/external/xml/python_stream.hpp"

#include <string>

namespace hadrel::external::xml {

namespace {
constexpr long kStreamChunkSize = 64 * 1024;
}  // namespace

std::string_view StreamChunks::next_chunk() {
  held_ = read_(kStreamChunkSize);
  return kit::bytes_view(held_);
}

void raise_parse_error(const XmlError& error) {
  py::object parse_error = kit::module_attribute("xml.etree.ElementTree", "ParseError")(
      std::string(error.what()) + ": line " + std::to_string(error.line) + ", column " +
      std::to_string(error.column));
  parse_error.attr("position") = py::make_tuple(error.line, error.column);
  kit::raise_instance(parse_error);
}

}  // namespace hadrel::external::xml
