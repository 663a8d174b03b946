// The result mocks of the worker integrations, one row each: which getters a
// mock answers, how their doubles are kept and what they answer unprepared.
#include <stdexcept>
#include <string>

#include "hadrel/testing/result_doubles.hpp"

namespace hadrel::testing {
namespace {

using result_doubles::Fallback;
using result_doubles::Getter;
using result_doubles::Keys;
using result_doubles::ResultMock;
using result_doubles::Single;

// Declared types as text, shown in the factories' signatures. What a getter answers whole is
// decided by its `single`, so a change here needs the matching change there. kFilesByKey also
// reaches the family factories, through the builder row that declares it.
constexpr char kFilesByKey[] = "Dict[str, Union[Sequence[Union[BytesIO, File]], BytesIO, File]]";
constexpr char kFile[] = "Union[Sequence[Union[BytesIO, File]], BytesIO, File]";
constexpr char kOnlyFile[] = "Union[Sequence[File], File]";
constexpr char kResults[] = "Union[Sequence[dict], dict]";

// get_output_file by output extension, answered per as_file.
Getter output_by_extension(const char* signature, std::vector<const char*> extensions) {
  // Positional initialisation follows the field order of Getter. Its first four fields are all
  // const char*, so two swapped texts would still compile. Fields not named here or below keep
  // their defaults: FileOrBytes, NewFileOrStream and BytesIO.
  Getter getter{"get_output_file", "mocked_get_output_file", signature, kFilesByKey, Keys::Fixed,
                std::move(extensions)};
  getter.key_arguments = 1;
  // Counted over the replacement's whole signature, keyword-only arguments included: extension is
  // 0 and as_file is 1.
  getter.as_file_at = 1;
  return getter;
}

// A getter of one file, answered per as_file.
Getter file_getter(const char* getter, const char* replacement) {
  // Keys::None stays in force, so every call draws on one double. With a prepared sequence, calls
  // with and without as_file therefore take their items from the same row of answers, and the
  // order of the items must match the order of the calls.
  Getter made{getter, replacement, "(*, as_file: bool = False) -> Union[BytesIO, File]", kFile};
  made.as_file_at = 0;
  return made;
}

// A getter without arguments.
Getter bare_getter(const char* getter, const char* replacement, const char* signature, const char* parameter,
                   Single single, Fallback fallback) {
  // as_file_at stays -1: the double is called bare and its answer is not compared with an as_file
  // argument, which leaves `stream` without effect.
  Getter made{getter, replacement, signature, parameter};
  made.single = single;
  made.fallback = fallback;
  return made;
}

// A getter that answers per file name, a fallback double for each name not prepared.
Getter output_by_name(const char* signature, const char* parameter, int as_file_at, Single single,
                      Fallback fallback) {
  // No default keys are listed, because with Keys::Growing a file name that was not prepared gets
  // a double of its own instead of a KeyError. `as_file_at` is 1 for the generic builder and -1
  // for the script builder, whose signature lets as_file disappear into **kwargs.
  Getter made{"get_output_file", "mocked_get_output_file", signature, parameter, Keys::Growing};
  made.key_arguments = 1;
  made.as_file_at = as_file_at;
  made.single = single;
  made.fallback = fallback;
  return made;
}

// A getter of cell values. The key is the name alone for key_arguments 1, or a tuple for 3:
// get_direct_cell_result('Sheet1', 'A', 5) is answered from the entry ('Sheet1', 'A', 5).
Getter cells(const char* getter, const char* replacement, const char* signature, const char* parameter,
             int key_arguments) {
  Getter made{getter, replacement, signature, parameter, Keys::Growing};
  made.key_arguments = key_arguments;
  // Makes a prepared str one answer. Taken as a side_effect, 'text' would be a sequence, and the
  // calls would answer 't', 'e', 'x' and 't' in turn.
  made.single = Single::CellValue;
  made.fallback = Fallback::Nothing;
  return made;
}

// One double serves the model whatever arguments the app passes, since no argument is part of a
// key. *args takes one place in the signature however many values it collects, so as_file sits at
// 1.
Getter rfem_model() {
  Getter made{"get_model", "mocked_get_model", "(*args: Any, as_file: bool = False, **kwargs: Any) -> Union[BytesIO, File]",
              "Union[Sequence[Union[File, BytesIO]], File, BytesIO]"};
  made.as_file_at = 1;  // after the ignored positional arguments
  return made;
}

// Answers per load case; further keyword arguments are accepted but are no part of the key. With
// {3: lc3, 5: lc5} prepared, get_result(3, as_file=True) gives lc3, while get_result(7) finds no
// entry and gets a fallback double kept for 7.
Getter rfem_result() {
  Getter made{"get_result", "mocked_get_result",
              "(load_case: int, *, as_file: bool = False, **kwargs: Any) -> Union[BytesIO, File]",
              "Dict[int, Union[Sequence[Union[File, BytesIO]], File, BytesIO]]", Keys::Growing};
  made.key_arguments = 1;
  made.as_file_at = 1;
  return made;
}

// Which prepared value answers which call, for the mocks whose getters take as_file:
// a prepared value that does not fit the call is refused with a TypeError.
constexpr char kFileOrBytes[] = "A File answers the calls with as_file=True, a BytesIO the calls without it.";
// A phrase without a closing full stop, because doc() sets it after "None (the default) gives" and
// adds the stop itself. It describes Fallback::NewFileOrStream; a row with another fallback passes
// its own phrase.
constexpr char kNewFileOrBytes[] = "an empty File (as_file=True) or BytesIO, new at every call";

// Assembles a factory's docstring. `unprepared` is a phrase that doc() ends with a full stop,
// `answers` is whole sentences or empty, `parameters` holds the :param lines and `example` an
// already indented block, as the "::" before it requires.
std::string doc(const std::string& summary, const std::string& unprepared, const std::string& answers,
                const std::string& parameters, const std::string& example) {
  return summary +
         "\n\nEach value is what a getter returns while the decorated test runs: a sequence gives its next "
         "entry at each call, and a call after its last entry raises ValueError; a single object is "
         "returned at every call, the same object each time; None (the default) gives " +
         unprepared + "." + (answers.empty() ? "" : " " + answers) + "\n\n" + parameters +
         "\n\nExample::\n\n" + example;
}

// The defaults suit getters that take as_file. A row whose getters do not check it passes "" for
// `answers`, so that its text promises no TypeError rule; a row with only a different fallback,
// such as AxisVM, overrides `unprepared` alone.
std::string analysis_doc(const char* analysis, const std::string& parameters, const std::string& example,
                         const char* unprepared = kNewFileOrBytes, const char* answers = kFileOrBytes) {
  return doc(std::string("Decorator factory that answers the results of ") + analysis +
                 " while the decorated test runs: no platform, worker or token is needed, and execute() "
                 "sends nothing.",
             unprepared, answers, parameters, example);
}

// Ends without a newline, so a caller with more parameters starts its addition with "\n", as the
// DSettlementAnalysis row does for get_sld_file.
std::string by_extension(const char* analysis) {
  return std::string(":param get_output_file: Return value of ") + analysis +
         ".get_output_file, by output extension (\".ext\"); a default extension that is not given "
         "answers empty output.";
}

// A test decorated with `arguments`; `call`, when given, is a getter call of the
// app code that answers with the prepared file `answer`.
std::string example(const char* decorator, const char* arguments, const char* call = nullptr,
                    const char* answer = nullptr) {
  // `call` and `answer` belong together: a call needs a non-null answer, since a null pointer may
  // not be appended to a string. Without a call the answer is ignored, which lets
  // define_family_mock pass "result.json" in both cases.
  std::string body = call ? std::string("        # app code that calls ") + call + " gets " + answer + "\n" : "";
  // The four leading spaces make these lines the literal block that follows "Example::" in the
  // docstring.
  return std::string("    @") + decorator + "(" + arguments + ")\n    def test_my_app(self):\n" + body +
         "        ...\n";
}

// '.ext' is not among the default extensions of the row that uses this, yet the example holds:
// preparing an extension is enough to make it known to a Keys::Fixed getter.
constexpr char kExtensionFiles[] =
    "get_output_file={'.ext': File.from_path('result.ext')}";

// Built at the first call and kept until the program ends, so references to rows and getters stay
// valid. The Getter fields hold bare pointers, which here all point at literals or the constants
// above; text from a temporary std::string would dangle.
const std::vector<ResultMock>& table() {
  static const std::vector<ResultMock> mocks = [] {
    Getter sld{"get_sld_file", "mocked_get_sld_file", "(*, as_file: bool = False) -> Union[StringIO, File]",
               "Union[Sequence[Union[StringIO, File]], StringIO, File]"};
    sld.as_file_at = 0;
    // A StringIO iterates over its lines, so it has to count as a single value; otherwise a
    // prepared stream would be used up line by line instead of being answered whole.
    sld.single = Single::FileOrText;
    sld.stream = "StringIO";

    // as_file is not in this signature and as_file_at stays -1: an app that passes it has it
    // collected by **kwargs, and the answer is a File either way. '.stix' is the default
    // extension; another one must be prepared or it raises KeyError.
    Getter stix{"get_output_file", "mocked_get_output_file", "(extension: str = '.stix', **kwargs: Any) -> File",
                "Dict[str, Union[Sequence[File], File]]", Keys::Fixed, {".stix"}};
    stix.key_arguments = 1;
    stix.single = Single::File;
    stix.fallback = Fallback::SameFile;

    // The getters of a row stand in the order of the factory's parameters and of the installer's
    // arguments, so reordering them hands replacements to the wrong getter. The docstrings are
    // plain text beside the getters: a changed fallback or as_file rule must be changed in both.
    // Rows with a nullptr installer are the builders that kFamilyMocks refers to by name.
    return std::vector<ResultMock>{
        {"mock_DSettlementAnalysis", "DSettlementAnalysis", "_mock_DSettlementAnalysis",
         analysis_doc("DSettlementAnalysis",
                      by_extension("DSettlementAnalysis") +
                          "\n:param get_sld_file: Return value of DSettlementAnalysis.get_sld_file.",
                      example("mock_DSettlementAnalysis",
                              "get_output_file={'.sld': File.from_path('model.sld'), "
                              "'.slo': File.from_path('model.slo')}",
                              "get_output_file('.slo', as_file=True)", "model.slo"),
                      kNewFileOrBytes,
                      "A File answers the calls with as_file=True, a BytesIO the calls of get_output_file "
                      "without it and a StringIO those of get_sld_file."),
         {output_by_extension(
              "(extension: str = '.sld', *, as_file: bool = False, **kwargs: Any) -> Union[BytesIO, File]",
              {".sld", ".slo", ".error.log", ".err"}),
          sld}},
        {"mock_DSheetPilingAnalysis", "DSheetPilingAnalysis", "_mock_DSheetPilingAnalysis",
         analysis_doc("DSheetPilingAnalysis", by_extension("DSheetPilingAnalysis"),
                      example("mock_DSheetPilingAnalysis", kExtensionFiles, "get_output_file('.ext', as_file=True)",
                              "result.ext")),
         {output_by_extension(
             "(extension: str = '.shd', *, as_file: bool = False, **kwargs: Any) -> Union[BytesIO, File]",
             {".shd", ".shl", ".shs", ".sho", ".error.log", ".err"})}},
        {"mock_DStabilityAnalysis", "DStabilityAnalysis", "_mock_DStabilityAnalysis",
         analysis_doc("DStabilityAnalysis", by_extension("DStabilityAnalysis"),
                      example("mock_DStabilityAnalysis", "get_output_file={'.stix': File.from_path('dike.stix')}"),
                      "one empty File, the same at every call", ""),
         {stix}},
        {"mock_DGeoStabilityAnalysis", "DGeoStabilityAnalysis", "_mock_DGeoStabilityAnalysis",
         analysis_doc("DGeoStabilityAnalysis", by_extension("DGeoStabilityAnalysis"),
                      example("mock_DGeoStabilityAnalysis", "get_output_file={'.sto': File.from_path('dike.sto')}",
                              "get_output_file('.sto', as_file=True)", "dike.sto")),
         {output_by_extension(
             "(extension: str = '.sto', *, as_file: bool = False, **kwargs: Any) -> Union[BytesIO, File]",
             {".sto", ".error.log", ".err"})}},
        {"mock_ZEzevuzaduduAnalysis", "ZEzevuzaduduAnalysis", "_mock_ZEzevuzaduduAnalysis",
         analysis_doc("ZEzevuzaduduAnalysis", by_extension("ZEzevuzaduduAnalysis"),
                      example("mock_ZEzevuzaduduAnalysis", "get_output_file={'.fod': File.from_path('piles.fod')}",
                              "get_output_file('.fod', as_file=True)", "piles.fod")),
         {output_by_extension(
             "(extension: str = '.fod', *, as_file: bool = False, **kwargs: Any) -> Union[BytesIO, File]",
             {".fod", ".fos", ".error.log", ".err"})}},
        {"mock_GRLWeapAnalysis", "GRLWeapAnalysis", "_mock_GRLWeapAnalysis",
         analysis_doc("GRLWeapAnalysis", ":param get_output_file: Return value of GRLWeapAnalysis.get_output_file.",
                      example("mock_GRLWeapAnalysis", "get_output_file=File.from_path('drive.gwo')",
                              "get_output_file(as_file=True)", "drive.gwo")),
         {file_getter("get_output_file", "mocked_get_output_file")}},
        {"mock_IdeaRcsAnalysis", "IdeaRcsAnalysis", "_mock_IdeaRcsAnalysis",
         analysis_doc("IdeaRcsAnalysis",
                      ":param get_output_file: Return value of IdeaRcsAnalysis.get_output_file.\n"
                      ":param get_idea_rcs_file: Return value of IdeaRcsAnalysis.get_idea_rcs_file.",
                      example("mock_IdeaRcsAnalysis",
                              "get_output_file=File.from_path('result.xml'), "
                              "get_idea_rcs_file=File.from_path('model.ideaRcs')",
                              "get_output_file(as_file=True)", "result.xml")),
         {file_getter("get_output_file", "mocked_get_output_file"),
          file_getter("get_idea_rcs_file", "mocked_get_idea_rcs_file")}},
        {"_mock_GenericTypeAnalysis", "GenericAnalysis", nullptr,
         "Builds the decorator of a generic-type analysis mock for the installer `mock_func`.",
         {output_by_name("(filename: str, *, as_file: bool = False, **kwargs: Any) -> Union[BytesIO, File]",
                         kFilesByKey, 1, Single::FileOrBytes, Fallback::NewFileOrStream)}},
        {"_mock_PythonTypeAnalysis", "PythonAnalysis", nullptr,
         "Builds the decorator of a script analysis mock for the installer `mock_func`.",
         {output_by_name("(filename: str, **kwargs: Any) -> Union[BytesIO, File]",
                         "Dict[str, Union[Sequence[File], File]]", -1, Single::File, Fallback::NewFile)}},
        {"mock_AxisVMAnalysis", "AxisVMAnalysis", "_mock_AxisVMAnalysis",
         analysis_doc("AxisVMAnalysis",
                      ":param get_model_file: Return value of AxisVMAnalysis.get_model_file.\n"
                      ":param get_result_file: Return value of AxisVMAnalysis.get_result_file.\n"
                      ":param get_results: Return value of AxisVMAnalysis.get_results.",
                      example("mock_AxisVMAnalysis",
                              "get_model_file=File.from_path('model.axs'), get_results={'displacement': 0.01}",
                              "get_model_file(as_file=True)", "model.axs"),
                      "an empty File (as_file=True) or BytesIO, new at every call, and for the results one "
                      "empty dict"),
         {file_getter("get_model_file", "mocked_get_model_file"),
          file_getter("get_result_file", "mocked_get_result_file"),
          bare_getter("get_results", "mocked_get_results", "() -> dict", kResults, Single::Dict,
                      Fallback::SameDict)}},
        {"mock_Excel", "Excel", "_mock_Excel",
         doc("Decorator factory that answers the results of Excel while the decorated test runs: no platform, "
             "worker or token is needed, and execute() sends nothing.",
             "None for every cell and one empty File for the filled template", "",
             ":param get_named_cell_result: Return values of Excel.get_named_cell_result, by cell name.\n"
             ":param get_direct_cell_result: Return values of Excel.get_direct_cell_result, by (sheet name, "
             "column, row).\n"
             ":param get_filled_template: Return value of Excel.get_filled_template.",
             example("mock_Excel",
                     "get_filled_template=File.from_path('filled.xlsx'), "
                     "get_named_cell_result={'cell name': 5.5}, "
                     "get_direct_cell_result={('Sheet1', 'A', 5): 'text'}")),
         {cells("get_named_cell_result", "mocked_named_cell_result", "(name: str) -> CellValue",
                "Dict[str, Union[Sequence[CellValue], CellValue]]", 1),
          cells("get_direct_cell_result", "mocked_direct_cell_result",
                "(sheet_name: str, column: str, row: int) -> CellValue",
                "Dict[Tuple[str, str, int], Union[Sequence[CellValue], CellValue]]", 3),
          bare_getter("get_filled_template", "mocked_get_filled_template", "() -> File", kOnlyFile, Single::File,
                      Fallback::SameFile)}},
        {"mock_RobotAnalysis", "RobotAnalysis", "_mock_RobotAnalysis",
         analysis_doc("RobotAnalysis",
                      ":param get_model_file: Return value of RobotAnalysis.get_model_file.\n"
                      ":param get_results: Return value of RobotAnalysis.get_results.",
                      example("mock_RobotAnalysis",
                              "get_model_file=File.from_path('model.rtd'), get_results={'bar_forces': {}}"),
                      "one empty File for the model and one empty dict for the results, the same at every call",
                      ""),
         {bare_getter("get_model_file", "mocked_get_model_file", "() -> File", kOnlyFile, Single::File,
                      Fallback::SameFile),
          bare_getter("get_results", "mocked_get_results", "() -> dict", kResults, Single::Dict,
                      Fallback::SameDict)}},
        {"mock_RFEMAnalysis", "RFEMAnalysis", "_mock_RFEMAnalysis",
         analysis_doc("RFEMAnalysis",
                      ":param get_model: Return value of RFEMAnalysis.get_model.\n"
                      ":param get_result: Return value of RFEMAnalysis.get_result, by load case number.",
                      example("mock_RFEMAnalysis",
                              "get_model=File.from_path('model.rf5'), "
                              "get_result={3: File.from_path('lc3.json'), 5: File.from_path('lc5.json')}",
                              "get_result(3, as_file=True)", "lc3.json")),
         {rfem_model(), rfem_result()}},
    };
  }();
  return mocks;
}

// The mocks of a family of analyses: thin factories that hand their installer
// to the family's builder, which does all the work.
struct FamilyMock {
  // Also yields the installer's name, by a leading underscore: mock_MatlabAnalysis hands over
  // _mock_MatlabAnalysis. A new entry needs a module attribute of that name.
  const char* factory;
  // Used in the docstring only; it has no part in choosing the installer or the builder.
  const char* analysis;
  // Must equal the `factory` of a builder row in table(), or builder_getter throws.
  const char* builder;
};

// Entries with the same builder share its signature type, fallback and as_file rule. A family
// member that needs different ones needs another builder row.
constexpr FamilyMock kFamilyMocks[] = {
    {"mock_GenericAnalysis", "GenericAnalysis", "_mock_GenericTypeAnalysis"},
    {"mock_MatlabAnalysis", "MatlabAnalysis", "_mock_GenericTypeAnalysis"},
    {"mock_DynamoAnalysis", "DynamoAnalysis", "_mock_GenericTypeAnalysis"},
    {"mock_PythonAnalysis", "PythonAnalysis", "_mock_PythonTypeAnalysis"},
    {"mock_ETABSAnalysis", "ETABSAnalysis", "_mock_PythonTypeAnalysis"},
    {"mock_PlaxisAnalysis", "PlaxisAnalysis", "_mock_PythonTypeAnalysis"},
    {"mock_RevitAnalysis", "RevitAnalysis", "_mock_PythonTypeAnalysis"},
    {"mock_SAP2000Analysis", "SAP2000Analysis", "_mock_PythonTypeAnalysis"},
    {"mock_TeklaAnalysis", "TeklaAnalysis", "_mock_PythonTypeAnalysis"},
};

// The one getter of a family's builder row: its declared parameter and fallback serve the family's factories.
const Getter& builder_getter(const char* builder) {
  // front() relies on a builder row having at least one getter; further getters would not show up
  // in the family factories, which take get_output_file alone.
  for (const ResultMock& row : table())
    if (std::string(row.factory) == builder) return row.getters.front();
  // Reached while the module is being defined, so a misspelt builder name shows at once and not
  // first in a test that uses the mock.
  throw std::logic_error(std::string("no builder row ") + builder);
}

// Defines one thin factory. Signature and docstring are derived from the builder's getter, so a
// change to the builder row carries over to the whole family.
void define_family_mock(const kit::Module& module, const FamilyMock& mock) {
  const Getter& getter = builder_getter(mock.builder);
  std::string signature = std::string("(get_output_file: ") + getter.parameter + " = None) -> Callable";
  std::string parameters = std::string(":param get_output_file: Return value of ") + mock.analysis +
                           ".get_output_file, by file name; a name that is not given answers empty output.";
  std::string installer = std::string("_") + mock.factory;
  // True for the generic builder (as_file_at 1), false for the script builder (-1). The docstring
  // of the latter then leaves out the as_file sentence and the example call.
  bool checks_as_file = getter.as_file_at >= 0;
  module.def(
      mock.factory, signature.c_str(),
      [builder = mock.builder, installer](const kit::Args& args) {
        // Both names are looked up when the factory is called, not when it is defined, so the
        // installers need not exist yet at definition. The installer goes first as the builder's
        // `mock_func`; an argument the test left out arrives as None, meaning nothing prepared.
        return name(builder)(name(installer.c_str()), py::arg("get_output_file") = args[0]);
      },
      analysis_doc(mock.analysis, parameters,
                   example(mock.factory, "get_output_file={'result.json': File.from_path('result.json')}",
                           checks_as_file ? "get_output_file('result.json', as_file=True)" : nullptr,
                           "result.json"),
                   getter.fallback == Fallback::NewFile ? "an empty File, new at every call" : kNewFileOrBytes,
                   checks_as_file ? kFileOrBytes : "")
          .c_str());
}

}  // namespace

// Finds the public name by identity, not by equality. For "_mock_GenericTypeAnalysis" and the
// module's _mock_MatlabAnalysis the first entry does not match and the second returns
// "mock_MatlabAnalysis". The builder is compared first, so installers of the other family are not
// looked up.
const char* result_doubles::factory_handing(const char* builder, py::handle installer) {
  for (const FamilyMock& mock : kFamilyMocks)
    if (std::string(mock.builder) == builder && installer.is(name(("_" + std::string(mock.factory)).c_str())))
      return mock.factory;
  // An installer from outside the table, such as a test's own function, ends here. The caller's
  // own pointer comes back, so it lives as long as the caller's text, unlike the literals returned
  // above.
  return builder;
}

void define_result_mocks(const kit::Module& module) {
  // The name that the signatures of the Excel cell getters use. Indexing with a tuple is what
  // Python does for Union[str, int, float, bool]; the types are taken from throwaway instances.
  module.add("CellValue", py::module_::import("typing").attr("Union")[py::make_tuple(
                              py::type::of(py::str()), py::type::of(py::int_()), py::type::of(py::float_()),
                              py::type::of(py::bool_()))]);
  // Defines the builders along with the public factories. The family factories below read the
  // builder rows from table() right away, but look up the builder functions themselves only when
  // called.
  for (const ResultMock& mock : table()) result_doubles::define(module, mock);
  for (const FamilyMock& mock : kFamilyMocks) define_family_mock(module, mock);
}

}  // namespace hadrel::testing
