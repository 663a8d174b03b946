/*
 * Finds the sections of a settlement output file for one parser class, with two readers to choose
 * from for each section. Each finder method asks replaced() for the class's pattern: a null object
 * sends the text to the linear reader, while a pattern goes through first() or every() to Python's
 * re. Both routes give the same result types. The module's patterns must be registered with
 * own_pattern before a parse, or even they take the re route.
 */
#include "hadrel/external/dsettlement/section_finder.hpp"

#include "hadrel/external/output_text.hpp"
#include "kit/module_state.hpp"

namespace hadrel::external::dsettlement {
namespace {

namespace sld = settlement_output;
namespace text_io = hadrel::external::output_text;

// The module's own compiled patterns by attribute name.
kit::ModuleObject kOwnPatterns([]() -> py::object { return py::dict(); });

}  // namespace

void own_pattern(const char* attribute, py::handle pattern) {
  // The dict takes its own reference, and a second call for the same attribute replaces the first
  // entry. A failed insert leaves a Python exception set, which the throw carries on.
  if (PyDict_SetItemString(kOwnPatterns.ptr(), attribute, pattern.ptr()) != 0) throw py::error_already_set();
}

py::object SectionFinder::replaced(const char* attribute) const {
  py::object given = cls_.attr(attribute);
  // Compared by identity, not by pattern text. The lookup gives a borrowed reference, or null for
  // an attribute never registered; null differs from given, so such a pattern counts as replaced.
  if (given.ptr() == PyDict_GetItemString(kOwnPatterns.ptr(), attribute)) return py::object();
  return given;
}

SectionFinder::Text SectionFinder::kept(py::object text) {
  // The groups re returns are new strings outside the input text, so kept_ has to hold them for
  // the views to stay valid. Entries are only added, never dropped, during a parse.
  kept_.push_back(text_io::utf8_of(text));
  return kept_.back().view();
}

SectionFinder::Groups SectionFinder::groups_of(py::handle match, Names names) {
  Groups groups;
  // match.group raises IndexError for a name the pattern lacks, so a replacement pattern must
  // define each group asked for. Results keep the order of names, which callers index by.
  for (const char* name : names) groups.push_back(kept(name ? match.attr("group")(name) : match.attr("group")()));
  return groups;
}

std::optional<SectionFinder::Groups> SectionFinder::first(py::handle pattern, Text text, Names names) {
  py::object match = pattern.attr("search")(text_io::text_of(text));
  if (match.is_none()) return std::nullopt;
  return groups_of(match, names);
}

std::vector<SectionFinder::Groups> SectionFinder::every(py::handle pattern, Text text, Names names) {
  std::vector<Groups> found;
  for (py::handle match : pattern.attr("finditer")(text_io::text_of(text))) found.push_back(groups_of(match, names));
  return found;
}

std::optional<SectionFinder::Text> SectionFinder::results_section(Text file) {
  py::object given = replaced("_RESULTS_PATTERN");
  if (!given) return sld::results_section(file);
  // The null name asks for the whole match, because the linear reader's section also includes both
  // markers.
  if (auto groups = first(given, file, {nullptr})) return (*groups)[0];
  return std::nullopt;
}

std::optional<SectionFinder::Text> SectionFinder::file_name_path(Text file) {
  py::object given = replaced("_FILE_NAME_PATTERN");
  if (!given) return sld::file_name_path(file);
  if (auto groups = first(given, file, {"path"})) return (*groups)[0];
  return std::nullopt;
}

std::vector<SectionFinder::Text> SectionFinder::verticals(Text results) {
  py::object given = replaced("_VERTICAL_PATTERN");
  if (!given) return sld::verticals(results);
  std::vector<Text> blocks;
  for (Groups& groups : every(given, results, {nullptr})) blocks.push_back(groups[0]);
  return blocks;
}

std::vector<std::pair<std::string, SectionFinder::Text>> SectionFinder::coordinates(Text vertical) {
  std::vector<std::pair<std::string, Text>> found;
  if (py::object given = replaced("_COORDINATE_PATTERN")) {
    for (Groups& groups : every(given, vertical, {"axes", "coordinate"}))
      found.emplace_back(std::string(groups[0]), groups[1]);
    return found;
  }
  // For the line "1.5 =  X co-ordinate" the linear reader gives axis 'X' and value "1.5", so the
  // pair is ("X", "1.5").
  for (const sld::Coordinate& coordinate : sld::coordinates(vertical))
    found.emplace_back(std::string(1, coordinate.axis), coordinate.value);
  return found;
}

std::optional<SectionFinder::Text> SectionFinder::listed_values(const char* attribute, Text vertical, Text open,
                                                               Text close) {
  py::object given = replaced(attribute);
  if (!given) return sld::listed_values(vertical, open, close);
  // open and close steer only the linear reader; a replacement pattern has to contain its own
  // markers.
  if (auto groups = first(given, vertical, {"data"})) return (*groups)[0];
  return std::nullopt;
}

std::optional<sld::Columns> SectionFinder::stresses(Text vertical) {
  py::object given = replaced("_STRESSES_PATTERN");
  if (!given) return sld::stresses(vertical);
  if (auto groups = first(given, vertical, {"headers", "data"})) return sld::Columns{(*groups)[0], (*groups)[1]};
  return std::nullopt;
}

std::optional<sld::TimeSettlement> SectionFinder::time_settlement(Text vertical) {
  py::object given = replaced("_TIME_SETTLEMENT_PER_LOAD_PATTERN");
  if (!given) return sld::time_settlement(vertical);
  if (auto groups = first(given, vertical, {"time_step_count", "load_step_count", "data"}))
    return sld::TimeSettlement{(*groups)[0], (*groups)[1], (*groups)[2]};
  return std::nullopt;
}

std::optional<sld::Columns> SectionFinder::time_dependent_data(Text vertical) {
  py::object given = replaced("_TIME_DEPENDENT_DATA_PATTERN");
  if (!given) return sld::time_dependent_data(vertical);
  if (auto groups = first(given, vertical, {"headers", "data"})) return sld::Columns{(*groups)[0], (*groups)[1]};
  return std::nullopt;
}

std::vector<sld::TimeBlock> SectionFinder::time_blocks(Text data) {
  py::object given = replaced("_VERTICAL_DATA_AT_TIME");
  if (!given) return sld::time_blocks(data);
  std::vector<sld::TimeBlock> blocks;
  // The group order here must match the field order of TimeBlock, time before data, since both are
  // filled by position.
  for (Groups& groups : every(given, data, {"time", "data"})) blocks.push_back({groups[0], groups[1]});
  return blocks;
}

std::optional<sld::Columns> SectionFinder::residual_settlements(Text results) {
  py::object given = replaced("_RESIDUAL_SETTLEMENTS_PATTERN");
  if (!given) return sld::residual_settlements(results);
  if (auto groups = first(given, results, {"headers", "data"})) return sld::Columns{(*groups)[0], (*groups)[1]};
  return std::nullopt;
}

}  // namespace hadrel::external::dsettlement
