// Concrete and reinforcing steel, with the thermal states every material holds
// and the optional strength-dependent parameters of concrete. The model's
// factories fill them in SI units; the classes convert and check nothing.
#include <iterator>
#include <vector>

#include "hadrel/external/idea_rcs/objects/objects.hpp"

namespace hadrel::external::idea_rcs::objects {
namespace {

// A piece of a Python signature, joined to its neighbours as adjacent string literals. It has no
// comma at either end, so a user puts "(self, " before it and either ")" or ", " with more
// parameters after it. The names must match kMaterialParameters one for one: a parameter added to
// only one of the two would be accepted but not handed to the base, or handed on without being
// accepted.
#define HADREL_IDEA_MATERIAL_PARAMETERS                                                                \
  "id_: int, name: str, e_modulus: float, g_modulus: float, poisson: float, unit_mass: float, "      \
  "specific_heat: float, thermal_expansion: float, thermal_conductivity: float, is_default: bool, " \
  "order_in_code: int, thermal_state: ThermalState"

// Serves both as the list of arguments passed to the base and as the source of the record's keys,
// so its order is also the key order. The id_ must stay first, because material_keys skips entry 0
// and writes the key id in its place.
const char* const kMaterialParameters[] = {"id_",           "name",          "e_modulus",
                                           "g_modulus",     "poisson",       "unit_mass",
                                           "specific_heat", "thermal_expansion", "thermal_conductivity",
                                           "is_default",    "order_in_code", "thermal_state"};

// The parameters a material hands to its base: the twelve of every material, then `extra`.
std::vector<kit::Kept> material_to_base(std::vector<kit::Kept> extra = {}) {
  // With no extra entries the result has twelve rules, as for MatConcreteEc2. MatReinforcementEc2
  // adds three and gets fifteen: bar_surface also goes up, to MatReinforcement, while class_ and
  // type_ stay in the object as _class and _type, the names that fit its keys class and type.
  std::vector<kit::Kept> kept;
  for (const char* parameter : kMaterialParameters) kept.push_back({parameter, kit::Keep::Base});
  kept.insert(kept.end(), extra.begin(), extra.end());
  return kept;
}

// The record of every material: the number, then the other parameters' keys.
std::vector<kit::Key> material_keys() {
  // Starting at 1 leaves out id_, whose trailing underscore belongs to the Python parameter and
  // not to the record. The result is id plus eleven names, twelve keys in all.
  std::vector<kit::Key> keys{kit::Key("id")};
  for (std::size_t i = 1; i < std::size(kMaterialParameters); ++i) keys.emplace_back(kMaterialParameters[i]);
  return keys;
}

// Must stand above kMaterials, which copies it while being initialised. Such constants are
// initialised in their order within the file, so below the table it would be read before it was
// constructed.
const std::vector<kit::Key> kMaterialKeys = material_keys();

// Each class follows the one it names as its base, and the rows are built in this order. The
// shared values travel up the chain: MatConcreteEc2 hands twelve to MatConcrete, which hands them
// to _Material, where all but id_ are kept. MatConcrete has no _serialize of its own and so
// inherits that of _Material, while the Ec2 classes restate the shared keys before their own. The
// key dep_params carries no condition, unlike the optional numbers in member data.
const kit::Record kMaterials[] = {
    {"_Material",
     "_OpenElementId",
     abstract_constructor("(self, " HADREL_IDEA_MATERIAL_PARAMETERS ")", {{"id_", kit::Keep::Base}}),
     {},
     {"_serialize", "(self) -> dict", kMaterialKeys},
     " Abstract base class of all materials. "},
    {"MatReinforcement",
     "_Material",
     abstract_constructor("(self, " HADREL_IDEA_MATERIAL_PARAMETERS ", bar_surface: BarSurface)",
                          material_to_base()),
     {},
     {"_serialize", "(self) -> dict", extended(kMaterialKeys, {{"bar_surface"}})},
     " Abstract base class of all material reinforcements. "},
    {"MatReinforcementEc2",
     "MatReinforcement",
     {"(self, " HADREL_IDEA_MATERIAL_PARAMETERS
      ", bar_surface: BarSurface, fyk: float, ftk_by_fyk: float, epsuk: float, ftk: float, class_: ReinfClass, "
      "type_: ReinfType, fabrication: ReinfFabrication, diagram_type: ReinfDiagramType)",
      material_to_base({{"bar_surface", kit::Keep::Base},
                        {"class_", kit::Keep::Private, "_class"},
                        {"type_", kit::Keep::Private, "_type"}}),
      kit::Keep::Private,
      nullptr,
      HADREL_IDEA_CREATED_BY("~.idea_rcs.OpenModel.create_matreinforcement_ec2")},
     {},
     {"_serialize", "(self) -> dict",
      extended(kMaterialKeys, {{"bar_surface"}, {"fyk"}, {"ftk_by_fyk"}, {"epsuk"}, {"ftk"}, {"class"}, {"type"},
                               {"fabrication"}, {"diagram_type"}})}},
    // The common type of concrete materials: no fields or keys of its own.
    {"MatConcrete",
     "_Material",
     abstract_constructor("(self, " HADREL_IDEA_MATERIAL_PARAMETERS ")", material_to_base()),
     {},
     {},
     " Abstract base class of all concrete materials. "},
    {"MatConcreteEc2",
     "MatConcrete",
     {"(self, " HADREL_IDEA_MATERIAL_PARAMETERS
      ", fck: float, stone_diameter: float, cement_class: ConcCementClass, aggregate_type: ConcAggregateType, "
      "diagram_type: ConcDiagramType, silica_fume: bool, plain_concrete_diagram: bool, "
      "dep_params: ConcDependentParams = None)",
      material_to_base(),
      kit::Keep::Private,
      nullptr,
      HADREL_IDEA_CREATED_BY("~.idea_rcs.OpenModel.create_matconcrete_ec2")},
     {},
     {"_serialize", "(self) -> dict",
      extended(kMaterialKeys, {{"fck"}, {"stone_diameter"}, {"cement_class"}, {"aggregate_type"}, {"diagram_type"},
                               {"silica_fume"}, {"plain_concrete_diagram"}, {"dep_params"}})}},
};

// Derives from _OpenObject, so it has no number and is held by value inside a material. Its
// specific_heat is a ThermalStateType, whereas the key of the same name in the material's own
// record is the float property; the two must not be confused.
const kit::Record kThermalState = {
    "ThermalState",
    "_OpenObject",
    {"(self, expansion: ThermalStateType = ThermalStateType.NONE, "
     "conductivity: ThermalStateType = ThermalStateType.NONE, "
     "specific_heat: ThermalStateType = ThermalStateType.NONE, "
     "stress_strain: ThermalStateType = ThermalStateType.NONE, strain: ThermalStateType = ThermalStateType.NONE)"},
    {},
    {"_serialize",
     "(self) -> dict",
     {{"expansion"}, {"conductivity"}, {"specific_heat"}, {"stress_strain"}, {"strain"}}},
};

// Written in the program's own spelling, not the parameters'.
const kit::Record kDependentParams = {
    "ConcDependentParams",
    "_OpenObject",
    {"(self, E_cm: float, eps_c1: float, eps_c2: float, eps_c3: float, eps_cu1: float, eps_cu2: float, "
     "eps_cu3: float, F_ctm: float, F_ctk_0_05: float, F_ctk_0_95: float, n_factor: float, F_cm: float)"},
    {},
    {"_serialize",
     "(self) -> dict",
     {{"Ecm", "_E_cm"},
      {"Epsc1", "_eps_c1"},
      {"Epsc2", "_eps_c2"},
      {"Epsc3", "_eps_c3"},
      {"Epscu1", "_eps_cu1"},
      {"Epscu2", "_eps_cu2"},
      {"Epscu3", "_eps_cu3"},
      {"Fctm", "_F_ctm"},
      {"Fctk_0_05", "_F_ctk_0_05"},
      {"Fctk_0_95", "_F_ctk_0_95"},
      {"NFactor", "_n_factor"},
      {"Fcm", "_F_cm"}}},
};

}  // namespace

// ThermalState and ConcDependentParams come first because the material signatures name them. Their
// base, and that of _Material, come from define_open_objects, which has to run earlier.
void define_materials(const kit::Module& module) {
  kit::record(module, kThermalState).build();
  kit::record(module, kDependentParams).build();
  for (const kit::Record& row : kMaterials) kit::record(module, row).build();
}

}  // namespace hadrel::external::idea_rcs::objects

#undef HADREL_IDEA_MATERIAL_PARAMETERS
