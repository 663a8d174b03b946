// hadrel.external.excel: loading binds the names taken from the job base, the
// core and the error module, then Macro and Excel. It reads no file and sends
// nothing.
#include "hadrel/external/excel/excel.hpp"

namespace hadrel::external::excel {

py::object name(const char* attribute) { return kit::module_attribute("hadrel.external.excel", attribute); }

}  // namespace hadrel::external::excel

KIT_MODULE(excel, m) {
  using namespace hadrel::external::excel;
  kit::Module module(m);
  m.doc() = "Excel workbooks with macros, evaluated on a worker.";
  module.add("io", py::module_::import("io"));
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_JobContent"});
  module.import_from("hadrel.core", {"File"});
  module.import_from("hadrel.errors", {"ExecutionError", "SpreadsheetError", "_OldExcelWorkerError"});
  module.import_from("hadrel.external.spreadsheet",
                     {"DirectInputCell", "DirectOutputCell", "NamedInputCell", "NamedOutputCell"});
  module.export_all({"Macro", "Excel"});
  define_macro(module);
  define_excel(module);
}
