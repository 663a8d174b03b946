// The installers of the result mocks: while a test runs, the analysis's result
// getters answer from the mock and its execute() sends nothing, so app code
// that runs an analysis needs no platform, worker or token.
#include "hadrel/_testing/patching.hpp"

namespace hadrel::_testing {
namespace {

// Defines, for each analysis class in a table, an installer that answers its result getters from
// the test's replacements and turns execute() into a call that does nothing. The table rows go
// through define_method_installer, with offline_execute adding the execute() patch on each run.
// The ETABS connection is handled apart: its installer takes a single `results` value, and
// answer_etabs_call picks the reply to each call from it. define_result_installers registers both
// kinds, and the rows must stay alive as long as the installers, which refer to them.
struct ResultInstaller {
  const char* name;
  kit::ModuleName analysis;
  // The order here is the order in which the installer takes its replacements: for
  // _mock_DSettlementAnalysis, mocked_get_output_file comes fourth, after func, args and kwargs,
  // and mocked_get_sld_file fifth.
  std::vector<const char*> getters;
};

// A new row is enough to define another installer. A getter named here must exist on the class,
// since patch.object raises AttributeError for an attribute it cannot find.
const ResultInstaller kResultInstallers[] = {
    {"_mock_DSettlementAnalysis", kit::ModuleName("hadrel.external.dsettlement", "DSettlementAnalysis"),
     {"get_output_file", "get_sld_file"}},
    {"_mock_DSheetPilingAnalysis", kit::ModuleName("hadrel.external.dsheetpiling", "DSheetPilingAnalysis"),
     {"get_output_file"}},
    {"_mock_DStabilityAnalysis", kit::ModuleName("hadrel.external.dstability", "DStabilityAnalysis"),
     {"get_output_file"}},
    {"_mock_DGeoStabilityAnalysis", kit::ModuleName("hadrel.external.dgeostability", "DGeoStabilityAnalysis"),
     {"get_output_file"}},
    {"_mock_ZEzevuzaduduAnalysis", kit::ModuleName("hadrel.external.zezevuzadudu", "ZEzevuzaduduAnalysis"),
     {"get_output_file"}},
    {"_mock_GRLWeapAnalysis", kit::ModuleName("hadrel.external.grlweap", "GRLWeapAnalysis"), {"get_output_file"}},
    {"_mock_SciaAnalysis", kit::ModuleName("hadrel.external.scia.scia", "SciaAnalysis"),
     {"get_engineering_report", "get_updated_esa_model", "get_xml_output_file"}},
    {"_mock_IdeaRcsAnalysis", kit::ModuleName("hadrel.external.idea_rcs.idea_rcs", "IdeaRcsAnalysis"),
     {"get_output_file", "get_idea_rcs_file"}},
    {"_mock_GenericAnalysis", kit::ModuleName("hadrel.external.generic", "GenericAnalysis"), {"get_output_file"}},
    {"_mock_MatlabAnalysis", kit::ModuleName("hadrel.external.matlab", "MatlabAnalysis"), {"get_output_file"}},
    {"_mock_DynamoAnalysis", kit::ModuleName("hadrel.external.dynamo", "DynamoAnalysis"), {"get_output_file"}},
    {"_mock_PythonAnalysis", kit::ModuleName("hadrel.external.python", "PythonAnalysis"), {"get_output_file"}},
    {"_mock_ETABSAnalysis", kit::ModuleName("hadrel.external.etabs.etabs", "ETABSAnalysis"), {"get_output_file"}},
    {"_mock_PlaxisAnalysis", kit::ModuleName("hadrel.external.plaxis", "PlaxisAnalysis"), {"get_output_file"}},
    {"_mock_RevitAnalysis", kit::ModuleName("hadrel.external.revit", "RevitAnalysis"), {"get_output_file"}},
    {"_mock_SAP2000Analysis", kit::ModuleName("hadrel.external.sap2000", "SAP2000Analysis"), {"get_output_file"}},
    {"_mock_TeklaAnalysis", kit::ModuleName("hadrel.external.tekla", "TeklaAnalysis"), {"get_output_file"}},
    {"_mock_AxisVMAnalysis", kit::ModuleName("hadrel.external.axisvm", "AxisVMAnalysis"),
     {"get_model_file", "get_result_file", "get_results"}},
    {"_mock_Excel", kit::ModuleName("hadrel.external.excel", "Excel"),
     {"get_named_cell_result", "get_direct_cell_result", "get_filled_template"}},
    {"_mock_RobotAnalysis", kit::ModuleName("hadrel.external.robot", "RobotAnalysis"),
     {"get_model_file", "get_results"}},
    {"_mock_RFEMAnalysis", kit::ModuleName("hadrel.external.rfem", "RFEMAnalysis"), {"get_model", "get_result"}},
};

// This is a different class from the ETABSAnalysis of the table, in the same module. It has no row
// there because its replacements are built below rather than passed in one by one.
const kit::ModuleName kEtabsConnection("hadrel.external.etabs.etabs", "ETABSConnection");

// execute() of the mocked analysis: it neither checks a token nor sends a job.
RunPatches offline_execute(const kit::Module& module, const ResultInstaller& installer) {
  // The returned function runs long after this call, so it copies `module`; `installer` may be
  // held by reference only because it is a row of the static table.
  return [module, &installer]() {
    // The function is made anew for each run and takes whatever arguments the app passes to
    // execute(). Its qualified name carries the installer's, such as _mock_Excel.<locals>.execute.
    py::object execute = module.function("execute", (std::string(installer.name) + ".<locals>.execute").c_str(),
                                         "(*args, **kwargs) -> None", [](const kit::Args&) { return py::object(); });
    return std::vector<Patch>{method_patch(installer.analysis.get(), "execute", execute)};
  };
}

// A call on the mocked ETABS connection: the result list of its path, shaped
// as the live connection shapes replies (the status code alone when there are
// no out-values).
py::object answer_etabs_call(py::handle results, py::handle path, py::handle call_args) {
  py::object answer;
  // A callable is tried first and gets the path with the call's arguments as a list, so a test can
  // compute replies. Otherwise `results` is looked up by path; None is ruled out before that, as
  // it has no membership test.
  if (PyCallable_Check(results.ptr()))
    answer = results(path, py::list(py::reinterpret_borrow<py::object>(call_args)));
  else if (!results.is_none() && results.contains(path))
    answer = results[path];
  else
    answer = py::make_tuple(0);  // a call that nobody prepared succeeds
  // The answer must be iterable: (0,) is fine, while a bare 0 raises TypeError here.
  py::list reply(answer);
  // (0,) becomes [0] and is returned as 0, whereas (0, 5.2) is returned as the list [0, 5.2]. An
  // empty answer stays an empty list.
  if (reply.size() == 1) return reply[0];
  return std::move(reply);
}

void define_etabs_connection_installer(const kit::Module& module) {
  module.def("_mock_ETABSConnection", "(func, args, kwargs, results, /)", [module](const kit::Args& args) {
    auto [func, positional, keywords, results] = args.take<4>();
    py::object connection = kEtabsConnection.get();
    // An owning reference, because the _dispatch_call replacement below keeps it for as long as
    // that function object lives.
    py::object results_ = py::reinterpret_borrow<py::object>(results);
    // `local` may refer to `module` because it is used only during this call; it gives each
    // replacement its qualified name.
    auto local = [&module](const char* name, const char* signature, kit::Body body) {
      return module.function(name, (std::string("_mock_ETABSConnection.<locals>.") + name).c_str(), signature,
                             std::move(body));
    };
    // These replacements are bound as methods and so receive the connection first: in
    // _dispatch_call, call[0] is self, call[1] the path and call[2] the arguments. Only these
    // three attributes change; the rest of the class runs as it is.
    std::vector<Patch> patches{
        name_patch(connection, "_dispatch_call",
                   local("_dispatch_call", "(self, path: str, args: tuple)",
                         [results_](const kit::Args& call) { return answer_etabs_call(results_, call[1], call[2]); })),
        name_patch(connection, "open",
                   local("open", "(self) -> str", [](const kit::Args&) { return py::str("mocked-session"); })),
        name_patch(connection, "close",
                   local("close", "(self) -> None", [](const kit::Args&) { return py::object(); }))};
    return run_patched(func, positional, keywords, patches);
  });
}

}  // namespace

void define_result_installers(const kit::Module& module) {
  // The loop variable must be a reference: both calls below keep the address of the row, or of its
  // `analysis`, and a copy would be gone after each pass.
  for (const ResultInstaller& installer : kResultInstallers)
    define_method_installer(module, installer.name, installer.analysis, installer.getters,
                            offline_execute(module, installer));
  define_etabs_connection_installer(module);
}

}  // namespace hadrel::_testing
