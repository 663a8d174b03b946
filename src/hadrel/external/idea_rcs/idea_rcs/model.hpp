// What the model files share: the defaults of absent arguments, the grade
// tables, and the parameters of the two material factories, which the
// container takes by position and the open model by keyword after the grade
// and the name.
#pragma once

#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

// The given value when it tests true, else fallback(): an absent, empty or
// zero argument takes the default.
template <class Fallback>
py::object given_or(py::handle given, Fallback fallback) {
  if (kit::truthy(given)) return py::reinterpret_borrow<py::object>(given);
  return fallback();
}

// table[grade][key] of one of the grade tables (_MATERIAL_NAMES, _MATERIAL_PROPERTIES),
// with the KeyError of the lookup that fails.
inline py::object grade_entry(const char* table, py::handle grade, const char* key) {
  return name(table)[grade][py::str(key)];
}

// A public model class, not yet built: a container whose constructor takes
// the settings by keyword only and hands them on by position.
inline kit::ClassBuilder public_model(const kit::Module& module, const char* model_class, const char* doc) {
  kit::ClassBuilder builder(module, model_class);
  builder.base(name("_Model"))
      .doc(doc)
      .method("__init__", "(self, *, project_data: ProjectData = None, code_settings: CodeSettings = None)",
              [model_class](const kit::Args& args) {
                kit::super(name(model_class), args[0]).attr("__init__")(args[1], args[2]);
                return py::object();
              });
  return builder;
}

}  // namespace hadrel::external::idea_rcs::idea_rcs

#define HADREL_RCS_CONCRETE_HEAD "(self, base_material: ConcreteMaterial, name: str = None, "
#define HADREL_RCS_CONCRETE_OPTIONS                                                                        \
  "e_modulus: float = 32800, g_modulus: float = 13667, poisson: float = 0.2, unit_mass: float = 2500, "   \
  "specific_heat: float = 0.6, thermal_expansion: float = 1e-05, thermal_conductivity: float = 45, "      \
  "is_default: bool = False, order_in_code: int = 1, thermal_state: ThermalState = None, "                \
  "fck_28: float = None, stone_diameter: float = 0.016, cement_class: ConcCementClass = ConcCementClass.R, " \
  "aggregate_type: ConcAggregateType = ConcAggregateType.QUARTZITE, "                                       \
  "diagram_type: ConcDiagramType = ConcDiagramType.PARABOLIC, silica_fume: bool = False, "                 \
  "plain_concrete_diagram: bool = False, dep_params: ConcDependentParams = None) -> MatConcreteEc2"

#define HADREL_RCS_REINFORCEMENT_HEAD "(self, base_material: ReinforcementMaterial, name: str = None, "
#define HADREL_RCS_REINFORCEMENT_OPTIONS                                                                  \
  "e_modulus: float = 200000, g_modulus: float = 83333, poisson: float = 0.2, unit_mass: float = 7850, " \
  "specific_heat: float = 0.6, thermal_expansion: float = 1e-05, thermal_conductivity: float = 45, "    \
  "is_default: bool = False, order_in_code: int = 1, thermal_state: ThermalState = None, "              \
  "bar_surface: BarSurface = BarSurface.RIBBED, fyk: float = None, ftk_by_fyk: float = None, "          \
  "epsuk: float = None, ftk: float = None, class_: ReinfClass = ReinfClass.B, "                          \
  "type_: ReinfType = ReinfType.BARS, fabrication: ReinfFabrication = ReinfFabrication.HOT_ROLLED, "     \
  "diagram_type: ReinfDiagramType = ReinfDiagramType.BILINEAR_INCLINED) -> MatReinforcementEc2"
