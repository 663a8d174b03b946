// SpreadsheetCalculation: a workbook evaluated by the platform's spreadsheet
// service with named input values; the service answers with the workbook's
// output values and, on request, the filled workbook.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"

namespace hadrel::external::spreadsheet {
namespace {

// The class is looked up through the module's `io` attribute on each call, so a replacement bound
// in the module takes effect at once.
bool is_bytes_io(py::handle file) { return py::isinstance(file, name("io").attr("BytesIO")); }

// Turns either accepted workbook form into the URL of a temporary upload. A File is opened here
// for the length of the upload; a BytesIO stays the caller's and is handed over as it is. Any
// other object ends in NotImplementedError.
py::object upload_workbook(py::handle api, py::handle file) {
  if (py::isinstance(file, name("File"))) {
    py::object url;
    // The upload has to run inside the callback, while the stream is open; the URL leaves it
    // through the captured variable.
    kit::with(file.attr("open_binary")(), [&](py::handle stream) { url = api.attr("_upload_temporary_file")(stream); });
    return url;
  }
  // A BytesIO may stand at any position, so it goes through upload_whole, which sends it from its
  // start.
  if (is_bytes_io(file)) return upload_whole(api, file);
  kit::raise(PyExc_NotImplementedError);
}

// Builds the job body in two stages: it checks and collects the inputs, then uploads the workbook
// and adds the inputs to the links that come back. Inputs named 'length' and 'width' with values
// 5.0 and 2 become {'length': 5.0, 'width': 2} under "input". No inputs give an empty dict there.
py::dict request_body(py::handle self, py::handle inputs, py::handle include_filled_file) {
  py::set seen;
  py::dict input;
  for (py::handle item : inputs) {
    py::object input_name = item.attr("name");
    // The names become dict keys, so without this check a second 'length' would silently replace
    // the first: 5.0 followed by 6.0 would send only 6.0.
    if (seen.contains(input_name))
      kit::raise(name("SpreadsheetError"),
                 "There are two equal named cell input names for name: " + kit::str(input_name));
    seen.add(input_name);
    input[input_name] = item.attr("value");
  }
  py::object file = self.attr("_file");
  // This comes after the loop so that a duplicate name raises before anything is uploaded.
  py::dict body = workbook_locations([&](py::handle api) { return upload_workbook(api, file); });
  body["input"] = input;
  body["include_filled_file"] = include_filled_file;
  return body;
}

}  // namespace

// An instance holds the workbook, the inputs and the last result. `evaluate` builds the body
// through `_create_request_body`, posts it, wraps the reply and stores the result, which the
// `result` property then reads.
void define_calculation(const kit::Module& module) {
  kit::ClassBuilder(module, "SpreadsheetCalculation")
      .doc("A workbook used as a calculation: the platform enters the named inputs into its input sheet, "
           "calculates it and answers with its result parameters. The workbook must hold no macros.\n\n"
           "Example::\n\n"
           "    calculation = SpreadsheetCalculation.from_path('calculation.xlsx', [\n"
           "        SpreadsheetCalculationInput('length', 5.0),\n"
           "    ])\n"
           "    result = calculation.evaluate(include_filled_file=True)\n"
           "    area = result.get_value('area')\n\n"
           "`evaluate` runs on the platform; replace it in automated tests.")
      .method("__init__", "(self, file: Union[BytesIO, File], inputs: List[SpreadsheetCalculationInput])",
              [](const kit::Args& args) {
                auto [self, file, inputs] = args.take<3>();
                self.attr("_file") = held_file(file);
                // The list is kept by reference, so items that the caller adds later take part in
                // the next evaluation.
                self.attr("_inputs") = inputs;
                // None stands for "not evaluated yet"; the `result` property passes this attribute
                // to required_attribute together with the error to raise.
                self.attr("_result") = py::none();
                return py::object();
              })
      .class_method(
          "from_path", "(cls, file_path: Union[str, bytes, os.PathLike], inputs: List[SpreadsheetCalculationInput])",
          [](const kit::Args& args) {
            auto [cls, file_path, inputs] = args.take<3>();
            // Calling `cls` lets a subclass build its own type, provided that its constructor
            // accepts the keywords `file` and `inputs`.
            return cls(py::arg("file") = name("File").attr("from_path")(file_path), py::arg("inputs") = inputs);
          },
          "A calculation of the workbook at `file_path` (complete path including extension).")
      .property(
          "file",
          [](const kit::Args& args) -> py::object {
            py::object file = args[0].attr("_file");
            if (py::isinstance(file, name("File"))) return file;
            // getvalue() returns the whole buffer whatever its position and does not move it, so
            // reading this property leaves a later upload unaffected. Each read builds a new File.
            if (is_bytes_io(file)) return name("File").attr("from_data")(file.attr("getvalue")());
            kit::raise(PyExc_NotImplementedError);
          },
          nullptr, "The workbook as a File.", "(self) -> File")
      .method(
          "evaluate", "(self, include_filled_file: bool = False) -> SpreadsheetResult",
          [](const kit::Args& args) {
            auto [self, include_filled_file] = args.take<2>();
            // Going through the Python method, not request_body directly, lets a subclass or a
            // test replace the request. Duplicate input names raise here, before the post.
            py::dict body = self.attr("_create_request_body")(self.attr("_inputs"), include_filled_file);
            py::dict error_mapping = kit::dict({{"SpreadsheetEvaluatorError", name("SpreadsheetError")}});
            py::object reply = name("_post_on_addon_endpoint")("evaluatespreadsheet/v3/jobs/", body,
                                                               py::arg("timeout") = 60,
                                                               py::arg("error_mapping") = error_mapping);
            py::object output = reply[py::str("output")];
            py::object result_type = name("SpreadsheetResult");
            // The address of the filled workbook comes from the request body, not from the reply,
            // because the place of the result was settled before the job was posted. Without the
            // flag no `file` argument is passed at all.
            py::object result =
                kit::truthy(include_filled_file)
                    ? result_type(py::arg("values") = output,
                                  py::arg("file") = name("File").attr("from_url")(body["result_download_url"]))
                    : result_type(py::arg("values") = output);
            // Reached only when every step above succeeded: if a second evaluation raises,
            // `result` still returns the outcome of the first.
            self.attr("_result") = result;
            return result;
          },
          "Evaluates the workbook with the inputs on the platform and returns (and keeps) the result; with "
          "`include_filled_file` the result also holds the filled workbook.\n\n"
          ":raises SpreadsheetError: two inputs share a name, or the service could not evaluate the workbook\n")
      .property(
          "result",
          [](const kit::Args& args) {
            return required_attribute(args[0], "_result", name("SpreadsheetError"),
                                      "Run evaluate spreadsheet first before trying to get results.");
          },
          nullptr, "The result of the last evaluation.", "(self) -> SpreadsheetResult")
      .method(
          "_create_request_body", "(self, inputs: List[SpreadsheetCalculationInput], include_filled_file: bool) -> dict",
          [](const kit::Args& args) {
            auto [self, inputs, include_filled_file] = args.take<3>();
            return request_body(self, inputs, include_filled_file);
          },
          "The request of the evaluation: the uploaded workbook, the place of its result and the inputs.")
      .build();
}

}  // namespace hadrel::external::spreadsheet
