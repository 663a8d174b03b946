// hadrel.external.robot: a structure in Robot's STR text format built into a
// Robot model on a worker, which runs it and returns the chosen results, the
// model file, or both.
#include <string>

#include "hadrel/external/file_analysis.hpp"

namespace hadrel::external::robot {
namespace {

namespace file_analysis = hadrel::external::file_analysis;

// Looks names up in the Python module itself, so every name asked for must be there by then:
// `File`, `ExternalProgram` and `_JobContent` come from the imports in KIT_MODULE, and
// `RobotAnalysis` from the class built there.
const file_analysis::ModuleNames robot_names("hadrel.external.robot");

// Packs what `__init__` stored into one `_JobContent`: the chosen command, the STR file as text
// and the requested results, passed on as the caller gave them.
py::object job_content(py::handle self) {
  const char* chosen = file_analysis::run_command(self, {"run_return_model", "run", "create_model"});
  // The file's raw bytes travel as base64 text. The model comes back the same way, and
  // model_file() decodes it.
  py::object str_file = file_analysis::base64_text(self.attr("_input_file").attr("getvalue_binary")());
  return robot_names("_JobContent")(py::arg("str_file") = str_file, py::arg("command") = chosen,
                                    py::arg("requested_results") = self.attr("_requested_results"));
}

// The flag is tested before the content, so the two answers stay apart: a model that was never
// asked for raises, even before a run, while one that was asked for but has no result content yet
// gives None.
py::object model_file(py::handle self) {
  if (!kit::truthy(self.attr("_return_model")))
    kit::raise(PyExc_ValueError, "Model not available when 'return_model' is False.");
  py::object content = self.attr("_result_content");
  if (content.is_none()) return py::none();
  std::string text = py::str(content["model_file"]);
  // Each call decodes the text again and makes another File, so callers do not share one File
  // object.
  return robot_names("File").attr("from_data")(py::bytes(kit::b64decode(text)));
}

// Follows the same order as model_file(): first ValueError for results that were not asked for,
// then None while there is no result content.
py::object results(py::handle self) {
  if (!kit::truthy(self.attr("_return_results")))
    kit::raise(PyExc_ValueError, "Results not available when 'return_results' is False.");
  py::object content = self.attr("_result_content");
  if (content.is_none()) return py::none();
  // No copy is made here: the caller gets the very object that the lookup yields.
  return content["results"];
}

}  // namespace
}  // namespace hadrel::external::robot

KIT_MODULE(robot, m) {
  using namespace hadrel::external::robot;
  kit::Module module(m);
  m.doc() = "Robot run on a worker of the platform.";
  // The imports come before the class, because the builder looks up `ExternalProgram` in this
  // module while it sets the base.
  module.import_from("hadrel.core", {"File"});
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_JobContent"});

  kit::ClassBuilder(module, "RobotAnalysis")
      .base(robot_names("ExternalProgram"))
      .doc("Builds a Robot model on a worker from a structure in STR format (a File) and, as asked, "
           "runs it and returns results, returns the model file (.rtd), or both.\n\n"
           "`requested_results` maps result kinds (\"bar_forces\", \"bar_displacements\", "
           "\"bar_stresses\", \"bar_deflections\", \"node_reactions\", \"node_displacements\") to the "
           "components wanted; None asks for all.\n\n"
           "Example::\n\n"
           "    analysis = RobotAnalysis(input_file, requested_results={'node_reactions': ['FX', 'FZ']})\n"
           "    analysis.execute(timeout=300)\n"
           "    reactions = analysis.get_results()['node_reactions']\n"
           "    model = analysis.get_model_file()\n")
      .method("__init__",
              "(self, input_file: File, *, return_model: bool = True, return_results: bool = True, "
              "requested_results: Optional[dict] = None)",
              [](const kit::Args& args) {
                // The order is that of the signature, with self first. A parameter added to the
                // signature needs its place here and a higher count in take.
                auto [self, input_file, return_model, return_results, requested_results] = args.take<5>();
                self.attr("_input_file") = input_file;
                // The flags are stored as given, not turned into bool. The getters test their
                // truth, so return_model=0 makes get_model_file() raise just as False does.
                self.attr("_return_model") = return_model;
                self.attr("_return_results") = return_results;
                self.attr("_requested_results") = requested_results;
                // The class is looked up by name when an object is made, since it does not exist
                // yet while this function is being registered. Naming it, rather than taking the
                // type of self, matters for subclasses: there the type of self would lead back to
                // this same `__init__` without end.
                kit::super(robot_names("RobotAnalysis"), self).attr("__init__")("robot", py::arg("version") = 1);
                return py::object();
              })
      .method("_generate_job_content", "(self) -> _JobContent",
              [](const kit::Args& args) { return job_content(args[0]); })
      .method(
          "get_model_file", "(self) -> Optional[File]", [](const kit::Args& args) { return model_file(args[0]); },
          "The Robot model file (.rtd) of the last successful run as a new File; None before a "
          "successful execute.\n\n"
          ":raises ValueError: when the analysis was made with return_model=False\n")
      .method(
          "get_results", "(self) -> Optional[dict]", [](const kit::Args& args) { return results(args[0]); },
          "The results of the last successful run, by result kind, load case, bar or node (and position "
          "along a bar) and component; None before a successful execute.\n\n"
          ":raises ValueError: when the analysis was made with return_results=False\n")
      .build();
  module.export_all({"RobotAnalysis"});
}
