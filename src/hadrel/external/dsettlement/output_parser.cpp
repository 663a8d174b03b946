// OutputFileParser: the reader of the settlement program's output file (.sld).
// The sections are found by the section finder of the parser's class; this
// file turns what it finds into the result mappings.
#include "hadrel/external/dsettlement/dsettlement.hpp"
#include "hadrel/external/dsettlement/section_finder.hpp"
#include "hadrel/external/output_text.hpp"

namespace hadrel::external::dsettlement {
namespace {

namespace text_io = hadrel::external::output_text;
namespace sld = settlement_output;
using Fields = std::vector<std::string_view>;

// The two-character break stands first, so a CRLF is taken as one break and not as a lone carriage
// return followed by another line.
constexpr const char* kBreak = "(?:\\r\\n|\\n|\\r)";

// Raises the error that Python gives for a list index out of range. Being noreturn, it can end a
// branch without a value to return.
[[noreturn]] void index_out_of_range() { kit::raise(PyExc_IndexError, "list index out of range"); }

// The fields are views into `data`, not copies, so the text behind it must outlive the rows. Each
// line gets a row, even one in which no field is found, so callers have to expect empty rows.
std::vector<Fields> rows_of(std::string_view data) {
  std::vector<Fields> rows;
  for (std::string_view line : text_io::split_lines(data)) {
    rows.emplace_back();
    text_io::split_fields(line, rows.back());
  }
  return rows;
}

// The list is created at its full length and each slot is then filled, in the order of the texts.
py::list numbers(const std::vector<std::string_view>& texts) {
  py::list values(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) values[i] = py::float_(text_io::to_double(texts[i]));
  return values;
}

// Field `c` of every row, as numbers.
py::list column(const std::vector<Fields>& rows, std::size_t c) {
  py::list values(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Indexing a vector is not checked in C++, so a row that is too short has to be caught here.
    // Fields beyond the wanted column are ignored.
    if (c >= rows[r].size()) index_out_of_range();
    values[r] = py::float_(text_io::to_double(rows[r][c]));
  }
  return values;
}

// Column name (each line of `headers`) to that column's numbers in `data`.
py::dict columns_by_name(std::string_view headers, std::string_view data) {
  std::vector<Fields> rows = rows_of(data);
  py::dict columns;
  std::size_t c = 0;
  // The n-th header line belongs to the n-th field of each row. Headers Depth and Stress over the
  // rows (0, 5) and (1, 7) give {"Depth": [0.0, 1.0], "Stress": [5.0, 7.0]}. A header that occurs
  // twice keeps the later column, and without rows each header gets an empty list.
  for (std::string_view header : text_io::split_lines(headers)) columns[text_io::text_of(header)] = column(rows, c++);
  return columns;
}

// The value lines of a depths, leakages or drained-layers list, without its first line.
std::vector<std::string_view> listed(SectionFinder& finder, const char* attribute, std::string_view vertical,
                                     const char* open, const char* close) {
  std::vector<std::string_view> lines;
  // A section that is not found leaves the list empty, which is not treated as an error.
  if (auto data = finder.listed_values(attribute, vertical, open, close)) lines = text_io::split_lines(*data);
  // Erasing from an empty vector is undefined, so the test must stay.
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

// Turns the table into one list of times and one list per load. The two counts are taken as the
// file states them and are not compared with the rows that follow.
py::dict time_settlement(const sld::TimeSettlement& table) {
  py::dict result;
  result["load_step_count"] = text_io::to_int(table.load_steps);
  result["time_step_count"] = text_io::to_int(table.time_steps);
  std::vector<Fields> rows = rows_of(table.data);
  // Without rows there is no width to read, so the result has the counts and an empty time list
  // but no load keys.
  if (rows.empty()) {
    result["time"] = py::list();
    return result;
  }
  std::size_t width = rows.front().size();
  // All rows are compared with the first before any column is read. With rows of 3, 3 and 2 values
  // the error names row 3, counted from 1.
  for (std::size_t r = 1; r < rows.size(); ++r)
    if (rows[r].size() != width)
      kit::raise(PyExc_ValueError, "The time-settlement table has rows of " + std::to_string(width) + " and of " +
                                       std::to_string(rows[r].size()) + " values (row " + std::to_string(r + 1) +
                                       ").");
  // Rows can agree on a width of zero, in which case there is no time column to read.
  if (!width) index_out_of_range();
  result["time"] = column(rows, 0);
  // Field 0 is the time, so a width of 3 gives load_1 and load_2.
  for (std::size_t k = 1; k < width; ++k) result[("load_" + std::to_string(k)).c_str()] = column(rows, k);
  return result;
}

// Maps each time to its table of columns. The headers stand once before the blocks and serve for
// all of them.
py::dict vertical_data(SectionFinder& finder, std::string_view vertical) {
  py::dict by_time;
  auto data = finder.time_dependent_data(vertical);
  if (!data) return by_time;
  for (const sld::TimeBlock& block : finder.time_blocks(data->data)) {
    py::float_ time(text_io::to_double(block.time));
    // The time is a float key, so a second block with the same time replaces the first.
    by_time[time] = columns_by_name(data->headers, block.data);
  }
  return by_time;
}

py::dict parse_vertical(py::handle cls, py::handle vertical_text) {
  // This object must live until the end of the function: the vertical, and the depths, leakages
  // and other pieces found in it, are views into its text.
  kit::Utf8View utf8 = text_io::utf8_of(vertical_text);
  std::string_view vertical = utf8.view();
  // The finder is given the class the method was called on, not a fixed one, so that patterns
  // replaced in a subclass can be taken into account.
  SectionFinder finder(cls);
  py::dict coordinates;
  // The axis letter becomes a lower-case key, so X in the file is "x" in the result.
  for (const auto& [axis, value] : finder.coordinates(vertical))
    coordinates[text_io::text_of(axis).attr("lower")()] = py::float_(text_io::to_double(value));
  std::vector<std::string_view> depths = listed(finder, "_DEPTHS_PATTERN", vertical, "[Depths]", "[End of Depths]");
  std::vector<std::string_view> leakages =
      listed(finder, "_LEAKAGES_PATTERN", vertical, "[Leakages]", "[End of Leakages]");
  std::vector<std::string_view> drained =
      listed(finder, "_DRAINED_LAYERS_PATTERN", vertical, "[Drained Layers]", "[End of Drained Layers]");
  // Stresses and time settlement start as empty dictionaries and stay so when their section is not
  // found.
  py::dict stresses;
  if (auto found = finder.stresses(vertical)) stresses = columns_by_name(found->headers, found->data);
  py::dict per_load;
  if (auto found = finder.time_settlement(vertical)) per_load = time_settlement(*found);
  py::dict at_times = vertical_data(finder, vertical);
  // All seven keys are set whatever the file holds; a section that was not found gives an empty
  // list or dictionary. Callers can therefore index a key without testing for it.
  py::dict result;
  result["coordinates"] = coordinates;
  result["depths"] = numbers(depths);
  result["leakages"] = numbers(leakages);
  result["drained_layers"] = numbers(drained);
  result["stresses"] = stresses;
  result["time_settlement_per_load"] = per_load;
  result["vertical_data"] = at_times;
  return result;
}

// Groups the rows of one table by vertical. With headers Vertical, Time and Settlement, the rows
// (1, 10, 0.2) and (1, 20, 0.3) become {1: {"Time": [10.0, 20.0], "Settlement": [0.2, 0.3]}}.
// Without the section the result is empty.
py::dict parse_residual_settlements(py::handle cls, py::handle results_text) {
  py::dict by_vertical;
  SectionFinder finder(cls);
  kit::Utf8View results = text_io::utf8_of(results_text);
  auto section = finder.residual_settlements(results.view());
  if (!section) return by_vertical;
  std::vector<std::string_view> names = text_io::split_lines(section->headers);
  // The first header belongs to the vertical number, which becomes the outer key and not a column.
  // From here on, keys[k - 1] names field k of a row.
  if (!names.empty()) names.erase(names.begin());
  std::vector<py::str> keys;
  for (std::string_view column_name : names) keys.push_back(text_io::text_of(column_name));
  for (const Fields& row : rows_of(section->data)) {
    // The number of the vertical is read from the first field, so a row without fields cannot be
    // placed and raises instead.
    if (row.empty()) index_out_of_range();
    py::object vertical = text_io::to_int(row[0]);
    // Rows of one vertical need not follow each other: the dictionary is created at the first and
    // reused for the later ones.
    if (!by_vertical.contains(vertical)) by_vertical[vertical] = py::dict();
    py::dict columns = by_vertical[vertical];
    for (std::size_t k = 1; k <= keys.size(); ++k) {
      if (k >= row.size()) index_out_of_range();
      py::float_ value(text_io::to_double(row[k]));
      // Values are appended in row order. Two headers with the same name would share one list,
      // unlike in columns_by_name, where the later column replaces the earlier.
      if (!columns.contains(keys[k - 1])) columns[keys[k - 1]] = py::list();
      py::reinterpret_borrow<py::list>(columns[keys[k - 1]]).append(value);
    }
  }
  return by_vertical;
}

// Returns the text inside the results section, which the other parsing methods then work on. The
// file name is looked for only when that section is missing, to make the error message more
// useful.
py::str parse_results(py::handle cls, py::handle text) {
  kit::Utf8View utf8 = text_io::utf8_of(text);
  std::string_view file = utf8.view();
  SectionFinder finder(cls);
  if (auto results = finder.results_section(file)) return text_io::text_of(*results);
  std::string file_name = "sld-file";
  if (auto path = finder.file_name_path(file)) {
    // The name ends at the first line break of either kind. If there is none, find_first_of gives
    // npos and the whole text is kept.
    std::string_view line = path->substr(0, path->find_first_of("\r\n"));
    // Only the part after the last backslash is reported: C:\work\dam.sld becomes dam.sld. A line
    // without a backslash is used whole.
    std::size_t folder = line.rfind('\\');
    file_name = std::string(folder == std::string_view::npos ? line : line.substr(folder + 1));
  }
  kit::raise(name("ParsingError"), file_name + " contains no [Results]");
}

py::dict parse_verticals(py::handle cls, py::handle results_text) {
  py::dict verticals;
  long long number = 0;
  // Fetched from the class, so that a subclass overriding _parse_vertical has its own version
  // called for each block.
  py::object parse = cls.attr("_parse_vertical");
  SectionFinder finder(cls);
  kit::Utf8View results = text_io::utf8_of(results_text);
  // The keys count the blocks from 1 in file order; no number is read from the block. Each block
  // is turned back into a Python string because _parse_vertical takes text, not a view.
  for (std::string_view block : finder.verticals(results.view()))
    verticals[py::int_(++number)] = parse(text_io::text_of(block));
  return verticals;
}

// DOTALL lets a dot match line breaks, which section bodies of several lines need. The file name
// and co-ordinate patterns turn it off, as they must stay within a line.
py::object pattern(const std::string& text, bool dot_all = true) {
  // The module binds `re` at loading, before the parser is defined.
  py::object re = name("re");
  return dot_all ? re.attr("compile")(text, re.attr("DOTALL")) : re.attr("compile")(text);
}

}  // namespace

// Compiles the section patterns, then declares the class with its constructor, its properties and
// the class methods that do the parsing. The constructor keeps only the results text.
void define_output_parser(const kit::Module& module) {
  // A std::string is needed here because two plain C strings cannot be joined with +.
  std::string br = kBreak;
  // Builds the pattern of a simple section from its marker: "Depths" matches from [Depths] to [End
  // of Depths]. The body is matched lazily, so it ends at the first closing marker and does not
  // run on into a later section.
  auto listed_pattern = [&](const std::string& marker) {
    return pattern("\\[" + marker + "\\]" + br + "(?P<data>.*?)" + br + "\\[End of " + marker + "\\]" + br);
  };
  // The column headers have the same form in the stresses, time-dependent and residual settlement
  // sections, so the three patterns share this piece.
  std::string columns = "\\[Column Indication\\]" + br + "(?P<headers>.*?)" + br + "\\[End of Column Indication\\]" + br;
  // Each a class attribute that a subclass may replace; the linear reader stands for these.
  const std::pair<const char*, py::object> patterns[] = {
      {"_FILE_NAME_PATTERN", pattern("FILENAME\\s+: (?P<path>.*)" + br, false)},
      {"_RESULTS_PATTERN", pattern("\\[Results\\]" + br + "(?P<results>.*?)" + br + "\\[End of Results\\]")},
      {"_VERTICAL_PATTERN", pattern("\\[Vertical\\]" + br + "(?P<results>.*?)" + br + "\\[End of Vertical\\]")},
      {"_COORDINATE_PATTERN", pattern("(?P<coordinate>.*?)\\s+=\\s+ (?P<axes>[X|Z])\\sco-ordinate", false)},
      {"_DEPTHS_PATTERN", listed_pattern("Depths")},
      {"_LEAKAGES_PATTERN", listed_pattern("Leakages")},
      {"_DRAINED_LAYERS_PATTERN", listed_pattern("Drained Layers")},
      {"_STRESSES_PATTERN",
       pattern("\\[Stresses\\]" + br + columns + "\\[Stress Data\\]" + br +
               "\\s*[0-9]+\\s+=\\s+Depth step count[ \\t]*" + br + "(?P<data>.*?)" + br +
               "\\[End of Stress Data\\]" + br + "\\[End of Stresses\\]")},
      {"_TIME_SETTLEMENT_PER_LOAD_PATTERN",
       pattern("\\[Time-Settlement per Load\\]" + br + "\\s*(?P<time_step_count>\\d+)\\s+=\\s+Time\\sstep\\scount\\s*" +
               br + "\\s*(?P<load_step_count>\\d+)\\s+=\\s+Load\\sstep\\scount\\s*" + br + "(?P<data>.*?)" + br +
               "\\[End of Time-Settlement per Load\\]")},
      {"_TIME_DEPENDENT_DATA_PATTERN", pattern("\\[Time-dependent Data\\]" + br + columns + "(?P<data>.*?)" + br +
                                               "\\[End of Time dependent Data\\]")},
      {"_VERTICAL_DATA_AT_TIME",
       pattern("\\[Vertical Data at Time\\]" + br + "\\s*(?P<time>\\d+\\.\\d+)\\s+=\\s+Time\\sin\\sdays[ \\t]*" + br +
               "(?P<data>.*?)" + br + "\\[End of Vertical Data at Time\\]")},
      {"_RESIDUAL_SETTLEMENTS_PATTERN",
       pattern("\\[RESIDUAL SETTLEMENTS\\]" + br + columns + "\\[DATA COUNT\\]" + br + ".*?" + br +
               "\\[END OF DATA COUNT\\]" + br + "\\[RESIDUAL SETTLEMENT DATA\\]" + br + "(?P<data>.*?)" + br +
               "\\[END OF RESIDUAL SETTLEMENT DATA\\]")},
  };
  kit::ClassBuilder parser(module, "OutputFileParser");
  parser
      .doc("Helper class to extract results from a D-Settlement output file (.sld).\n\n"
           "The parser reads text: DSettlementAnalysis.get_sld_file() gives it (the .sld bytes decoded as "
           "UTF-8), and so does a File from get_sld_file(as_file=True), whose getvalue() decodes them.\n\n"
           "Example::\n\n"
           "    parser = OutputFileParser(analysis.get_sld_file())\n"
           "    verticals = parser.vertical_results\n"
           "    residual = parser.residual_times\n\n"
           ":raises ParsingError: when the file holds no [Results] section\n");
  // The same compiled object goes to own_pattern and onto the class under the same attribute name,
  // so the two cannot differ at definition.
  for (const auto& [attribute, compiled] : patterns) {
    own_pattern(attribute, compiled);
    parser.attr(attribute, compiled);
  }
  parser
      .method("__init__", "(self, sld_file: StringIO)",
              [](const kit::Args& args) {
                // The argument needs only a getvalue() that returns text. The results section is
                // cut out here, so a file without one fails at construction and not at the first
                // property read.
                auto [self, sld_file] = args.take<2>();
                self.attr("_results") = self.attr("_parse_results")(sld_file.attr("getvalue")());
                return py::object();
              })
      .property(
          "raw_results", [](const kit::Args& args) { return py::object(args[0].attr("_results")); }, nullptr,
          "Raw result data. For convenience, specific data can also be extracted using available methods.",
          "(self) -> str")
      .property(
          "vertical_results",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // Parsed anew on each read of the property, so a caller who needs several values
            // should keep the returned dictionary. Changes made to it do not reach the parser.
            return py::object(self.attr("_parse_verticals")(self.attr("_results")));
          },
          nullptr,
          "Returns results for all verticals.\n\n"
          "{vertical number (from 1, in file order): {\"coordinates\": {\"x\": ..., \"z\": ...}, \"depths\": [...], "
          "\"leakages\": [...], \"drained_layers\": [...], \"stresses\": {column: [...]}, "
          "\"time_settlement_per_load\": {\"load_step_count\": n, \"time_step_count\": n, \"time\": [days], "
          "\"load_1\": [kPa], ...}, \"vertical_data\": {time in days: {column: [...]}}}}\n\n"
          "Leakages, drained layers and stresses are empty for some calculation models.",
          "(self) -> Dict[int, dict]")
      .property(
          "residual_times",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // Reads the same stored results text as vertical_results but does not depend on it;
            // either property can be read first.
            return py::object(self.attr("_parse_residual_settlements")(self.attr("_results")));
          },
          nullptr,
          "Returns the residual times.\n\n{vertical number: {\"Time\": [...], \"Settlement\": [...], ...}}",
          "(self) -> Dict[int, Dict[str, List[float]]]")
      .class_method("_parse_results", "(cls, sld_file: str) -> str",
                    [](const kit::Args& args) { return py::object(parse_results(args[0], args[1])); })
      .class_method("_parse_verticals", "(cls, results: str) -> Dict[int, dict]",
                    [](const kit::Args& args) { return py::object(parse_verticals(args[0], args[1])); })
      .class_method("_parse_vertical", "(cls, vertical: str) -> dict",
                    [](const kit::Args& args) { return py::object(parse_vertical(args[0], args[1])); })
      .class_method("_parse_residual_settlements", "(cls, results: str) -> Dict[int, Dict[str, List[float]]]",
                    [](const kit::Args& args) { return py::object(parse_residual_settlements(args[0], args[1])); })
      .build();
}

}  // namespace hadrel::external::dsettlement
