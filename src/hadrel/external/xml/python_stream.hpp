// Where the XML reader meets Python: a binary stream as the reader's source,
// and the reader's faults raised as xml.etree.ElementTree.ParseError.
#pragma once

#include <string_view>

#include "hadrel/external/xml/document_input.hpp"
#include "kit/kit.hpp"

namespace hadrel::external::xml {

// A Python binary stream read forward from where it stands.
class StreamChunks : public ChunkSource {
 public:
  explicit StreamChunks(py::handle stream) : read_(stream.attr("read")) {}
  std::string_view next_chunk() override;

 private:
  py::object read_;
  py::object held_;
};

// Raises `error` as ET's ParseError: "<message>: line L, column C", with
// `position` (L, C), as ET's own parser reports a fault.
[[noreturn]] void raise_parse_error(const XmlError& error);

}  // namespace hadrel::external::xml
