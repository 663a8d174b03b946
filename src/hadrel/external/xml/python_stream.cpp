/*
 * Feeds Python streams and values to the XML reader as byte views, and turns the reader's faults
 * into Python exceptions. Each source keeps the Python object behind its view in held_, because
 * the view owns no bytes itself.
 */
#include "hadrel/external/xml/python_stream.hpp"

#include <string>

namespace hadrel::external::xml {

namespace {
constexpr long kStreamChunkSize = 64 * 1024;
}  // namespace

std::string_view StreamChunks::next_chunk() {
  // Replacing held_ lets go of the previous chunk, so a view from an earlier call must not be used
  // after this one.
  held_ = read_(kStreamChunkSize);
  return kit::bytes_view(held_);
}

ValueChunks::ValueChunks(py::handle value) {
  if (PyUnicode_Check(value.ptr())) {
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
    if (!utf8) throw py::error_already_set();
    held_ = py::reinterpret_borrow<py::object>(value);
    content_ = {utf8, static_cast<std::size_t>(size)};
    text_ = true;
  } else {
    held_ = kit::steal(PyBytes_FromObject(value.ptr()));
    content_ = kit::bytes_view(held_);
  }
}

std::string_view ValueChunks::next_chunk() {
  // The whole value goes out as one chunk; later calls return an empty view.
  if (handed_out_) return {};
  handed_out_ = true;
  return content_;
}

void raise_parse_error(const XmlError& error) {
  py::object parse_error = kParseError.get()(
      std::string(error.what()) + ": line " + std::to_string(error.line) + ", column " +
      std::to_string(error.column));
  parse_error.attr("position") = py::make_tuple(error.line, error.column);
  kit::raise_instance(parse_error);
}

}  // namespace hadrel::external::xml
