// Cells addressed by sheet name, column letters and row number.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"

namespace hadrel::external::spreadsheet {
namespace {

// "sheet_name", "row" and "column" of the cell, in this order, then `value`.
py::dict address_of(py::handle self, py::object value = py::object()) {
  // Shared by both cell classes: input cells pass a value, output cells leave the default null
  // object and get the address alone.
  py::dict serialized =
      kit::dict({{"sheet_name", self.attr("sheet_name")}, {"row", self.attr("row")}, {"column", self.attr("column")}});
  // This tests for a null handle, not for Python truth, so 0, False, an empty string and None are
  // still written as values.
  if (value) serialized["value"] = value;
  return serialized;
}

// The column precedes the row here, as in the constructor's signature, whereas the serialized dict
// has the row first.
std::string address_text(py::handle self) {
  return "sheet_name=" + kit::repr(self.attr("sheet_name")) + ", column=" + kit::repr(self.attr("column")) +
         ", row=" + kit::repr(self.attr("row"));
}

}  // namespace

// The base class must be defined first, because the two cell classes fetch it by name from the
// module. Its field list has to keep the order of the signature, since the shared constructor
// assigns arguments to fields by position.
void define_direct_cells(const kit::Module& module) {
  define_cell_base(module, "_DirectCellBaseClass",
                   "A cell identified by its sheet name, column letters and row number (counted from 1).",
                   "(self, sheet_name: str, column: str, row: int)", {"sheet_name", "column", "row"});

  kit::ClassBuilder(module, "DirectInputCell")
      .base(name("_DirectCellBaseClass"))
      .doc("A cell on a sheet, column and row into which a value is written.")
      .method("__init__", "(self, sheet_name: str, column: str, row: int, value: Union[bool, int, str, float])",
              [](const kit::Args& args) {
                auto [self, sheet_name, column, row, value] = args.take<5>();
                // The base constructor sets the three address attributes; store_value then adds
                // `value` and its text.
                kit::super(name("DirectInputCell"), self).attr("__init__")(sheet_name, column, row);
                store_value(self, value);
                return py::object();
              })
      .method(
          "serialize", "(self, convert_value_to_str: bool = False) -> dict",
          [](const kit::Args& args) {
            auto [self, convert_value_to_str] = args.take<2>();
            py::object value = self.attr("value");
            // The text is made anew from the current value, not taken from `_stringified_value`.
            // If a cell is created with 5 and its `value` is later set to 6, this sends the text
            // of 6.
            if (kit::truthy(convert_value_to_str)) value = name("stringify_value")(value);
            return address_of(self, value);
          },
          "The cell as {'sheet_name', 'row', 'column', 'value'}; with `convert_value_to_str` the value is "
          "its text, made from the current value.")
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                return kit::text("DirectInputCell(" + address_text(self) + ", value=" + kit::repr(self.attr("value")) +
                                 ")");
              })
      .build();

  // The constructor and the set-once `result` come from output_cell_class; the methods added here
  // give the cell's address for a request and recognise its entry among the results.
  output_cell_class(module, "DirectOutputCell", "_DirectCellBaseClass",
                    "A cell on a sheet, column and row whose value is wanted after a run; read it from `result`.",
                    "(self, sheet_name: str, column: str, row: int)")
      .method(
          "equals", "(self, direct_cell_result: dict) -> bool",
          [](const kit::Args& args) {
            auto [self, entry] = args.take<2>();
            // Fields are compared with Python equality and the first mismatch decides. Row 3
            // therefore matches 3 or 3.0 but not '3', and column 'b' does not match 'B'. A dict
            // entry that lacks a key raises KeyError when the loop reaches that key.
            for (const char* key : {"sheet_name", "row", "column"})
              if (!py::object(self.attr(key)).equal(entry[py::str(key)])) return py::bool_(false);
            return py::bool_(true);
          },
          "Whether a result entry of a run is this cell's: the same 'sheet_name', 'row' and 'column'.")
      .method(
          "serialize", "(self) -> dict", [](const kit::Args& args) { return address_of(args[0]); },
          "The cell as {'sheet_name', 'row', 'column'}.")
      .method("__repr__", "(self)",
              [](const kit::Args& args) { return kit::text("DirectOutputCell(" + address_text(args[0]) + ")"); })
      .build();
}

}  // namespace hadrel::external::spreadsheet
