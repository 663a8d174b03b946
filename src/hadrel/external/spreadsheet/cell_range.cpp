// A rectangular block of input values, written from its top-left cell on.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"

namespace hadrel::external::spreadsheet {
namespace {

// Takes the first row's length as the width and stops at the first row that differs: [[1, 2], [3]]
// gives width 2, then length 1, so false. No rows at all, or only empty rows, count as
// rectangular, which is why the constructor tests for emptiness itself.
bool is_rectangular(py::handle data) {
  bool first = true;
  py::ssize_t width = 0;
  for (py::handle row : data) {
    py::ssize_t length = static_cast<py::ssize_t>(py::len(row));
    // A separate flag marks the first row because 0 is a possible width: for [[], [1]] the width
    // is 0 and the second row is rejected, where a test for width 0 would have taken 1 as the new
    // width.
    if (first) width = length;
    else if (length != width) return false;
    first = false;
  }
  return true;
}

}  // namespace

void define_cell_range(const kit::Module& module) {
  module.def(
      "_list_of_lists_is_rectangular", "(data: List[list]) -> bool",
      [](const kit::Args& args) { return py::bool_(is_rectangular(args[0])); },
      "Whether every row has the length of the first one.");

  kit::ClassBuilder(module, "InputCellRange")
      .doc("A rectangular block of input values: row i of `data` lands in row `top_row` + i, and value j of a "
           "row j columns to the right of `left_column`, on sheet `sheet_name`.\n\n"
           ":raises ValueError: when `data` is empty or its rows differ in length\n")
      .method("__init__", "(self, sheet_name: str, left_column: str, top_row: int, data: List[List[Union[float, str]]])",
              [](const kit::Args& args) {
                auto [self, sheet_name, left_column, top_row, data] = args.take<5>();
                // The outer length is tested first, so `data[0]` is never read from an empty list.
                // Only the first row is examined here; [[1], []] passes this test and fails the
                // next one.
                if (py::len(data) == 0 || py::len(data[py::int_(0)]) == 0)
                  kit::raise(PyExc_ValueError, "data should be non-empty");
                // The check is called by its module name, so a replacement of that function in the
                // module also applies here.
                if (!kit::truthy(name("_list_of_lists_is_rectangular")(data)))
                  kit::raise(PyExc_ValueError, "data should be rectangular");
                self.attr("_sheet_name") = sheet_name;
                self.attr("_left_column") = left_column;
                self.attr("_top_row") = top_row;
                // The rows are not copied: a change made to them after construction is sent by
                // `serialize` without being checked again.
                self.attr("_data") = data;
                return py::object();
              })
      .method(
          "serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // Only the corner is sent; the extent follows from the shape of `data`. With column
            // 'B', row 3 and two rows of two values, the block covers B3 to C4.
            py::dict top_left = kit::dict({{"column", self.attr("_left_column")},
                                           {"row", self.attr("_top_row")},
                                           {"sheet_name", self.attr("_sheet_name")}});
            return kit::dict({{"top_left_cell", top_left}, {"data", self.attr("_data")}});
          },
          "The range as {'top_left_cell': {'column', 'row', 'sheet_name'}, 'data': rows}; values are sent as "
          "they are.")
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // The values are left out so that a large block does not flood a log or an error
                // message.
                return kit::text("InputCellRange(sheet_name=" + kit::repr(self.attr("_sheet_name")) +
                                 ", left_column=" + kit::repr(self.attr("_left_column")) +
                                 ", top_row=" + kit::repr(self.attr("_top_row")) + ", data=...)");
              })
      .build();
}

}  // namespace hadrel::external::spreadsheet
