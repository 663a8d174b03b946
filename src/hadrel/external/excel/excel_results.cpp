// What an Excel run gave back: the filled workbook, the values of the output
// cells, whether it succeeded and the worker's messages.
#include <string>

#include "hadrel/external/excel/excel.hpp"

namespace hadrel::external::excel {
namespace {

// Reads a worker's stored answer into the Excel object and serves the values from there.
// Processing first picks the content by the form of the answer, then records the messages and the
// success flag, and after that decodes the workbook and passes the cell entries to the declared
// output cells. The cell getters do not search the answer: they look for a declared cell by its
// address and return the result it holds. The properties read the fields that processing has set.
py::object get(py::handle mapping, const char* key) { return mapping.attr("get")(key); }

// Asks whether an answer is stored, not whether the run succeeded, so the answer of a failed run
// passes.
void require_result(py::handle self, const char* message) {
  if (!kit::truthy(self.attr("result_available")())) kit::raise(PyExc_RuntimeError, message);
}

// One row of the message text: the key in the answer, what is put before the value and what is put
// after it.
struct Message {
  const char* key;
  const char* label;
  const char* end;
};

// The row order is the order in the text: warning "slow" and error "bad" give "Warning: slow
// \nError: bad".
constexpr Message kMessages[] = {{"warning_message", "Warning: ", " \n"}, {"error_message", "Error: ", ""}};

std::string error_string(py::handle result) {
  std::string text;
  for (const Message& message : kMessages) {
    if (!result.contains(message.key)) continue;
    py::object value = result[py::str(message.key)];
    // A message that is present but empty counts as absent, so it leaves no bare label in the
    // text.
    if (!value.equal(py::str(""))) text += message.label + kit::str(value) + message.end;
  }
  // A successful run without messages also ends here, so success has to be read from the success
  // flag and not from this text.
  return text.empty() ? "unknown errors" : text;
}

void process_result(py::handle self, bool use_old_worker_interface) {
  require_result(self, "[Excel] Run execute first");
  py::object result = self.attr("_result_content");
  py::object content;
  // "result_v2" is taken whenever it is there, also on the repeated run; the flag matters only for
  // an answer without it.
  if (result.contains("result_v2")) {
    content = result[py::str("result_v2")];
  } else if (!use_old_worker_interface) {
    // On the first pass this is a signal rather than a final failure: execute catches it and
    // repeats the run with text input values.
    kit::raise(name("_OldExcelWorkerError"));
  } else if (kit::truthy(self.attr("_typed_results"))) {
    // Old workers give untyped results, so the request for typed ones is refused here instead of
    // being dropped silently.
    kit::raise(PyExc_ValueError,
               "It is not possible to use  typed_results=True together with an old worker. Contact HADREL to get a "
               "new worker");
  } else {
    content = result[py::str("result")];
  }
  // Stored before the success test, so that error_message still gives the worker's text after the
  // exception below.
  self.attr("_error_string") = self.attr("_create_error_string")(result);
  py::object success = get(result, "success");
  self.attr("_success") = success;
  // Tests for the object False itself: an answer without "success" yields None and goes on as not
  // failed.
  if (success.is(py::bool_(false)))
    kit::raise(PyExc_RuntimeError, "External Excel run failed: " + kit::str(self.attr("_error_string")));
  // A failed run does not get this far, so the filled workbook and the cells then keep what they
  // held before it.
  std::string workbook = kit::b64decode(kit::str(content[py::str("filled_template")]));
  self.attr("_filled_template") = name("io").attr("BytesIO")(py::bytes(workbook));
  // A missing list comes through as None, which fill treats as nothing to do.
  self.attr("_fill_output_cells")(get(content, "named_cells"), get(content, "direct_cells"));
}

// Every declared cell that an entry matches gets the entry's value.
void fill(py::handle entries, py::handle cells) {
  if (entries.is_none()) return;
  // Entries form the outer loop, so when two of them match one cell the later entry's value stays.
  // One entry may also fill several cells, for instance a cell declared twice.
  for (py::handle entry : entries)
    for (py::handle cell : cells)
      if (kit::truthy(cell.attr("equals")(entry))) cell.attr("result") = entry[py::str("value")];
}

// Returns the first declared cell whose fields all equal the address, or a null object, which is
// not Python's None, when there is none.
py::object first_cell(py::handle cells, std::initializer_list<std::pair<const char*, py::handle>> address) {
  for (py::handle cell : cells) {
    bool same = true;
    // Stops at the first field that differs: for sheet "S", column "A", row 3, a cell at column
    // "B" is dropped before its row is read. The comparison is Python equality, so row "3" as text
    // does not match row 3.
    for (const auto& [field, value] : address)
      if (!(same = py::object(cell.attr(field)).equal(value))) break;
    if (same) return py::reinterpret_borrow<py::object>(cell);
  }
  return py::object();
}

// Needs no stored answer, which is why the properties built on it give None before a run while the
// getters raise.
py::object read_property(const kit::Args& args, const char* attribute) { return args[0].attr(attribute); }

}  // namespace

void add_result_members(kit::ClassBuilder& excel) {
  excel
      .method(
          "_process_result", "(self, use_old_worker_interface: bool = False) -> None",
          [](const kit::Args& args) {
            process_result(args[0], kit::truthy(args[1]));
            return py::object();
          },
          "Reads the stored worker result into the filled workbook and the output cells.")
      .static_method(
          "_create_error_string", "(result_content: dict) -> str",
          [](const kit::Args& args) { return kit::text(error_string(args[0])); },
          "The worker's warning and error messages as one text, or 'unknown errors'.")
      .method(
          "_fill_output_cells", "(self, named_cell_results: List[dict] = None, direct_cell_results: List[dict] = None) -> None",
          [](const kit::Args& args) {
            auto [self, named, direct] = args.take<3>();
            // Named entries are matched against named cells and direct entries against direct
            // cells; the two groups never mix.
            fill(named, self.attr("_named_output_cells"));
            fill(direct, self.attr("_direct_output_cells"));
            return py::object();
          },
          "Gives every declared output cell the value of the result entries that match it.")
      .method(
          "result_available", "(self) -> bool",
          [](const kit::Args& args) { return py::bool_(!py::object(args[0].attr("_result_content")).is_none()); },
          "Whether a worker result is stored; it may be the result of a failed run.")
      .method(
          "get_named_cell_result", "(self, name: str) -> Any",
          [](const kit::Args& args) -> py::object {
            auto [self, cell_name] = args.take<2>();
            // Checked before the search, so that a missing run is reported as such and not as an
            // unknown cell.
            require_result(self, "[Excel] Execute first before trying to get results");
            py::object cell = first_cell(self.attr("_named_output_cells"), {{"name", cell_name}});
            if (!cell)
              kit::raise(PyExc_RuntimeError,
                         "[Excel] Cell with name " + kit::str(cell_name) + " could not be found in output");
            // This is the value the cell object holds now; a cell that no entry matched keeps its
            // earlier one.
            return cell.attr("result");
          },
          "The value of the declared named output cell `name`.")
      .method(
          "get_direct_cell_result", "(self, sheet_name: str, column: str, row: int) -> Any",
          [](const kit::Args& args) -> py::object {
            auto [self, sheet_name, column, row] = args.take<4>();
            require_result(self, "[Excel] Execute first before trying to get results");
            py::object cell = first_cell(self.attr("_direct_output_cells"),
                                         {{"sheet_name", sheet_name}, {"column", column}, {"row", row}});
            if (!cell)
              kit::raise(PyExc_RuntimeError, "[Excel] Cell with signature (" + kit::str(sheet_name) + ", " +
                                                 kit::str(column) + ", " + kit::str(row) +
                                                 ") could not be found in output");
            return cell.attr("result");
          },
          "The value of the declared direct output cell on `sheet_name`, `column` and `row`.")
      .method(
          "get_filled_template", "(self) -> File",
          [](const kit::Args& args) {
            // Goes through the property, so it raises SpreadsheetError when there is no workbook
            // yet. getvalue takes the whole buffer, however far a caller has already read the
            // shared stream.
            return name("File").attr("from_data")(args[0].attr("filled_template").attr("getvalue")());
          },
          "The filled workbook as a new File.")
      .property(
          "filled_template",
          [](const kit::Args& args) -> py::object {
            // Callers share this stream and its position: after one has read to the end, the next
            // gets nothing until it seeks back.
            py::object stream = args[0].attr("_filled_template");
            if (stream.is_none())
              kit::raise(name("SpreadsheetError"), "Execute calculation first before trying to get the filled template");
            return stream;
          },
          nullptr, "The filled workbook, the same stream on every read.", "(self) -> BytesIO")
      .property(
          "success", [](const kit::Args& args) { return read_property(args, "_success"); }, nullptr,
          "Whether the last processed run succeeded; None before one.", "(self) -> Optional[bool]")
      .property(
          "error_message", [](const kit::Args& args) { return read_property(args, "_error_string"); }, nullptr,
          "The worker's messages of the last processed run; None before one.", "(self) -> Optional[str]");
}

}  // namespace hadrel::external::excel
