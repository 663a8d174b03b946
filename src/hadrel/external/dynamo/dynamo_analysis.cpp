// DynamoAnalysis: a graph run on a worker through the generic worker analysis.
#include "hadrel/external/dynamo/dynamo.hpp"
#include "hadrel/external/generic_integration.hpp"

namespace hadrel::external::dynamo {

// Registers the Python class DynamoAnalysis through the generic integration, which receives the
// class name, the key "dynamo" and the documentation; no run logic is written here. The documented
// example joins this class to the rest of the module: DynamoFile produces the graph that goes in,
// and get_dynamo_result reads the output file that comes back.
void define_dynamo_analysis(const kit::Module& module) {
  // The file names in the example must agree with each other, since the output is fetched by the
  // same name that was requested in `output_filenames`.
  generic_integration::define_generic_integration(
      module, "DynamoAnalysis", "dynamo",
      "Runs a Dynamo graph on a worker.\n\n"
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
      "    area = get_dynamo_result(analysis.get_output_file(\"output.xml\"), output_id)\n");
}

}  // namespace hadrel::external::dynamo
