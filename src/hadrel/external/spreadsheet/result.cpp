// SpreadsheetResult: what a spreadsheet service gave back, values and/or the
// filled workbook.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"

namespace hadrel::external::spreadsheet {
namespace {

// Builds the Python class through which an app reads the outcome of a spreadsheet job. The
// constructor keeps values and file as attributes that may each be None, and the readers look at
// them on every access and raise while the one they need is None. The file content is read through
// the file property, so a missing file gives the same error on both paths.
constexpr const char* kEvaluateFirst = "Run evaluate spreadsheet first before trying to get results.";

}  // namespace

// A File whose content lies behind a link is held as a copy of that content.
py::object held_file(py::handle file) {
  // The type test comes first, so source_type is read only on a File; anything else comes back as
  // the same object.
  py::object file_type = name("File");
  if (py::isinstance(file, file_type) &&
      py::object(file.attr("source_type")).equal(file_type.attr("SourceType").attr("URL")))
    return file.attr("copy")();
  return py::reinterpret_borrow<py::object>(file);
}

py::object required_attribute(py::handle self, const char* attribute, py::handle error, const char* message) {
  py::object value = self.attr(attribute);
  // Only None counts as absent: an empty dict of values is returned as it is.
  if (value.is_none()) kit::raise(error, message);
  return value;
}

void define_result(const kit::Module& module) {
  kit::ClassBuilder(module, "SpreadsheetResult")
      .doc("The result of a spreadsheet service: output values and/or the filled workbook.\n\n"
           "Do not instantiate this class directly, it is created by the spreadsheet service.")
      .method("__init__", "(self, *, values: dict = None, file: File = None)",
              [](const kit::Args& args) {
                auto [self, values, file] = args.take<3>();
                self.attr("_values") = values;
                // The copy of a linked file is made once, here, so later reads of the file
                // property return the same held object.
                self.attr("_file") = file.is_none() ? py::object(py::none()) : held_file(file);
                return py::object();
              })
      .property(
          "values",
          [](const kit::Args& args) {
            return required_attribute(args[0], "_values", PyExc_ValueError, "This result does not contain values");
          },
          nullptr, "The output values by name.", "(self) -> dict")
      .property(
          "file",
          [](const kit::Args& args) {
            return required_attribute(args[0], "_file", PyExc_ValueError, "This result does not have a file");
          },
          nullptr, "The filled workbook.", "(self) -> File")
      .property(
          "file_content", [](const kit::Args& args) -> py::object { return args[0].attr("file").attr("getvalue_binary")(); },
          nullptr, "The bytes of the filled workbook.", "(self) -> bytes")
      .method(
          "get_value", "(self, name: str) -> Any",
          [](const kit::Args& args) -> py::object {
            auto [self, output_name] = args.take<2>();
            py::object values = self.attr("_values");
            if (values.is_none()) kit::raise(name("SpreadsheetError"), kEvaluateFirst);
            // The lookup runs when the accessor is converted to the return type, still inside this
            // try. With values {'a': 1}, asking for 'b' raises "Unknown cell: b", caused by the
            // KeyError.
            try {
              return values[output_name];
            } catch (py::error_already_set& missing) {
              // Other failures, such as the TypeError of an unhashable name, pass on unchanged.
              if (!missing.matches(PyExc_KeyError)) throw;
              kit::raise_from(name("SpreadsheetError"), "Unknown cell: " + kit::str(output_name), missing);
            }
          },
          "The value of the output `name`.\n\n"
          ":raises SpreadsheetError: the result has no values, or none of that name\n")
      .build();
}

}  // namespace hadrel::external::spreadsheet
