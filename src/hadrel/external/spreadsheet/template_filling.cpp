// Spreadsheet templates: a workbook filled by the platform's fill service with
// named cells, direct cells and cell ranges, and handed back as a file.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"
#include "hadrel/external/template_input.hpp"

namespace hadrel::external::spreadsheet {
namespace {

// Every cell is checked before anything is sent: a duplicate or a cell of
// another kind stops the filling before the template is uploaded.
py::dict fill_request_body(py::handle template_stream, py::handle cells) {
  // The three kinds of cell are collected apart because each has its own key in the body. The set
  // of addresses serves only to find duplicates and is not sent.
  py::list direct_cells;
  py::set addresses;
  py::dict named_cells;
  py::list cell_ranges;
  py::object spreadsheet_error = name("SpreadsheetError");
  for (py::handle cell : cells) {
    if (py::isinstance(cell, name("DirectInputCell"))) {
      // Sheet, row and column together form the key. Two cells with sheet 'Sheet1', row 4 and
      // column 'B' both give ('Sheet1', 4, 'B'), so the second one raises; the same row and column
      // on another sheet is a different address.
      py::tuple address = py::make_tuple(cell.attr("sheet_name"), cell.attr("row"), cell.attr("column"));
      py::object serialized = cell.attr("serialize")();
      if (addresses.contains(address))
        kit::raise(spreadsheet_error, "There are two equal direct cell addresses for address: " + kit::str(address));
      addresses.add(address);
      direct_cells.append(serialized);
    } else if (py::isinstance(cell, name("NamedInputCell"))) {
      py::object fill = cell.attr("serialize_for_fill_spreadsheet")();
      py::object cell_name = cell.attr("name");
      // The test has to precede the update, since updating a dict replaces an existing key
      // silently. It finds a duplicate because the mapping merged below is keyed by the cell's
      // name.
      if (named_cells.contains(cell_name))
        kit::raise(spreadsheet_error, "There are two equal named cells for name: " + kit::str(cell_name));
      named_cells.attr("update")(fill);
    } else if (py::isinstance(cell, name("InputCellRange"))) {
      cell_ranges.append(cell.attr("serialize")());
    } else {
      kit::raise(PyExc_ValueError, "Undefined cell type");
    }
  }
  // The dict returned here already holds the template's download link and the locations for the
  // result; the cells are added beside them under keys of their own.
  py::dict body = workbook_locations([&](py::handle api) { return upload_whole(api, template_stream); });
  body["named_cells"] = named_cells;
  body["direct_cells"] = direct_cells;
  body["cell_ranges"] = cell_ranges;
  return body;
}

// Shared by the template class and render_spreadsheet. Both steps are looked up by their module
// names instead of being called directly, so replacing either name in the module changes what
// happens here.
py::object render(py::handle template_stream, py::handle cells) {
  py::object body = name("_create_fill_spreadsheet_request_body")(template_stream, cells);
  // The reply is not used: the product is reached through the link that was put in the body before
  // the job ran. An error raised here ends the rendering before a File is made.
  name("_call_fill_spreadsheet_addon")(body);
  return name("File").attr("from_url")(body[py::str("result_download_url")]);
}

}  // namespace

// The two underscore functions registered at the end are the steps that render looks up, so their
// names must stay equal to the strings used there.
void define_template_filling(const kit::Module& module) {
  kit::ClassBuilder(module, "SpreadsheetTemplate")
      .doc("A spreadsheet template with the cells to fill in; `render` has the platform fill it and keeps "
           "the filled workbook as `result`.\n\n"
           "To get the filled workbook as a File straight away, use `render_spreadsheet`.")
      .method("__init__", "(self, file: BytesIO, input_cells: List[Union[DirectInputCell, NamedInputCell, InputCellRange]])",
              [](const kit::Args& args) {
                auto [self, file, input_cells] = args.take<3>();
                // The stream and the list are stored as given, not copied. The cells are
                // serialized at each rendering, so a change to the list after construction shows
                // in the next one.
                self.attr("_file") = file;
                self.attr("_input_cells") = input_cells;
                // None marks a template that has not been rendered yet; the result property tests
                // for it.
                self.attr("_result") = py::none();
                return py::object();
              })
      .class_method(
          "from_path",
          "(cls, file_path: Union[str, bytes, os.PathLike], "
          "input_cells: List[Union[DirectInputCell, NamedInputCell, InputCellRange]])",
          [](const kit::Args& args) {
            auto [cls, file_path, input_cells] = args.take<3>();
            // Calling cls makes from_path on a subclass return that subclass, whose constructor
            // must then accept the keywords file and input_cells.
            return cls(py::arg("file") = kit::buffer_of_file(file_path), py::arg("input_cells") = input_cells);
          },
          "A template of the workbook at `file_path` (complete path including extension), read into memory.")
      .method(
          "render", "(self) -> SpreadsheetResult",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::object file = render(self.attr("_file"), self.attr("_input_cells"));
            // The result's constructor passes the File through held_file, so one that lies behind
            // a link is kept as a copy of its content. render_spreadsheet skips this step and
            // returns the File as render made it.
            py::object result = name("SpreadsheetResult")(py::arg("file") = file);
            // Assigned only after the job and the construction of the result have succeeded: a
            // rendering that raises leaves the earlier result, or None, in place.
            self.attr("_result") = result;
            return result;
          },
          "Has the platform fill the template and returns (and keeps) the result holding the filled workbook.\n\n"
          ":raises SpreadsheetError: two cells share an address or a name, or the service could not fill the "
          "template\n")
      .property(
          "result",
          [](const kit::Args& args) {
            return required_attribute(args[0], "_result", name("SpreadsheetError"),
                                      "Render template first before trying to get results");
          },
          nullptr, "The result of the last rendering.", "(self) -> SpreadsheetResult")
      .build();

  module.def(
      "render_spreadsheet",
      "(template: BinaryIO, cells: List[Union[DirectInputCell, NamedInputCell, InputCellRange]]) -> File",
      [](const kit::Args& args) { return render(args[0], args[1]); },
      "Has the platform fill the workbook `template` (a binary stream, sent whole) with `cells` and returns "
      "the filled workbook as a File.\n\n"
      "Example::\n\n"
      "    with open('template.xlsx', 'rb') as template:\n"
      "        filled = render_spreadsheet(template, [NamedInputCell('rate', 2.5),\n"
      "                                               DirectInputCell('Sheet1', 'B', 4, 'total')])\n\n"
      ":raises SpreadsheetError: two cells share an address or a name, or the service could not fill the "
      "template\n"
      ":raises ValueError: a cell is not an input cell or a cell range\n");
  module.def(
      "_create_fill_spreadsheet_request_body",
      "(template: BinaryIO, cells: List[Union[DirectInputCell, NamedInputCell, InputCellRange]]) -> dict",
      [](const kit::Args& args) { return fill_request_body(args[0], args[1]); },
      "The request of the fill service: the uploaded template, the place of its result and the cells.");
  module.def(
      "_call_fill_spreadsheet_addon", "(body: dict) -> dict",
      [](const kit::Args& args) {
        py::object spreadsheet_error = name("SpreadsheetError");
        // Keys are the error names the service reports, values the classes raised for them. All
        // three lead to one class, so a TypeError reported by the job reaches the caller as
        // SpreadsheetError. The mapping is built on each call, so it holds the class that the
        // module has at that moment.
        py::dict error_mapping = kit::dict({{"TypeError", spreadsheet_error},
                                            {"InvalidInputError", spreadsheet_error},
                                            {"SpreadsheetTemplaterError", spreadsheet_error}});
        // The first member names the module from which post takes the endpoint function, the
        // second is the job's path. post also adds the time limit of 60 seconds.
        return template_input::post({"hadrel.external.spreadsheet", "fillspreadsheet/v2/jobs/"}, args[0],
                                    error_mapping);
      },
      "Runs the fill service with the request `body` and returns its reply.");
}

}  // namespace hadrel::external::spreadsheet
