// The version 19 table reader and the result tables of every parser: the
// tables are found in one linear pass, their rows cut with the shell rules,
// and each column that reads as plain decimal numbers becomes a numeric column
// in C++. Any other column goes through _to_numeric as text, so the frame is
// the one that pandas' own conversion of the rows gives.
#include <cmath>
#include <cstdint>
#include <limits>

#include "hadrel/external/output_text.hpp"
#include "hadrel/external/zezevuzadudu/pile_output.hpp"
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"
#include "kit/module_state.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

namespace text_io = hadrel::external::output_text;
using Cells = std::vector<std::vector<std::string_view>>;

// The grammar a subclass may replace; the C++ reader reads this one.
kit::ModuleObject kTableGrammar;

// Column `c` as numbers: int64 when every cell is a plain integer, float64
// when every cell is a plain number or missing; none for any other column.
py::object numeric_column(const Cells& rows, std::size_t c) {
  bool integers = true;
  for (const auto& row : rows) {
    long long integer = 0;
    double number = 0;
    if (c >= row.size()) {
      integers = false;
      continue;
    }
    std::string_view cell = row[c];
    if (text_io::plain_integer(cell, integer)) continue;
    std::string_view digits = cell[0] == '-' || cell[0] == '+' ? cell.substr(1) : cell;
    // Digits too many for 64 bits are pandas' to read.
    if (digits.find_first_not_of("0123456789") == std::string_view::npos) return py::none();
    if (!text_io::plain_double(cell, number)) return py::none();
    integers = false;
  }
  const py::ssize_t count = static_cast<py::ssize_t>(rows.size());
  if (integers)
    return kit::filled_array<std::int64_t>({count}, [&](std::int64_t* out) {
      for (const auto& row : rows) {
        long long integer = 0;
        text_io::plain_integer(row[c], integer);
        *out++ = integer;
      }
    });
  return kit::filled_array<double>({count}, [&](double* out) {
    for (const auto& row : rows) {
      double number = std::numeric_limits<double>::quiet_NaN();
      if (c < row.size()) text_io::plain_double(row[c], number);
      *out++ = number;
    }
  });
}

py::list text_column(const Cells& rows, std::size_t c) {
  py::list cells;
  for (const auto& row : rows) cells.append(c < row.size() ? py::object(text_io::text_of(row[c])) : py::none());
  return cells;
}

py::list text_rows(const Cells& rows) {
  py::list listed;
  for (const auto& row : rows) {
    py::list cells;
    for (std::string_view cell : row) cells.append(text_io::text_of(cell));
    listed.append(cells);
  }
  return listed;
}

py::object frame(const std::vector<std::string_view>& labels, const Cells& rows) {
  py::object data_frame = name("pd").attr("DataFrame");
  py::list columns;
  for (std::string_view label : labels) columns.append(text_io::text_of(label));
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  // No rows, or rows that do not fit the labels: pandas builds the frame, or
  // refuses it with its own error.
  if (rows.empty() || width != labels.size())
    return data_frame(text_rows(rows), py::arg("columns") = columns).attr("apply")(name("_to_numeric"));
  py::dict by_position;
  for (std::size_t c = 0; c < width; ++c) {
    py::object column = numeric_column(rows, c);
    if (column.is_none()) column = name("_to_numeric")(name("pd").attr("Series")(text_column(rows, c)));
    by_position[py::int_(c)] = column;
  }
  py::object result = data_frame(by_position);
  result.attr("columns") = columns;
  return result;
}

void add_table(py::dict& tables, py::object table_name, py::handle columns, py::handle data, bool as_pandas) {
  kit::Utf8View column_lines = text_io::utf8_of(columns);
  kit::Utf8View data_lines = text_io::utf8_of(data);
  std::vector<std::string_view> labels = text_io::split_lines(column_lines.view());
  Cells rows;
  for (std::string_view line : text_io::split_lines(data_lines.view())) {
    rows.emplace_back();
    text_io::shell_fields(line, rows.back());
  }
  tables[table_name] = result_table(labels, rows, as_pandas);
}

py::dict parse_tables(py::handle cls, py::handle string, bool as_pandas) {
  py::dict tables;
  py::object grammar = cls.attr("_DATAFRAME_PATTERN");
  if (grammar.ptr() != kTableGrammar.ptr()) {
    for (py::handle match : grammar.attr("finditer")(string))
      add_table(tables, match.attr("group")("name"), match.attr("group")("columns"), match.attr("group")("data"),
                as_pandas);
    return tables;
  }
  try {
    kit::Utf8View text = text_io::utf8_of(string);
    for (const pile_output::Table& table : pile_output::tables(text.view()))
      add_table(tables, text_io::text_of(table.name), text_io::text_of(table.columns), text_io::text_of(table.data),
                as_pandas);
  } catch (const pile_output::UnreadableTable& unreadable) {
    raise_parsing_error("Could not extract table '" + unreadable.name + "' ([" + unreadable.name +
                        "]) from the output file.");
  }
  return tables;
}

}  // namespace

py::object result_table(const std::vector<std::string_view>& labels, const Cells& rows, bool as_pandas) {
  py::object table = frame(labels, rows);
  return as_pandas ? table : table.attr("to_dict")();
}

void define_table_reader(const kit::Module& module) {
  module.def(
      "_to_numeric", "(x)",
      [](const kit::Args& args) -> py::object {
        try {
          return name("pd").attr("to_numeric")(args[0]);
        } catch (py::error_already_set& error) {
          if (!error.matches(PyExc_Exception)) throw;
          return py::reinterpret_borrow<py::object>(args[0]);
        }
      },
      "pandas' to_numeric of `x`, or `x` itself when it does not convert.");

  std::string br = kLineBreak;
  py::object grammar = name("re").attr("compile")(
      "\\[(?P<name>.*?)\\]" + br + "\\[TABLE\\]" + br + "\\[COLUMN INDICATION\\]" + br + "(?P<columns>.*?)" + br +
          "\\[END OF COLUMN INDICATION\\]" + br + "\\[DATA\\]" + br + "(?P<data>.*?)" + br + "\\[END OF DATA\\]" +
          br + "\\[END OF TABLE\\]" + br + "\\[END OF (?P=name)\\]" + br,
      name("re").attr("DOTALL"));
  kTableGrammar.keep(grammar);
  kit::ClassBuilder(module, "_ParserV19")
      .doc("Parses data frames automatically for version 19.")
      .attr("_DATAFRAME_PATTERN", grammar)
      .class_method(
          "_parse_tables", "(cls, string: str, as_pandas: bool = True) -> Dict[str, Union[pd.DataFrame, dict]]",
          [](const kit::Args& args) { return parse_tables(args[0], args[1], kit::truthy(args[2])); },
          "Every table of `string` by name, as a DataFrame, or as its to_dict() when `as_pandas` is false.\n\n"
          ":raises ParsingError: for a table whose header stands in the text and whose body cannot be read\n"
          ":raises ValueError: for a row with an open quote, or rows as wide as no column list\n")
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
