// Cells addressed by a defined name of the workbook: input cells that carry a
// value into it, and output cells that receive a value from a run.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"

namespace hadrel::external::spreadsheet {

// The order of definitions matters: each class fetches its base by name from the module, so the
// base class comes before the input and output cells, and NamedInputCell before
// SpreadsheetCalculationInput.
void define_named_cells(const kit::Module& module) {
  define_cell_base(module, "_NamedCellBaseClass", "A cell identified by its defined name in the workbook.",
                   "(self, name: str)", {"name"});

  kit::ClassBuilder(module, "NamedInputCell")
      .base(name("_NamedCellBaseClass"))
      .doc("A named cell into which a value is written.")
      .method("__init__", "(self, name: str, value: Union[bool, int, str, float])",
              [](const kit::Args& args) {
                auto [self, cell_name, value] = args.take<3>();
                // The class is named explicitly instead of using the type of `self`; for an
                // instance of a subclass, the latter would lead back to this same constructor
                // without end.
                kit::super(name("NamedInputCell"), self).attr("__init__")(cell_name);
                // Sets `value` and, once only, the matching text. Assigning `value` afterwards
                // does not refresh that text.
                store_value(self, value);
                return py::object();
              })
      .method(
          "serialize", "(self, convert_value_to_str: bool = False) -> dict",
          [](const kit::Args& args) {
            auto [self, convert_value_to_str] = args.take<2>();
            // The two forms can drift apart. For a cell created with 5 whose `value` is later set
            // to 6, the plain form sends 6 while the converted form still sends the text of 5.
            py::object value = self.attr(kit::truthy(convert_value_to_str) ? "_stringified_value" : "value");
            return kit::dict({{"name", self.attr("name")}, {"value", value}});
          },
          "The cell as {'name': ..., 'value': ...}; with `convert_value_to_str` the value is the text made "
          "when the cell was created.")
      .method(
          "serialize_for_fill_spreadsheet", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::dict fill;
            // The name becomes the key, so merging the dicts of two cells with the same name would
            // keep only the later one. The value goes in unconverted, as it stands now.
            fill[self.attr("name")] = kit::dict({{"value", self.attr("value")}});
            return fill;
          },
          "The cell as {name: {'value': ...}}, the form in which templates are filled.")
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                return kit::text("NamedInputCell(name=" + kit::repr(self.attr("name")) +
                                 ", value=" + kit::repr(self.attr("value")) + ")");
              })
      .build();

  // Adds no behaviour of its own: constructor, serialization and `__repr__` are inherited, so its
  // instances print as NamedInputCell(...). A calculation reads only `name` and `value` from each
  // input.
  kit::ClassBuilder(module, "SpreadsheetCalculationInput")
      .base(name("NamedInputCell"))
      .doc("One named input of a spreadsheet calculation: the workbook's cell name and its value.")
      .build();

  // As with direct output cells, the constructor and the set-once `result` come from
  // output_cell_class; only matching, serialization and display are added.
  output_cell_class(module, "NamedOutputCell", "_NamedCellBaseClass",
                    "A named cell whose value is wanted after a run; read it from `result`.", "(self, name: str)")
      .method(
          "equals", "(self, named_cell_result: dict) -> bool",
          [](const kit::Args& args) {
            auto [self, entry] = args.take<2>();
            // Only the name decides, by Python equality, so upper and lower case count as
            // different; other keys of the entry are ignored. A dict without 'name' raises
            // KeyError instead of giving False.
            return py::bool_(py::object(self.attr("name")).equal(entry[py::str("name")]));
          },
          "Whether a result entry of a run is this cell's: the same 'name'.")
      .method(
          "serialize", "(self) -> dict",
          [](const kit::Args& args) { return kit::dict({{"name", args[0].attr("name")}}); }, "The cell as {'name': ...}.")
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                return kit::text("NamedOutputCell(name=" + kit::repr(args[0].attr("name")) + ")");
              })
      .build();
}

}  // namespace hadrel::external::spreadsheet
