// hadrel.external.dsettlement: loading binds the names the module takes from
// the standard library, the job base, the core and the error module, then
// declares the enumerations, the model, the analysis and the output parser.
// It reads no file and sends nothing.
#include "hadrel/external/dseries_analysis.hpp"
#include "hadrel/external/dsettlement/dsettlement.hpp"

KIT_MODULE(dsettlement, m) {
  using namespace hadrel::external::dsettlement;
  kit::Module module(m);
  m.doc() =
      "The settlement program: its 1-D and 2-D models and the input file made of them, its run on a worker "
      "and the reader of its output file (.sld).";
  module.add("re", py::module_::import("re"));
  module.import_from("io", {"StringIO"});
  hadrel::external::dseries_analysis::import_analysis_names(module);
  module.import_from("hadrel.core", {"Color", "_post_on_addon_endpoint"});
  module.import_from("hadrel.errors", {"ExecutionError", "ModelError", "ParsingError"});
  module.export_all({"CalculationModel", "ConsolidationModel", "DSettlementAnalysis", "DrainGrid", "DrainType",
                     "DrainageSimpleMode", "Metadata", "Model1D", "Model2D", "OutputFileParser", "VerticalDrain"});
  define_enums(module);
  define_materials(module);
  define_drains(module);
  define_loads(module);
  define_metadata(module);
  define_model_base(module);
  define_model_1d(module);
  define_curves(module);
  define_layer(module);
  define_model_2d(module);
  define_analysis(module);
  define_output_parser(module);
}
