// hadrel.external.idea_rcs.idea_rcs: loading binds the services and the
// open-model names that the module takes from other modules, then defines the
// module's classes. It reads and sends nothing.
#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"

// The order of the steps matters. The imports put names into the module that the class definitions
// refer to by text, and the definitions come after them.
KIT_MODULE(idea_rcs, m) {
  using namespace hadrel::external::idea_rcs::idea_rcs;
  kit::Module module(m);
  m.doc() = "IDEA StatiCa RCS: models, their input generation, the analysis on a worker and the parsers of the "
            "result document.";
  // The public names. The container `_Model` and the encoder `_EnumEncoder` are defined here too
  // but left out, so a star import does not bring them in.
  module.export_all({"Beam", "CompressionMember", "GeneralShape", "IdeaRcsAnalysis", "Model", "OneWaySlab",
                     "OpenModel", "OutputFileParser", "RcsOutputFileParser", "RectSection", "SectionPrototype1D"});
  module.import_from("io", {"BytesIO"});
  module.import_from("hadrel.core", {"File", "_post_on_addon_endpoint"});
  module.import_from("hadrel.errors", {"ExecutionError", "InternalError", "ParsingError"});
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_JobContent"});
  // The container asks for these by the same spelling, for example name("MatConcreteEc2") or the
  // table `_MATERIAL_NAMES`, and method signatures use them in defaults such as BarSurface.RIBBED.
  // A name newly used there has to be added here.
  module.import_from(
      "hadrel.external.idea_rcs.objects",
      {"BarSurface", "CalculationSetup", "CheckMember", "CheckMember1D", "CheckSection", "CheckSectionExtreme",
       "CodeSettings", "ConcAggregateType", "ConcCementClass", "ConcDependentParams", "ConcDiagramType",
       "ConcreteMaterial", "ConcreteMemberDataEc2", "CrossSection", "CrossSectionComponent", "CrossSectionParameter",
       "CrossSectionType", "ExposureClassesDataEc2", "FatigueLoading", "LoadingSLS", "LoadingULS", "MatConcrete",
       "MatConcreteEc2", "MatReinforcement", "MatReinforcementEc2", "MemberType", "ProjectData", "ReinfClass",
       "ReinfDiagramType", "ReinfFabrication", "ReinfType", "ReinforcedBar", "ReinforcedCrossSection",
       "ReinforcementMaterial", "StandardCheckSection", "Stirrup", "ThermalState", "TwoWaySlabType",
       "_MATERIAL_NAMES", "_MATERIAL_PROPERTIES", "_OpenObject", "_ReferenceElement"});
  // This comes before define_open_model, because public_model takes name("_Model") as the base
  // class of OpenModel.
  define_model(module);
  define_open_model(module);
  define_section_prototypes(module);
  define_members(module);
  define_simplified_model(module);
  define_analysis(module);
  define_whole_tree_parser(module);
  define_streaming_parser(module);
}
