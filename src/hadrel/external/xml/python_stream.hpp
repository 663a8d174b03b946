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

// A whole document held in a Python value: a str, read as ET reads one (the
// encoding that its declaration names is not checked), or a bytes-like object.
class ValueChunks : public ChunkSource {
 public:
  explicit ValueChunks(py::handle value);
  std::string_view next_chunk() override;
  bool decoded_text() const override { return text_; }

 private:
  py::object held_;
  std::string_view content_;
  bool text_ = false;
  bool handed_out_ = false;
};

// ET's ParseError, the error of a document that is not well-formed XML.
inline const kit::ModuleName kParseError("xml.etree.ElementTree", "ParseError");

// Raises `error` as ET's ParseError: "<message>: line L, column C", with
// `position` (L, C), as ET's own parser reports a fault.
[[noreturn]] void raise_parse_error(const XmlError& error);

// read(), with a fault of the document raised as ET's ParseError.
template <class Read>
decltype(auto) raising_parse_error(Read&& read) {
  try {
    return read();
  } catch (const XmlError& error) {
    raise_parse_error(error);
  }
}

}  // namespace hadrel::external::xml
