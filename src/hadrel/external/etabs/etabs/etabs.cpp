// hadrel.external.etabs.etabs: ETABS on workers, by script (ETABSAnalysis) or
// live, call by call over a worker session bound to one worker (connect).
// The module also carries the ETABS enumerations under its own name.
#include "hadrel/external/python/script_family.hpp"

namespace hadrel::external::etabs::etabs {
namespace {

// Builds the ETABS module out of imported names, a script analysis, a connection class and the
// function that opens a connection. Loading copies the imported names in first, because the class
// definition after them finds its base in this module's namespace through this helper. A call of
// connect then makes a worker session from the time-out and wraps it in a new connection object.
// The script analysis takes a separate path, handed as one row of settings to the shared script
// family.
py::object etabs_name(const char* attribute) { return kit::module_attribute("hadrel.external.etabs.etabs", attribute); }

// The worker kind named here must stay the same as the literal that connect passes to the session,
// since apps copy it from this text into their configuration.
constexpr const char* kConnectDoc =
    "Connects live to ETABS on a worker (beta). Returns the connection, named `sap` below: entering a "
    "with-block binds a worker and leaving it releases the worker again, also when the block raises. "
    "Each member call on the connection runs on that worker as one job, in the order the app makes "
    "them, so the program's state (such as the open model) carries from call to call. `timeout` is "
    "the time-out of each call in seconds, and bounds the binding of a worker.\n\n"
    "The app needs a worker of kind \"etabsconnect\": list it under `worker_integrations` in the app's "
    "hadrel.config.toml::\n\n"
    "    worker_integrations = [\"etabsconnect\"]\n\n"
    "Example::\n\n"
    "    with connect(timeout=60) as sap:\n"
    "        ret = sap.InitializeNewModel(eUnits.kN_m_C)\n"
    "        ret = sap.File.NewBlank()\n"
    "        name, ret = sap.FrameObj.AddByCoord(0, 0, 0, 6, 0, 0, \"\", \"Default\", \"Beam\", \"Global\")\n"
    "        point_i, point_j, ret = sap.FrameObj.GetPoints(name, \"\", \"\")\n"
    "        ret = sap.File.Save(\"model.edb\")\n\n"
    "A call returns the call's output parameters followed by its return value as one list, or the "
    "return value alone when it has no output parameters. Members are those of the ETABS API "
    "reference; file names given to the program are relative names, not absolute paths. An open and "
    "close of its own is also possible: `sap.open()` returns the session id, `sap.close()` releases "
    "the worker.\n\n"
    ":raises ConnectionError: no worker of kind \"etabsconnect\" is available to this app\n"
    ":raises TimeoutError: no worker was bound, or a call did not end, within `timeout` seconds\n"
    ":raises WorkerSessionError: the worker was lost; connect again\n"
    ":raises LicenseError: no ETABS licence is available on the worker\n"
    ":raises ExecutionError: the call failed on the worker, for example when the worker's ETABS "
    "licence is not activated and the program's start-up runs out of time\n";

// Binds names that the definitions in the module body look up by name, so it has to run before
// them.
void import_names(const kit::Module& module) {
  py::module_ enums = py::module_::import("hadrel.external.etabs.enums");
  // The enumeration module's own `__all__` decides what is copied: a name added there appears here
  // and in this module's `__all__` with no change to this code.
  py::object enum_names = enums.attr("__all__");
  // The attribute is bound to the same object, not to a copy, so a value taken from either module
  // compares equal to the other.
  for (py::handle enum_name : enum_names) module.module().attr(enum_name) = enums.attr(enum_name);
  module.add("_enum_names", enum_names);
  module.import_from("hadrel.external._csi", {"_CSIConnection"});
  module.import_from("hadrel.external._worker", {"_WorkerSession"});
  module.import_from("hadrel.external.python", {"PythonAnalysis"});
  // A new list, so that the appends below leave the `__all__` of the enumeration module as it was.
  py::list all = py::list(py::make_tuple("ETABSAnalysis", "ETABSConnection", "connect"));
  for (py::handle enum_name : enum_names) all.append(enum_name);
  module.add("__all__", all);
}

}  // namespace
}  // namespace hadrel::external::etabs::etabs

KIT_MODULE(etabs, m) {
  using namespace hadrel::external::etabs::etabs;
  kit::Module module(m);
  m.doc() = "ETABS on workers: script analyses and the live connection.";
  import_names(module);
  hadrel::external::python::script_family::define(
      module, {"ETABSAnalysis", "etabs", "ETABS", "ETABS-python", "run_etabs.py", 1});
  // No member is declared here, so the behaviour of the connection comes from `_CSIConnection`.
  kit::ClassBuilder(module, "ETABSConnection")
      .base(etabs_name("_CSIConnection"))
      .doc("The live connection to ETABS on a worker: the `sap` object that connect() returns. Obtain it "
           "from connect(); do not construct it.")
      .build();
  module.def(
      "connect", "(timeout: int = 60) -> ETABSConnection",
      [](const kit::Args& args) {
        // A module function has no self, so args[0] is the time-out: connect(timeout=5) asks for a
        // session of kind "etabsconnect" with timeout 5.
        py::object session =
            etabs_name("_WorkerSession")(py::arg("worker_kind") = "etabsconnect", py::arg("timeout") = args[0]);
        return etabs_name("ETABSConnection")(session);
      },
      kConnectDoc);
}
