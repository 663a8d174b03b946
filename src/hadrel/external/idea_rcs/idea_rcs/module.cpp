// hadrel.external.idea_rcs.idea_rcs: loading binds the error types it raises
// and defines the module's classes. It reads and sends nothing.
#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"

PYBIND11_MODULE(idea_rcs, m) {
  using namespace hadrel::external::idea_rcs;
  kit::Module module(m);
  m.doc() = "IDEA StatiCa RCS: the parsers of the result document.";
  module.export_all({"OutputFileParser", "RcsOutputFileParser"});
  module.import_from("hadrel.errors", {"ParsingError"});
  define_whole_tree_parser(module);
  define_streaming_parser(module);
}
