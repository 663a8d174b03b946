// DynamoAnalysis: a graph run on a worker through the generic worker analysis.
#include "hadrel/external/dynamo/dynamo.hpp"

namespace hadrel::external::dynamo {

void define_dynamo_analysis(const kit::Module& module) {
  kit::ClassBuilder(module, "DynamoAnalysis")
      .base(name("GenericAnalysis"))
      .doc("Runs a Dynamo graph on a worker.\n\n"
           "The input `files` (pairs of a file name and a BytesIO or File; the graph among them) are "
           "placed in the worker's working directory. The worker runs the executable that its own "
           "configuration names under `executable_key`, waits until it has finished and sends back "
           "the files named in `output_filenames` (relative to the working directory).\n\n"
           "Example::\n\n"
           "    graph = DynamoFile(File.from_path(Path(__file__).parent / \"graph.dyn\"))\n"
           "    graph.update(\"Width\", 4.5)\n"
           "    output_id = graph.get_node_id(\"Area\")\n"
           "    analysis = DynamoAnalysis(files=[(\"graph.dyn\", graph.generate())],\n"
           "                              output_filenames=[\"output.xml\", \"geometry.json\"])\n"
           "    analysis.execute(timeout=120)\n"
           "    area = get_dynamo_result(analysis.get_output_file(\"output.xml\"), output_id)\n")
      .attr("_integration", py::str("dynamo"))
      .method("__init__",
              "(self, files: Optional[List[Tuple[str, Union[BytesIO, File]]]] = None, "
              "executable_key: str = 'dynamo', output_filenames: List[str] = None)",
              [](const kit::Args& args) {
                auto [self, files, executable_key, output_filenames] = args.take<4>();
                kit::super(name("DynamoAnalysis"), self)
                    .attr("__init__")(py::arg("files") = files, py::arg("executable_key") = executable_key,
                                      py::arg("output_filenames") = output_filenames);
                return py::object();
              })
      .build();
}

}  // namespace hadrel::external::dynamo
