// DynamoFile: a graph file (.dyn, JSON) read whole, its input values set by
// node name, and written again with two-space indentation.
#include "hadrel/external/dynamo/dynamo.hpp"

namespace hadrel::external::dynamo {
namespace {

// Keeps a graph as the parsed JSON tree in the Python attribute `_data`, which the constructor
// sets and the other methods work on. Names and ids are read from the tree's View.NodeViews, input
// values are written to its Nodes, and the id links the two. Updates change the tree in place and
// generate serialises it, so the File that was read is not written to. Both lookups report a
// missing node through this one error.
[[noreturn]] void raise_no_node(py::handle node_name) {
  kit::raise(PyExc_ValueError, "Could not find Node with name '" + kit::str(node_name) + "'");
}

}  // namespace

void define_dynamo_file(const kit::Module& module) {
  kit::ClassBuilder(module, "DynamoFile")
      .doc("A Dynamo graph (.dyn file) whose input values are set by node name before it is run.\n\n"
           "Example::\n\n"
           "    graph = DynamoFile(File.from_path(Path(__file__).parent / \"graph.dyn\"))\n"
           "    graph.update(\"Number of floors\", 12)\n"
           "    output_id = graph.get_node_id(\"Total area\")\n"
           "    graph_file = graph.generate()\n")
      .method("__init__", "(self, file: File)",
              [](const kit::Args& args) {
                auto [self, file] = args.take<2>();
                self.attr("_data") = kJsonLoads.get()(file.attr("getvalue_binary")());
                return py::object();
              })
      .method(
          "get_node_id", "(self, name: str) -> str",
          [](const kit::Args& args) {
            auto [self, node_name] = args.take<2>();
            py::object data = self.attr("_data");
            // Names are compared by Python equality, so case and spaces count. When two nodes
            // share a name the first in the list wins, and the later one cannot be reached by
            // name.
            for (py::handle view : py::iter(data["View"]["NodeViews"]))
              if (py::object(view["Name"]).equal(node_name)) return py::object(view["Id"]);
            raise_no_node(node_name);
          },
          "The id of the first node whose name is `name`, exactly.\n\n"
          ":raises ValueError: when no node has that name\n")
      .method(
          "update", "(self, name: str, value: Any) -> None",
          [](const kit::Args& args) {
            auto [self, node_name, value] = args.take<3>();
            // An unknown name raises here, before the tree is touched.
            py::object id = self.attr("get_node_id")(node_name);
            // A node can have a view yet no entry with that id in Nodes; the loop then runs out
            // and the same error is raised.
            for (py::handle node : py::iter(self.attr("_data")["Nodes"]))
              if (py::object(node["Id"]).equal(id)) {
                // The value is stored as it is and replaces an earlier one. Whether it has a JSON
                // form only shows when generate serialises the tree.
                node["InputValue"] = value;
                return py::object();
              }
            raise_no_node(node_name);
          },
          "Sets the input value of the node named `name`; `value` is any value with a JSON form.\n\n"
          ":raises ValueError: when no node has that name\n")
      .method(
          "generate", "(self) -> File",
          [](const kit::Args& args) {
            // The tree is only read here, so generate can be called repeatedly with updates in
            // between.
            py::kwargs options;
            options["indent"] = 2;
            const std::string text = kit::json_dumps(args[0].attr("_data"), options);
            return name("File").attr("from_data")(py::bytes(text));
          },
          "The graph with every update made so far, as a new File.")
      .build();
}

}  // namespace hadrel::external::dynamo
