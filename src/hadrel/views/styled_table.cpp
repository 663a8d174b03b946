// The table of a styled pandas frame: its values with, per styled cell, the
// background colour, text colour and bold or italic text, and per row and per
// column the text alignment that all of its cells share. Every other styling
// of the frame is dropped.
#include <limits>
#include <vector>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

const kit::ModuleName kCssConverter("pandas.io.formats.excel", "CSSToExcelConverter");

// Text of a row or column label: text as it is, anything else as str() writes it.
py::object label_text(py::handle label) {
  if (PyUnicode_Check(label.ptr())) return py::reinterpret_borrow<py::object>(label);
  return py::str(label);
}


// The colour of a CSS colour value, or None when it names none that Excel's converter knows.
py::object css_color(py::handle converter_class, py::handle value) {
  py::object code = converter_class().attr("color_to_excel")(value);
  return kit::truthy(code) ? name("Color").attr("from_hex")(code) : py::object(py::none());
}

bool all_equal(const std::vector<py::object>& entries) {
  for (const py::object& entry : entries)
    if (!compare(entry, Py_EQ, entries.front())) return false;
  return true;
}

}  // namespace

py::list frame_rows(py::handle frame) {
  py::dict nan_to_none;
  nan_to_none[py::float_(std::numeric_limits<double>::quiet_NaN())] = py::none();
  return frame.attr("replace")(nan_to_none).attr("values").attr("tolist")();
}

py::list frame_labels(py::handle labels) {
  py::list texts;
  for (py::handle label : labels.attr("tolist")()) texts.append(label_text(label));
  return texts;
}

// A header titled with each label's text.
py::list headers(py::handle labels) {
  py::object header_class = name("TableHeader");
  py::list made;
  for (py::handle text : frame_labels(labels)) made.append(header_class(text));
  return made;
}

py::tuple convert_from_pandas_styler(py::handle styler) {
  py::object converter_class = kCssConverter.get();
  py::object frame = styler.attr("data");
  py::list rows = frame_rows(frame);
  py::list column_headers = headers(frame.attr("columns"));
  py::list row_headers = headers(frame.attr("index"));
  std::vector<std::vector<py::object>> alignment(row_headers.size(),
                                                 std::vector<py::object>(column_headers.size(), py::none()));
  py::object cell_class = name("TableCell");
  for (auto [position, declarations] : py::dict(styler.attr("_compute")().attr("ctx"))) {
    auto [row_position, column_position] = kit::unpack_pair(position);
    py::dict css(kit::builtin_type(PyDict_Type)(declarations));
    py::object background = css_color(converter_class, css.attr("get")("background-color"));
    py::object text_color = css_color(converter_class, css.attr("get")("color"));
    py::object text_style = py::none();
    if (compare(css.attr("get")("font-style"), Py_EQ, py::str("italic"))) text_style = py::str("italic");
    if (compare(css.attr("get")("font-weight"), Py_EQ, py::str("bold"))) text_style = py::str("bold");
    py::object align = css.attr("get")("text-align");
    std::size_t row = row_position.cast<std::size_t>(), column = column_position.cast<std::size_t>();
    if (kit::truthy(align)) alignment.at(row).at(column) = align;
    py::object row_values = rows[row];
    row_values[column_position] =
        cell_class(py::arg("value") = row_values[column_position], py::arg("text_color") = text_color,
                   py::arg("background_color") = background, py::arg("text_style") = text_style);
  }
  // A row without cells (a frame without columns) has no alignment to share.
  for (std::size_t i = 0; i < alignment.size(); ++i)
    if (!alignment[i].empty() && all_equal(alignment[i])) row_headers[i].attr("_align") = alignment[i].front();
  for (std::size_t j = 0; !alignment.empty() && j < column_headers.size(); ++j) {
    std::vector<py::object> column;
    for (const auto& row : alignment) column.push_back(row[j]);
    if (all_equal(column)) column_headers[j].attr("_align") = column.front();
  }
  return py::make_tuple(rows, column_headers, row_headers);
}

}  // namespace hadrel::views
