// hadrel.external.zezevuzadudu: loading binds the names the module takes from
// the standard library, the job base, the core and the error module, then
// declares the enumerations, the pile shapes and the configurations' base,
// the metadata and options, the analysis and the output parsers. It reads no
// file and sends nothing.
#include "hadrel/external/dseries_analysis.hpp"
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

PYBIND11_MODULE(zezevuzadudu, m) {
  using namespace hadrel::external::zezevuzadudu;
  kit::Module module(m);
  m.doc() = "The pile program: its codes, input-file metadata and calculation options, its run on a worker "
            "and the reader of its output file (.fod).";
  module.add("re", py::module_::import("re"));
  module.import_from("datetime", {"datetime"});
  module.import_from("io", {"StringIO"});
  hadrel::external::dseries_analysis::import_analysis_names(module);
  module.import_from("hadrel.errors", {"ExecutionError", "ModelError", "ParsingError"});
  module.add("pd", kit::import_quietly("pandas"));
  module.export_all({"BearingPilesCalculationOptions", "CPTRule", "CalculationType", "ConstructionSequence",
                     "ZEzevuzaduduAnalysis", "MaxConeResistType", "Metadata", "OutputFileParser",
                     "PileLoadSettlementCurve", "PileMaterial", "PileSlipLayer", "PileType", "PileTypeClayLoamPeat",
                     "SoilType", "TensionPilesCalculationOptions"});
  define_enums(module);
  define_pile_shapes(module);
  define_metadata(module);
  define_calculation_options(module);
  define_analysis(module);
  define_output_parser(module);
  define_table_reader(module);
  define_bearing_parsers(module);
  define_tension_parsers(module);
}
