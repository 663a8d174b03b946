// Excel: a workbook filled with input values, its macros run and its output
// cells read back on a worker of the queue "excel".
#include "hadrel/external/excel/excel.hpp"

namespace hadrel::external::excel {
namespace {

// What the caller gave, or a new empty list for None: the caller's own list
// is kept, so that its output cells receive the results.
py::object list_or_empty(py::handle cells) {
  return cells.is_none() ? py::object(py::list()) : py::reinterpret_borrow<py::object>(cells);
}

// Workers of the first content version take macro workbooks and untyped
// results only.
int content_version(py::handle extension, py::handle typed_results) {
  return !extension.equal(py::str(".xlsm")) || kit::truthy(typed_results) ? 2 : 1;
}

}  // namespace

void define_excel(const kit::Module& module) {
  kit::ClassBuilder excel(module, "Excel");
  excel.base(name("ExternalProgram"))
      .doc("Evaluates an Excel workbook on a worker: the input cells are filled, the macros run in the order "
           "given and the output cells read back, with the filled workbook.\n\n"
           "Example::\n\n"
           "    rate = NamedOutputCell('rate')\n"
           "    excel = Excel(template, named_input_cells=[NamedInputCell('length', 5)],\n"
           "                  macros=[Macro('Recalculate')], named_output_cells=[rate])\n"
           "    excel.execute(timeout=60)\n"
           "    value = rate.result\n")
      .method("__init__",
              "(self, template: Union[BytesIO, File], named_input_cells: List[NamedInputCell] = None, "
              "direct_input_cells: List[DirectInputCell] = None, macros: List[Macro] = None, "
              "named_output_cells: List[NamedOutputCell] = None, direct_output_cells: List[DirectOutputCell] = None, "
              "extension: str = '.xlsm', typed_results: bool = False)",
              [](const kit::Args& args) {
                auto [self, template_file, named_inputs, direct_inputs, macros, named_outputs, direct_outputs,
                      extension, typed_results] = args.take<9>();
                self.attr("template") = template_file;
                self.attr("_named_input_cells") = list_or_empty(named_inputs);
                self.attr("_direct_input_cells") = list_or_empty(direct_inputs);
                self.attr("_macros") = list_or_empty(macros);
                self.attr("_named_output_cells") = list_or_empty(named_outputs);
                self.attr("_direct_output_cells") = list_or_empty(direct_outputs);
                self.attr("_extension") = extension;
                self.attr("_typed_results") = typed_results;
                self.attr("_success") = py::none();
                self.attr("_error_string") = py::none();
                self.attr("_filled_template") = py::none();
                kit::super(name("Excel"), self)
                    .attr("__init__")("excel", py::arg("version") = content_version(extension, typed_results));
                return py::object();
              });
  add_job_members(excel);
  add_result_members(excel);
  excel.build();
}

}  // namespace hadrel::external::excel
