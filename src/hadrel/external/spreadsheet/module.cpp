// hadrel.external.spreadsheet: loading binds the names taken from the platform
// client, the core and the error module, the logger, then the cells, the
// calculation and the template filling. It reads no file and sends nothing.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"

namespace hadrel::external::spreadsheet {

py::object name(const char* attribute) { return kit::module_attribute("hadrel.external.spreadsheet", attribute); }

}  // namespace hadrel::external::spreadsheet

KIT_MODULE(spreadsheet, m) {
  using namespace hadrel::external::spreadsheet;
  kit::Module module(m);
  m.doc() = "Spreadsheet cells, calculations and templates, evaluated and filled by the platform.";
  module.add("io", py::module_::import("io"));
  module.import_from("hadrel.platform_api", {"API"});
  module.import_from("hadrel.core", {"File", "_post_on_addon_endpoint"});
  module.import_from("hadrel.errors", {"SpreadsheetError"});
  module.export_all({"DirectInputCell", "DirectOutputCell", "InputCellRange", "NamedInputCell", "NamedOutputCell",
                     "render_spreadsheet", "SpreadsheetCalculation", "SpreadsheetCalculationInput",
                     "SpreadsheetResult", "SpreadsheetTemplate"});
  module.add("logger", module.logger());
  define_named_cells(module);
  define_direct_cells(module);
  define_cell_range(module);
  define_value_text(module);
  define_result(module);
  define_calculation(module);
  define_template_filling(module);
}
