// hadrel.external.zezevuzadudu: loading binds the names the module takes from
// the standard library, the job base, the core, the error module and the REST
// client, then declares the enumerations, the pile shapes and the pile-type
// configurations, the metadata and options, the analysis, the output parsers
// and the pile models with their elements. It reads no file and sends nothing.
#include "hadrel/external/dseries_analysis.hpp"
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

KIT_MODULE(zezevuzadudu, m) {
  using namespace hadrel::external::zezevuzadudu;
  kit::Module module(m);
  m.doc() = "The pile program: its codes, input-file metadata and calculation options, the bearing-piles and "
            "tension-piles models that make its input file, its run on a worker and the reader of its output "
            "file (.fod).";
  module.add("re", py::module_::import("re"));
  module.import_from("datetime", {"datetime"});
  module.import_from("io", {"StringIO"});
  hadrel::external::dseries_analysis::import_analysis_names(module);
  module.import_from("hadrel.errors", {"ExecutionError", "InternalError", "ModelError", "ParsingError"});
  module.add("pd", kit::import_quietly("pandas"));
  module.import_from("hadrel.core", {"Color", "_post_on_addon_endpoint"});
  module.import_from("hadrel.platform_api", {"API"});
  module.export_all({"BearingPilesCalculationOptions", "BearingPilesModel", "CPTRule", "CalculationType",
                     "ConstructionSequence", "ZEzevuzaduduAnalysis", "DrivenBasePile", "HShapedPile", "HollowOpenPile",
                     "HollowPile", "LostTipPile", "MaxConeResistType", "Metadata", "OutputFileParser",
                     "PileLoadSettlementCurve", "PileMaterial", "PileSlipLayer", "PileType", "PileTypeClayLoamPeat",
                     "ProfileLayer", "RectEnlPile", "RectPile", "RoundEnlPile", "RoundPile", "SectionPile", "SoilType",
                     "TaperPile", "TensionPilesCalculationOptions", "TensionPilesModel", "UserPile"});
  define_enums(module);
  define_pile_shapes(module);
  define_pile_type_configs(module);
  define_metadata(module);
  define_calculation_options(module);
  define_analysis(module);
  define_output_parser(module);
  define_table_reader(module);
  define_bearing_parsers(module);
  define_tension_parsers(module);
  define_materials(module);
  define_cpt(module);
  define_profiles(module);
  define_piles(module);
  define_model_base(module);
  define_pile_models(module);
}
