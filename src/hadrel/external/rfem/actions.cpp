// The actions that an RFEM run performs on the model one after another. Each
// carries the id by which the worker knows its operation and builds its
// configuration afresh from its fields on every read, so that a field changed
// after construction reaches the next run. The spellings of the configuration
// keys differ between actions: they are what the worker reads.
#include <utility>
#include <vector>

#include "hadrel/external/rfem/rfem.hpp"

namespace hadrel::external::rfem {
namespace {

py::object loading_type_value(py::handle action) { return action.attr("loading_type").attr("value"); }

py::dict energy_optimization_config(py::handle self) {
  return kit::dict({{"goal", self.attr("goal")},
                    {"accuracy", self.attr("accuracy")},
                    {"loads", self.attr("load_cases")},
                    {"loadingType", loading_type_value(self)}});
}

// The pairs are walked twice, as the worker's two lists are: the copy-from
// numbers, then the copy-to numbers; each pair unpacks into exactly two.
py::dict copy_nodal_load_config(py::handle self) {
  py::dict config = kit::dict({{"Factor", self.attr("factor")}});
  py::object pairs = self.attr("copy_from_to");
  auto column = [&](bool second) {
    py::list numbers;
    for (py::handle pair : pairs) {
      auto [copy_from, copy_to] = kit::unpack_pair(pair);
      numbers.append(second ? copy_to : copy_from);
    }
    return numbers;
  };
  config["SlsLoads"] = column(false);
  config["UlsLoads"] = column(true);
  config["loadingType"] = loading_type_value(self);
  return config;
}

py::dict write_results_config(py::handle self) {
  py::dict config = kit::dict({{"FilenamePrefix", py::str("summary")}, {"LoadingType", loading_type_value(self)}});
  py::object load_cases = self.attr("load_cases");
  // No list, or an empty one, means every load case or combination.
  if (kit::truthy(load_cases)) config["Loads"] = load_cases;
  return config;
}

// A concrete action: its initializer calls the base's with `id` and then
// stores its parameters, each under its own name, in the order of `fields`
// (positions in the signature, `self` being 0).
struct ActionClass {
  const char* name;
  int id;
  const char* doc;
  const char* signature;
  std::vector<std::pair<const char*, std::size_t>> fields;
  py::dict (*config)(py::handle self);
};

void define_action(const kit::Module& module, ActionClass action) {
  const char* class_name = action.name;
  int id = action.id;
  auto fields = action.fields;
  auto config = action.config;
  kit::ClassBuilder(module, class_name)
      .base(name("RFEMAction"))
      .doc(action.doc)
      .method("__init__", action.signature,
              [class_name, id, fields](const kit::Args& args) {
                kit::super(name(class_name), args[0]).attr("__init__")(id);
                for (const auto& [field, position] : fields) args[0].attr(field) = args[position];
                return py::object();
              })
      .property(
          "_config", [config](const kit::Args& args) -> py::object { return config(args[0]); }, nullptr, nullptr,
          "(self) -> dict")
      .build();
}

}  // namespace

void define_actions(const kit::Module& module) {
  kit::make_enum(module, "LoadingType", kit::EnumKind::Plain,
                 {{"LOAD_CASE", py::int_(1)}, {"LOAD_COMBINATION", py::int_(2)}},
                 "How the numbers of an action's load cases are read: as load cases or as load combinations.");

  kit::ClassBuilder(module, "RFEMAction")
      .abc()
      .doc("Abstract base class of all RFEM action objects.")
      .method("__init__", "(self, id_: int)",
              [](const kit::Args& args) {
                args[0].attr("_id") = args[1];
                return py::object();
              })
      .property(
          "_config", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); }, nullptr,
          "The action's configuration, a JSON-ready mapping; every action supplies its own.", "(self) -> dict")
      .build();

  define_action(module,
                {"EnergyOptimizationAction", 0,
                 "Sizes the first nodal load of each listed load case or combination (None: all) so that the "
                 "energy at its node approximately equals `goal` (Nm); each iteration is a run of RFEM, and it "
                 "ends when the change of displacement of the node falls below `accuracy` (m).\n\n"
                 "Example::\n\n"
                 "    EnergyOptimizationAction([1, 2], goal=10000, accuracy=0.1)\n",
                 "(self, load_cases: Optional[List[int]], loading_type: LoadingType = LoadingType.LOAD_CASE, *, "
                 "goal: float, accuracy: float)",
                 {{"load_cases", 1}, {"loading_type", 2}, {"goal", 3}, {"accuracy", 4}},
                 energy_optimization_config});
  define_action(module,
                {"CopyNodalLoadAction", 5,
                 "Copies the first nodal load of one load case or combination into another, times `factor`, "
                 "for each (copy-from, copy-to) pair of `copy_from_to`; both must already hold a nodal load.\n\n"
                 "Example::\n\n"
                 "    CopyNodalLoadAction([(1, 7), (2, 8), (3, 9)], factor=1.5)\n",
                 "(self, copy_from_to: List[Tuple[int, int]], loading_type: LoadingType = LoadingType.LOAD_CASE, "
                 "*, factor: float = 1.0)",
                 {{"factor", 3}, {"copy_from_to", 1}, {"loading_type", 2}},
                 copy_nodal_load_config});
  define_action(module,
                {"WriteResultsAction", 4,
                 "Writes the nodal deformations and member internal forces of the model as it stands, one "
                 "summary per listed load case or combination (None or empty: all); RFEMAnalysis.get_result "
                 "reads them.\n\n"
                 "Example::\n\n"
                 "    WriteResultsAction([1, 2], LoadingType.LOAD_COMBINATION)\n",
                 "(self, load_cases: Optional[List[int]] = None, loading_type: LoadingType = LoadingType.LOAD_CASE)",
                 {{"load_cases", 1}, {"loading_type", 2}},
                 write_results_config});
}

}  // namespace hadrel::external::rfem
