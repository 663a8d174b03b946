// hadrel.external.dstability: D-Stability run on a worker. A project can be
// large, so its job content is streamed: the project goes into the job file
// as base64 text chunk by chunk, and never lies whole in memory.
#include "hadrel/external/file_analysis.hpp"

namespace hadrel::external::dstability {
namespace {

using hadrel::external::file_analysis::ModuleNames;

// Resolves Python names against this module, both the imported ones and the class built below. The
// string must stay equal to the module's import name.
const ModuleNames dstability_names("hadrel.external.dstability");

}  // namespace
}  // namespace hadrel::external::dstability

KIT_MODULE(dstability, m) {
  using namespace hadrel::external::dstability;
  namespace file_analysis = hadrel::external::file_analysis;
  kit::Module module(m);
  m.doc() = "D-Stability run on a worker of the platform.";
  module.import_from("hadrel.core", {"File"});
  // These imports must come before the class is built, because the base class and the result
  // reader are looked up by name in this module.
  module.import_from("hadrel.external.program_job",
                     {"ExternalProgram", "_get_dseries_file_body", "_dseries_exception_map"});

  kit::ClassBuilder(module, "DStabilityAnalysis")
      .base(dstability_names("ExternalProgram"))
      .doc("Runs D-Stability on a worker with a project file (.stix, a File). The project is streamed "
           "to the worker; result files come back by extension with get_output_file.\n\n"
           "Example::\n\n"
           "    analysis = DStabilityAnalysis(input_file)\n"
           "    analysis.execute(timeout=300)\n"
           "    stix = analysis.get_output_file()\n")
      .attr("_multipart_job_content", py::bool_(true))
      .method("__init__", "(self, input_file: File)",
              [](const kit::Args& args) {
                auto [self, input_file] = args.take<2>();
                // The base initializer runs first, with the program name and version 1, and the
                // input file is set on the instance afterwards. The file is only stored here;
                // _write_job_content reads it from the attribute later.
                kit::super(dstability_names("DStabilityAnalysis"), self)
                    .attr("__init__")("dstability", py::arg("version") = 1);
                self.attr("input_file") = input_file;
                return py::object();
              })
      .method(
          "get_output_file", "(self, extension: str = '.stix') -> Optional[File]",
          [](const kit::Args& args) {
            auto [self, extension] = args.take<2>();
            // Fetches the result content of the last run and picks the one file whose extension
            // matches. Without an argument that is '.stix', the project file itself.
            py::object stream =
                dstability_names("_get_dseries_file_body")(self.attr("_get_result_content")(), extension);
            return file_analysis::stream_or_file(dstability_names, stream, true);
          },
          "The result file with `extension` (its leading dot included, letter case as returned) of the "
          "last successful run, as a new File; None, with an error logged, when the worker returned no "
          "such file.\n\n"
          ":raises ValueError: before a successful execute\n")
      .method("_write_job_content", "(self, w: TextIO) -> None",
              [](const kit::Args& args) {
                auto [self, w] = args.take<2>();
                // Writes the project straight into w as the member "body", so that no base64
                // string of the whole file is built first.
                file_analysis::write_base64_member(dstability_names, self, w, "body", self.attr("input_file"));
                return py::object();
              })
      .method("_handle_execution_error", "(self, message: str) -> None",
              [](const kit::Args& args) {
                // args[1] is the message; args[0] is self, which the error mapping does not need.
                file_analysis::raise_dseries_error(dstability_names, args[1]);
                return py::object();
              })
      .build();
  // Exports the analysis class alone, so the names imported above stay usable inside the module
  // without becoming part of its public list.
  module.export_all({"DStabilityAnalysis"});
}
