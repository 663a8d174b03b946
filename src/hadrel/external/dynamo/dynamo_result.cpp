// get_dynamo_result: one node's value read from the output file (XML) of a run.
#include <optional>
#include <string>

#include "hadrel/external/dynamo/dynamo.hpp"
#include "hadrel/external/dynamo/output_nodes.hpp"

namespace hadrel::external::dynamo {
namespace {

constexpr long kChunkSize = 64 * 1024;

// A Python binary stream read forward from where it stands.
class StreamChunks : public xml::ChunkSource {
 public:
  explicit StreamChunks(py::handle stream) : read_(stream.attr("read")) {}
  std::string_view next_chunk() override {
    held_ = read_(kChunkSize);
    return kit::bytes_view(held_);
  }

 private:
  py::object read_;
  py::object held_;
};

[[noreturn]] void raise_parse_error(const xml::XmlError& error) {
  py::object parse_error = kit::module_attribute("xml.etree.ElementTree", "ParseError")(
      std::string(error.what()) + ": line " + std::to_string(error.line) + ", column " +
      std::to_string(error.column));
  parse_error.attr("position") = py::make_tuple(error.line, error.column);
  kit::raise_instance(parse_error);
}

}  // namespace

void define_dynamo_result(const kit::Module& module) {
  module.def(
      "get_dynamo_result", "(file: BinaryIO, id_: str) -> str",
      [](const kit::Args& args) {
        auto [file, id] = args.take<2>();
        py::object position = file.attr("tell")();
        file.attr("seek")(0);
        std::optional<std::string> wanted;
        if (PyUnicode_Check(id.ptr())) wanted = id.cast<std::string>();
        StreamChunks chunks(file);
        std::optional<std::string> value;
        try {
          value = find_node_output(chunks, wanted);
        } catch (const xml::XmlError& error) {
          raise_parse_error(error);
        }
        if (!value) kit::raise(PyExc_ValueError, "Could not find output Node with id '" + kit::str(id) + "'");
        file.attr("seek")(position);
        return py::object(py::str(*value));
      },
      "The value of the node `id_` (as DynamoFile.get_node_id gives it) in the output file of a run: "
      "a binary stream, read from its start up to that node; its position is restored afterwards.\n\n"
      "The output is read as untrusted XML: a document type declaration is refused, and no entity "
      "other than the predefined ones is ever expanded.\n\n"
      ":raises ValueError: when no node has that id, or the node has no output value\n"
      ":raises xml.etree.ElementTree.ParseError: when the XML is malformed before that node\n");
}

}  // namespace hadrel::external::dynamo
