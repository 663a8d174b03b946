// get_dynamo_result: one node's value read from the output file (XML) of a run.
#include <optional>
#include <string>

#include "hadrel/external/dynamo/dynamo.hpp"
#include "hadrel/external/dynamo/output_nodes.hpp"
#include "hadrel/external/xml/python_stream.hpp"

namespace hadrel::external::dynamo {

// Registers get_dynamo_result, which rewinds the stream, wraps it as a source of chunks and lets
// find_node_output search it for the node. C++ outcomes become Python ones here: an XML fault
// turns into a parse error, a missing value into ValueError, and a found value into a str.
void define_dynamo_result(const kit::Module& module) {
  module.def(
      "get_dynamo_result", "(file: BinaryIO, id_: str) -> str",
      [](const kit::Args& args) {
        auto [file, id] = args.take<2>();
        // Taken before the rewind, since the caller's position is lost after it.
        py::object position = file.attr("tell")();
        file.attr("seek")(0);
        std::optional<std::string> wanted;
        // An id that is not a str leaves `wanted` empty, which matches no node, so the call ends
        // in the ValueError below.
        if (PyUnicode_Check(id.ptr())) wanted = kit::utf8(id);
        xml::StreamChunks chunks(file);
        std::optional<std::string> value;
        try {
          value = find_node_output(chunks, wanted);
        } catch (const xml::XmlError& error) {
          xml::raise_parse_error(error);
        }
        // Null stands for both a missing node and a node without a value, so the two share this
        // message.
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
