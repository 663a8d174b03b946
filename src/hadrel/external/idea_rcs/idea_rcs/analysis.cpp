// IdeaRcsAnalysis: an IDEA StatiCa RCS input XML run on a worker of the queue
// "idearcs". The worker converts the input into a project file, calculates it
// and returns the result XML (UTF-16) and, when asked, that project file.
#include "hadrel/external/file_analysis.hpp"
#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {
namespace {

namespace file_analysis = hadrel::external::file_analysis;

// Binds an analysis steered by two flags that are settled at construction: they go into the job
// content, and each getter checks its own flag before it fetches a result. The constructor also
// derives the content version from whether the project-file flag was given. The input file is only
// stored there; its bytes are read when the job content is made.
const file_analysis::ModuleNames kAnalysisNames(kModule);
// The attributes are written and read through these same objects, which keeps the spelling in one
// place. They must live as long as the module, because the getters hold references to them.
const kit::InternedName kReturnResultXml("_return_result_xml"), kReturnRcsFile("_return_rcs_file");

// (self, input_file, return_result_xml, return_rcs_file)
py::object analysis_init(const kit::Args& args) {
  auto [self, input_file, return_result_xml, return_rcs_file] = args.take<4>();
  // Workers that know the project-file flag read content version 2.
  const int version = return_rcs_file.is_none() ? 1 : 2;
  // The version depends on whether return_rcs_file was given, not on its value: leaving it out
  // sends version 1, while an explicit False sends version 2, although both store False.
  kit::super(name("IdeaRcsAnalysis"), self).attr("__init__")("idearcs", version);
  self.attr("input_file") = input_file;
  // Only None takes the fallback. Another value is stored as it is, without conversion to bool, so
  // a given 0 stays 0 and is sent to the worker like that.
  auto or_default = [](py::handle given, bool fallback) {
    return given.is_none() ? py::bool_(fallback) : py::reinterpret_borrow<py::object>(given);
  };
  // With neither flag given this stores True and the next line False: the result XML is returned
  // and the project file is not.
  self.attr(kReturnResultXml.name()) = or_default(return_result_xml, true);
  self.attr(kReturnRcsFile.name()) = or_default(return_rcs_file, false);
  return py::object();
}

py::object analysis_job_content(const kit::Args& args) {  // (self)
  py::handle self = args[0];
  // The input is read on each call and turned into Base64 text, so the job carries the file as it
  // is now, not as it was at construction.
  py::object body = file_analysis::base64_text(file_analysis::input_bytes(kAnalysisNames, self.attr("input_file")));
  // Both flags are sent whatever the content version, and with the values they hold at this
  // moment.
  return name("_JobContent")(py::arg("body") = body, py::arg("return_result_xml") = kReturnResultXml.of(self),
                             py::arg("return_rcs_file") = kReturnRcsFile.of(self));
}

// A getter of one result, refused when the analysis was made without asking for it.
kit::Body analysis_result(const kit::InternedName& flag, const char* refusal, const char* key) {
  // The flag is captured by reference and the two texts as pointers, so callers must pass a
  // namespace-scope name and string literals; a local would be gone by the time the getter runs.
  return [&flag, refusal, key](const kit::Args& args) {
    auto [self, as_file] = args.take<2>();
    // The flag is tested before the result is asked for, so a getter whose result was not
    // requested gives this refusal even when the analysis has not run yet.
    if (!kit::truthy(flag.of(self))) kit::raise(PyExc_ValueError, refusal);
    return self.attr("_get_result")(key, py::arg("as_file") = as_file, py::arg("base64_decode") = true);
  };
}

constexpr const char* kAnalysisDoc =
    "IDEA StatiCa RCS run on a worker of the platform, from the input XML of a model (for example the file "
    "that `generate_xml_input` of a model gives). Run it with execute(timeout) and fetch the results with "
    "the getters.\n\n"
    "Example::\n\n"
    "    analysis = IdeaRcsAnalysis(model.generate_xml_input(), return_rcs_file=True)\n"
    "    analysis.execute(timeout=300)\n"
    "    result_xml = analysis.get_output_file()\n"
    "    rcs_file = analysis.get_idea_rcs_file()\n";

}  // namespace

// ExternalProgram must already be in the module, since the base is looked up here. IdeaRcsAnalysis
// itself is looked up only when the constructor runs, after the class exists.
void define_analysis(const kit::Module& module) {
  constexpr const char* kGetterSignature = "(self, *, as_file: bool = False) -> Optional[Union[BytesIO, File]]";
  kit::ClassBuilder(module, "IdeaRcsAnalysis")
      .base(name("ExternalProgram"))
      .doc(kAnalysisDoc)
      .method("__init__",
              "(self, input_file: Union[BytesIO, File], *, return_result_xml: bool = None, "
              "return_rcs_file: bool = None)",
              analysis_init,
              "\n        :param input_file: the IDEA StatiCa RCS input XML, read when the job runs.\n"
              "        :param return_result_xml: return the result XML (default True).\n"
              "        :param return_rcs_file: return the IDEA StatiCa RCS project file (.ideaRcs) converted from "
              "the input (default False).\n        ")
      .method("_handle_execution_error", "(self, message: str) -> None",
              [](const kit::Args& args) {
                // The worker writes "link" in lower case; the error names the product.
                file_analysis::raise_mapped(
                    kAnalysisNames, args[1],
                    {{"Hadrel Idea link not found",
                      "Hadrel Idea Link not found, please check worker installation on server"},
                     {"Missing input", "Input is missing, please check input file"},
                     {"Failed creating model",
                      "Idea model cannot be generated, please check correctness of input file"},
                     {"Failed calculation",
                      "Idea analysis cannot be completed, please check input, license and server"}});
                // Gives None when raise_mapped returns without raising.
                return py::object();
              })
      .method("_generate_job_content", "(self) -> _JobContent", analysis_job_content)
      .method("get_output_file", kGetterSignature,
              analysis_result(kReturnResultXml, "The result file is not available when 'return_result_xml' = False",
                              "body"),
              "The result XML of the last successful run, UTF-16 encoded: a BytesIO, or with `as_file` a new "
              "File (decoded piece by piece, never whole in memory).\n\n"
              ":raises ValueError: when the analysis was made with return_result_xml=False, or before a "
              "successful execute\n")
      .method("get_idea_rcs_file", kGetterSignature,
              analysis_result(kReturnRcsFile, "The rcs file is not available when 'return_rcs_file' = False",
                              "idea_rcs_body"),
              "The IDEA StatiCa RCS project file (.ideaRcs) of the last successful run: a BytesIO, or with "
              "`as_file` a new File.\n\n"
              ":raises ValueError: when the analysis was made without return_rcs_file=True, or before a "
              "successful execute\n")
      .build();
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
