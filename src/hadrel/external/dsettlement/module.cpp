// hadrel.external.dsettlement: loading binds the names the module takes from
// the standard library, the job base, the core and the error module, then
// declares the enumerations, the analysis and the output parser. It reads no
// file and sends nothing.
#include "hadrel/external/dseries_analysis.hpp"
#include "hadrel/external/dsettlement/dsettlement.hpp"

PYBIND11_MODULE(dsettlement, m) {
  using namespace hadrel::external::dsettlement;
  kit::Module module(m);
  m.doc() = "The settlement program: its settings, its run on a worker and the reader of its output file (.sld).";
  module.add("re", py::module_::import("re"));
  module.import_from("io", {"StringIO"});
  hadrel::external::dseries_analysis::import_analysis_names(module);
  module.import_from("hadrel.errors", {"ExecutionError", "ModelError", "ParsingError"});
  module.export_all({"CalculationModel", "ConsolidationModel", "DSettlementAnalysis", "DrainGrid", "DrainType",
                     "OutputFileParser"});
  define_enums(module);
  define_analysis(module);
  define_output_parser(module);
}
