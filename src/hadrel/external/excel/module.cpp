// hadrel.external.excel: loading binds the names taken from the job base, the
// core and the error module, then Macro and Excel. It reads no file and sends
// nothing.
#include "hadrel/external/excel/excel.hpp"

namespace hadrel::external::excel {

py::object name(const char* attribute) { return kit::module_attribute("hadrel.external.excel", attribute); }

}  // namespace hadrel::external::excel

PYBIND11_MODULE(excel, m) {
  using namespace hadrel::external::excel;
  kit::Module module(m);
  m.doc() = "Excel workbooks with macros, evaluated on a worker.";
  module.add("io", py::module_::import("io"));
  py::module_ program_job = py::module_::import("hadrel.external.program_job");
  for (const char* imported : {"ExternalProgram", "_JobContent"}) module.add(imported, program_job.attr(imported));
  module.add("File", py::module_::import("hadrel.core").attr("File"));
  py::module_ errors = py::module_::import("hadrel.errors");
  for (const char* imported : {"ExecutionError", "SpreadsheetError", "_OldExcelWorkerError"})
    module.add(imported, errors.attr(imported));
  py::module_ spreadsheet = py::module_::import("hadrel.external.spreadsheet");
  for (const char* imported : {"DirectInputCell", "DirectOutputCell", "NamedInputCell", "NamedOutputCell"})
    module.add(imported, spreadsheet.attr(imported));
  py::list exported;
  exported.append("Macro");
  exported.append("Excel");
  module.add("__all__", exported);
  define_macro(module);
  define_excel(module);
}
