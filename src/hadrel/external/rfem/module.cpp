// hadrel.external.rfem: loading binds the names taken from the modules it
// builds on, then the actions and the analysis. It reads no file and sends nothing.
#include "hadrel/external/rfem/rfem.hpp"

KIT_MODULE(rfem, m) {
  namespace rfem = hadrel::external::rfem;
  namespace file_analysis = hadrel::external::file_analysis;
  kit::Module module(m);
  m.doc() = "RFEM run on a worker of the platform, through a list of actions on the model.";
  module.import_from("io", {"BytesIO"});
  module.import_from("hadrel.core", {"File"});
  module.import_from("hadrel.errors", {"ExecutionError"});
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_JobContent", "_get_file_body"});
  rfem::define_actions(module);
  rfem::define_analysis(module);
  module.export_all({"CopyNodalLoadAction", "EnergyOptimizationAction", "LoadingType", "RFEMAction", "RFEMAnalysis",
                     "WriteResultsAction"});
}
