// hadrel.external.scia.scia: the module frame. Loading binds the services
// that the module takes from other modules, then declares its own names in
// order; the enumerations come first, since the analysis's defaults are
// their members.
#include "hadrel/external/scia/scia/scia.hpp"

PYBIND11_MODULE(scia, m) {
  namespace scia = hadrel::external::scia;
  kit::Module module(m);
  m.doc() = "SCIA on workers: the analysis, its settings and the reader of its output XML.";
  module.import_from("io", {"BytesIO"});
  module.import_from("hadrel.core", {"File", "_post_on_addon_endpoint"});
  module.import_from("hadrel.errors", {"ExecutionError", "LicenseError", "InternalError", "SciaParsingError"});
  module.import_from("hadrel.geometry", {"Vector"});
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_StreamedDict"});
  module.export_all({"CalcSetting", "OutputFileParser", "ResultType", "SciaAnalysis"});
  scia::define_enums(module);
  scia::define_analysis(module);
  scia::define_output_parser(module);
}
