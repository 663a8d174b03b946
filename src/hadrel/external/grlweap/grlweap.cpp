// hadrel.external.grlweap: GRLWEAP run on a worker with its input file; the
// program's output file comes back whole.
#include "hadrel/external/file_analysis.hpp"

namespace hadrel::external::grlweap {
namespace {

namespace file_analysis = hadrel::external::file_analysis;

// Binds an analysis that holds on to its input file, hands it to the shared file helpers when the
// job content is made, and unpacks the "body" entry of the result afterwards. This one lookup
// object is passed to those helpers too, so they work with the names of this module. The names are
// imported before the class is built, since its base is one of them.
const file_analysis::ModuleNames grlweap_names("hadrel.external.grlweap");

}  // namespace
}  // namespace hadrel::external::grlweap

KIT_MODULE(grlweap, m) {
  using namespace hadrel::external::grlweap;
  kit::Module module(m);
  m.doc() = "GRLWEAP run on a worker of the platform.";
  module.import_from("io", {"BytesIO"});
  module.import_from("hadrel.core", {"File"});
  module.import_from("hadrel.errors", {"ExecutionError"});
  // ExternalProgram has to be bound by now: the class below looks it up as its base while the
  // module is still loading.
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_JobContent", "_get_file_body"});

  kit::ClassBuilder(module, "GRLWeapAnalysis")
      .base(grlweap_names("ExternalProgram"))
      .doc("Runs GRLWEAP on a worker with its input file (.gwt, a BytesIO or File); the program's "
           "output file comes back with get_output_file.\n\n"
           "Example::\n\n"
           "    analysis = GRLWeapAnalysis(input_file)\n"
           "    analysis.execute(timeout=300)\n"
           "    output = analysis.get_output_file()\n")
      .method("__init__", "(self, input_file: Union[BytesIO, File])",
              [](const kit::Args& args) {
                auto [self, input_file] = args.take<2>();
                // The file is kept as given and not read here, so it must still be readable when
                // _generate_job_content runs.
                self.attr("input_file") = input_file;
                kit::super(grlweap_names("GRLWeapAnalysis"), self).attr("__init__")("grlweap", py::arg("version") = 1);
                return py::object();
              })
      .method(
          "get_output_file", "(self, *, as_file: bool = False) -> Union[BytesIO, File, None]",
          [](const kit::Args& args) {
            auto [self, as_file] = args.take<2>();
            // The result content is fetched before anything else, so a call without a successful
            // run ends here with the ValueError.
            py::object content = self.attr("_get_result_content")();
            py::object stream = grlweap_names("_get_file_body")(content["body"]);
            return file_analysis::stream_or_file(grlweap_names, stream, kit::truthy(as_file));
          },
          "The output file of the last successful run: a BytesIO at its start, or a File with "
          "`as_file`; None, with an error logged, when the worker returned it empty.\n\n"
          ":raises ValueError: before a successful execute\n")
      .method("_generate_job_content", "(self) -> _JobContent",
              [](const kit::Args& args) {
                return file_analysis::body_job_content(grlweap_names, args[0].attr("input_file"));
              })
      .method("_handle_execution_error", "(self, message: str) -> None",
              [](const kit::Args& args) {
                // The first text of a pair has to keep the worker's own wording, since it is what
                // ties the worker's message to the second text, the one the user reads.
                file_analysis::raise_mapped(grlweap_names, args[1],
                                            {{"GRLWEAP analysis error",
                                              "Cannot complete GRLWEAP analysis, please check generated input file"}});
                // Reached only when raise_mapped returns without raising; the method then gives
                // None.
                return py::object();
              })
      .build();
  module.export_all({"GRLWeapAnalysis"});
}
