// AxisVMAnalysis: the model's instruction lists, the result requests and the
// chosen command as one job on the "axisvm" worker queue, and the worker's
// results, model file and result file read back.
#include "hadrel/external/axisvm/axisvm.hpp"
#include "hadrel/external/file_analysis.hpp"

namespace hadrel::external::axisvm {
namespace {

namespace file_analysis = hadrel::external::file_analysis;

// Turns a recorded AxisVM model into a worker job and hands out the parts of the worker's answer.
// The constructor stores the model and the options; job_content later reads them to choose the
// command and assemble the job. The getters all read the answer through the inherited
// _get_result_content, so they need a successful execute first. The two file getters share
// result_file, which checks the matching option before it touches the answer.
const file_analysis::ModuleNames module_name(kModule);

py::object job_content(py::handle self) {
  // Chosen first because it steers two entries below: linear_analysis is true for "RunReturnModel"
  // and "Run" and false for "CreateModel", and the same text is sent as the command.
  const char* chosen = file_analysis::run_command(self, {"RunReturnModel", "Run", "CreateModel"});
  py::object model = self.attr("_model");
  // The ids of all load combinations and load cases go out even when no result was requested.
  py::dict results = kit::dict({{"LoadCombinations", ids(model.attr("load_combinations"))},
                                {"LoadCases", ids(model.attr("load_cases"))}});
  py::dict requests = model.attr("results").attr("_serialize")();
  // Requests are merged over the two id lists, so a request stored under "LoadCases" or
  // "LoadCombinations" would replace that list.
  for (auto [key, value] : requests) results[key] = value;
  py::kwargs content;
  py::object report_template = self.attr("_report_template");
  // Stays a null object, which is not Python's None, when there is no template. The test further
  // down then leaves the report_template argument out altogether.
  py::object template_text;
  if (kit::truthy(report_template))
    template_text = file_analysis::base64_text(file_analysis::input_bytes(module_name, report_template));
  // Only a run analyses the model; a model that is only built carries no analysis.
  content["Model"] = model.attr("_serialize")(py::arg("linear_analysis") = std::string(chosen) != "CreateModel");
  content["Results"] = results;
  content["command"] = chosen;
  if (template_text) content["report_template"] = template_text;
  // The entries are expanded into keyword arguments, so each key above must be a parameter name of
  // _JobContent.
  return name("_JobContent")(**content);
}

// The file under `key` of the worker's answer, refused with `refusal` when the
// analysis was made without asking for it.
py::object result_file(py::handle self, const char* flag, const char* refusal, const char* key, py::handle as_file) {
  // The option is tested before the answer is fetched, so an analysis made without the file gives
  // this refusal even if it has not been executed yet.
  if (!kit::truthy(self.attr(flag))) kit::raise(PyExc_ValueError, refusal);
  py::object stream = name("_get_file_body")(self.attr("_get_result_content")()[key]);
  return file_analysis::stream_or_file(module_name, stream, kit::truthy(as_file));
}

}  // namespace

void define_analysis(const kit::Module& module) {
  // The base class is looked up while this class is being defined, so ExternalProgram must be in
  // the module by then.
  kit::ClassBuilder(module, "AxisVMAnalysis")
      .base(name("ExternalProgram"))
      .doc("Runs an AxisVM model on a worker: builds it from the recorded instructions and, as asked, analyses "
           "it and returns the requested results and the result file (.axe), returns the model file (.axs), "
           "or both.\n\n"
           "Example::\n\n"
           "    model.results.nodal_displacements()\n"
           "    analysis = AxisVMAnalysis(model, return_model=True)\n"
           "    analysis.execute(timeout=300)\n"
           "    displacements = analysis.get_results()['Displacements']\n"
           "    model_file = analysis.get_model_file()\n")
      .method("__init__",
              "(self, model: Model, *, return_results: bool = True, return_model: bool = False, "
              "report_template: Union[BytesIO, File] = None)",
              [](const kit::Args& args) {
                auto [self, model, return_results, return_model, report_template] = args.take<5>();
                // super is given AxisVMAnalysis by name, not the type of self. With a subclass
                // instance, the type of self would lead back to this same __init__ and recurse
                // without end.
                kit::super(name("AxisVMAnalysis"), self)
                    .attr("__init__")(py::arg("queue_name") = "axisvm", py::arg("version") = 1);
                // The model is kept by reference and serialized only in job_content, so
                // instructions recorded after construction but before the job is generated are
                // still part of it.
                self.attr("_model") = model;
                self.attr("_return_results") = return_results;
                self.attr("_return_model") = return_model;
                self.attr("_report_template") = report_template;
                return py::object();
              },
              ":param model: the model to run\n"
              ":param return_results: run the analysis and return its results and result file\n"
              ":param return_model: return the model file\n"
              ":param report_template: a report template that the worker adds to the AxisVM file\n")
      .method("_generate_job_content", "(self) -> _JobContent",
              [](const kit::Args& args) { return job_content(args[0]); })
      .method("get_results", "(self) -> dict",
              [](const kit::Args& args) {
                // No option is checked here, unlike in the file getters; whatever the answer holds
                // besides the files is returned.
                py::object content = args[0].attr("_get_result_content")();
                // A new dictionary keeps the stored answer intact: {"Displacements": d,
                // "ModelFile": m} gives {"Displacements": d} while the model file stays available
                // to get_model_file. The values themselves are shared, not copied.
                py::dict results;
                for (py::handle pair : content.attr("items")()) {
                  auto [key, value] = kit::unpack_pair(pair);
                  if (key.equal(py::str("ModelFile")) || key.equal(py::str("ResultFile"))) continue;
                  results[key] = value;
                }
                return results;
              },
              "The results of the last successful run, without the model and result files.\n\n"
              ":raises ValueError: before a successful execute\n")
      .method("get_model_file", "(self, *, as_file: bool = False) -> Union[BytesIO, File, None]",
              [](const kit::Args& args) {
                // The flag and the key must belong together: _return_model guards "ModelFile". It
                // is false by default, so this getter refuses unless the model was asked for.
                return result_file(args[0], "_return_model", "The model is not available when return_model = False",
                                   "ModelFile", args[1]);
              },
              "The AxisVM model file (.axs) of the last successful run, as a new stream or with `as_file` a new "
              "File; None when the worker sent none.\n\n"
              ":raises ValueError: when the analysis was made with return_model=False, or before a successful "
              "execute\n")
      .method("get_result_file", "(self, *, as_file: bool = False) -> Union[BytesIO, File, None]",
              [](const kit::Args& args) {
                // _return_results guards "ResultFile" and is true by default, so the result file
                // needs no extra option.
                return result_file(args[0], "_return_results",
                                   "The result file is not available when return_results = False", "ResultFile",
                                   args[1]);
              },
              "The AxisVM result file (.axe) of the last successful run, as a new stream or with `as_file` a new "
              "File; None when the worker sent none.\n\n"
              ":raises ValueError: when the analysis was made with return_results=False, or before a "
              "successful execute\n")
      .build();
}

}  // namespace hadrel::external::axisvm
