// The text of a cell value, as a workbook receives it.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"

namespace hadrel::external::spreadsheet {
namespace {

// Exactly these types: a subclass (an int enumeration, a numpy float) may
// write itself differently from the type it derives from.
bool is_supported(py::handle value) {
  PyTypeObject* type = Py_TYPE(value.ptr());
  return type == &PyUnicode_Type || type == &PyLong_Type || type == &PyBool_Type || type == &PyFloat_Type;
}

}  // namespace

void define_value_text(const kit::Module& module) {
  module.def(
      "stringify_value", "(value: Union[bool, int, str, float]) -> str",
      [](const kit::Args& args) {
        py::handle value = args[0];
        if (!is_supported(value))
          name("logger").attr("warning")(kit::text("[EXCEL] WARNING: Type " + kit::str(py::type::of(value)) +
                                                   " probably not supported for excel insertion."));
        return py::str(value);
      },
      "The value as text for a workbook (str of the value); a value that is not exactly a str, int, bool "
      "or float is logged as probably unsupported.");
}

}  // namespace hadrel::external::spreadsheet
