// The abstract cell classes, and what cells hold: the value of an input cell, with its text made once, and
// the result of an output cell, empty until a run stores one and then fixed,
// so that an output cell serves one run.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"

namespace hadrel::external::spreadsheet {

void define_cell_base(const kit::Module& module, const char* class_name, const char* doc, const char* signature,
                      std::vector<const char*> fields) {
  kit::ClassBuilder(module, class_name)
      .abc()
      .doc(doc)
      .method("__init__", signature,
              [fields = std::move(fields)](const kit::Args& args) {
                for (std::size_t i = 0; i < fields.size(); ++i) args[0].attr(fields[i]) = args[i + 1];
                return py::object();
              })
      .abstract_method("serialize", "(self) -> dict", [](const kit::Args&) { return py::object(); })
      .build();
}

void store_value(py::handle self, py::handle value) {
  self.attr("value") = value;
  self.attr("_stringified_value") = name("stringify_value")(value);
}

kit::ClassBuilder output_cell_class(const kit::Module& module, const char* class_name, const char* base,
                                    const char* doc, const char* signature) {
  kit::ClassBuilder cell(module, class_name);
  cell.base(name(base)).doc(doc).method("__init__", signature, [class_name](const kit::Args& args) {
    py::tuple address(args.size() - 1);
    for (std::size_t i = 1; i < args.size(); ++i) address[i - 1] = args[i];
    kit::super(name(class_name), args[0]).attr("__init__")(*address);
    args[0].attr("_result_value") = py::none();
    return py::object();
  });
  cell.property(
      "result",
      [](const kit::Args& args) {
        return required_attribute(args[0], "_result_value", PyExc_RuntimeError,
                                  "Result for direct output cell is not yet available, execute first.");
      },
      [](const kit::Args& args) {
        auto [self, value] = args.take<2>();
        if (!py::object(self.attr("_result_value")).is_none())
          kit::raise(PyExc_AttributeError, "Result value should only be set once");
        self.attr("_result_value") = value;
        return py::object();
      },
      "The value that the run gave the cell; it can be set once.");
  return cell;
}

}  // namespace hadrel::external::spreadsheet
