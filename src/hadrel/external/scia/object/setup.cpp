// The model-wide settings that every model carries once: project data, mesh
// and solver settings. Apps make them themselves; they have no number of their
// own, so each is the object 1 with an empty name.
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// (self, neglect_shear_force_deformation, bending_theory, solver_type, ...)
void check_solver_setup(const kit::Args& args) {
  // A setting that was not given arrives as None, which is falsy and passes. Anything truthy must
  // equal one of the two strings exactly, so "Mindlin" with a capital is refused.
  auto one_of = [](py::handle value, const char* first, const char* second) {
    return !kit::truthy(value) || value.equal(py::str(first)) || value.equal(py::str(second));
  };
  // Positions count self as 0 and follow the signature, although callers pass these settings by
  // keyword: neglect_shear_force_deformation is 1, bending_theory 2 and solver_type 3. Reordering
  // the signature would shift these checks.
  if (!one_of(args[2], "mindlin", "kirchhoff"))
    kit::raise(PyExc_ValueError, "'bending_theory' should be one of 'mindlin' | 'kirchhoff'");
  if (!one_of(args[3], "direct", "iterative"))
    kit::raise(PyExc_ValueError, "'solver_type' should be one of 'direct' | 'iterative'");
}

// One settings class: its constructor, the keys its writer uses and its documentation.
struct SetupRow {
  const char* name;
  kit::Init init;
  std::vector<kit::Key> keys;
  const char* doc;
};

// The project's own name is kept and written as `name_`, since `name` belongs to the base object
// and is filled with an empty string. Project and solver settings are skipped when None, so
// ProjectData() writes no keys, but a solver flag of False is written. Mesh settings have no such
// condition: MeshSetup() writes division_2d_1d 50, average_2d 1.0 and average_1d 1.0.
const SetupRow kSetupRows[] = {
    {"ProjectData",
     {"(self, *, name: str = None, part: str = None, description: str = None, author: str = None, "
      "date: str = None)",
      {{"name", kit::Keep::Public, "name_"}},
      kit::Keep::Public},
     {{"name_", "name_", kit::When::NotNone},
      {"part", kit::When::NotNone},
      {"description", kit::When::NotNone},
      {"author", kit::When::NotNone},
      {"date", kit::When::NotNone}},
     "Basic project data. A setting left at None keeps the value of the .esa model."},
    {"MeshSetup",
     {"(self, *, average_1d: float = 1.0, average_2d: float = 1.0, division_2d_1d: int = 50)", {},
      kit::Keep::Public},
     {{"division_2d_1d"}, {"average_2d"}, {"average_1d"}},
     "Mesh settings: the average sizes of 1D and 2D elements [m] and the division for the 2D-1D upgrade."},
    {"SolverSetup",
     {"(self, *, neglect_shear_force_deformation: bool = None, bending_theory: str = None, "
      "solver_type: str = None, number_of_sections: float = None, reinforcement_coefficient: float = None)",
      {}, kit::Keep::Public, check_solver_setup},
     {{"neglect_shear_force_deformation", kit::When::NotNone},
      {"bending_theory", kit::When::NotNone},
      {"solver_type", kit::When::NotNone},
      {"number_of_sections", kit::When::NotNone},
      {"reinforcement_coefficient", kit::When::NotNone}},
     "Solver settings. A setting left at None keeps the value of the .esa model; `bending_theory` is "
     "'mindlin' or 'kirchhoff', `solver_type` 'direct' or 'iterative'."},
};

}  // namespace

void define_setup(const kit::Module& module) {
  // The constructors in all rows keep their arguments publicly, and the keys are read with the
  // same Keep::Public. A row that kept an argument privately would need a key naming its
  // attribute. The number and name for the base are supplied here because no signature has an
  // object_id, and a project's name is not the object's name.
  for (const SetupRow& row : kSetupRows)
    scia_class(module, row.name)
        .doc(row.doc)
        .init("SciaObject", row.init, {{"object_id", py::int_(1)}, {"name", py::str("")}})
        .writer("_serialize_properties", "(self) -> dict", kit::Keys(row.keys, kit::Keep::Public))
        .build();
}

}  // namespace hadrel::external::scia::object
