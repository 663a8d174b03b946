// hadrel.external.idea_rcs.objects: the module frame. It imports nothing of
// the system; the model module hadrel.external.idea_rcs.idea_rcs imports it.
#include "hadrel/external/idea_rcs/objects/objects.hpp"

KIT_MODULE(objects, m) {
  namespace objects = hadrel::external::idea_rcs::objects;
  // The one wrapper that every define function below adds its classes to.
  kit::Module module(m);
  m.doc() = "The objects of an IDEA StatiCa RCS open model, their enumerations and the material grade tables.";
  // Takes names as plain strings, before the classes exist, so each must match a name defined
  // below. Classes and tables with a leading underscore are left out, and so is the abstract
  // ConcreteMemberData.
  module.export_all({
      "BarSurface",
      "CalculationSetup",
      "CheckMember",
      "CheckMember1D",
      "CheckSection",
      "CheckSectionExtreme",
      "CodeSettings",
      "ConcAggregateType",
      "ConcCementClass",
      "ConcDependentParams",
      "ConcDiagramType",
      "ConcreteMaterial",
      "ConcreteMemberDataEc2",
      "CrossSection",
      "CrossSectionComponent",
      "CrossSectionParameter",
      "CrossSectionType",
      "EvaluationInteractionDiagram",
      "ExposureClassEc2Carbonation",
      "ExposureClassEc2ChemicalAttack",
      "ExposureClassEc2Chlorides",
      "ExposureClassEc2ChloridesFromSea",
      "ExposureClassEc2FreezeAttack",
      "ExposureClassesDataEc2",
      "FatigueLoading",
      "LoadingSLS",
      "LoadingULS",
      "MatConcrete",
      "MatConcreteEc2",
      "MatReinforcement",
      "MatReinforcementEc2",
      "MemberType",
      "NationalAnnex",
      "NoResistanceConcreteTension1d",
      "ProjectData",
      "ReinfClass",
      "ReinfDiagramType",
      "ReinfFabrication",
      "ReinfType",
      "ReinforcedBar",
      "ReinforcedCrossSection",
      "ReinforcementMaterial",
      "ResultOfInternalForces",
      "StandardCheckSection",
      "StandardCheckSectionExtreme",
      "Stirrup",
      "ThermalState",
      "ThermalStateType",
      "TwoWaySlabType",
      "TypeSLSCalculation",
  });
  // Comes first because later signatures refer to the enums, such as ThermalStateType.NONE as a
  // default.
  objects::define_enums(module);
  objects::define_grades(module);
  // Supplies the roots that the materials, cross-sections and member data name as their base, so
  // it must precede them.
  objects::define_open_objects(module);
  objects::define_materials(module);
  // Follows the materials because the signature of create_component names MatConcrete.
  objects::define_cross_sections(module);
  objects::define_reinforcement(module);
  objects::define_project_settings(module);
  objects::define_check_sections(module);
  objects::define_member_data(module);
}
