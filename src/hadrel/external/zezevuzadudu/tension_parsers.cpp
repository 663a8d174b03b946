// The parsers of tension-piles output. Version 17 writes results blocks of
// pile-group sections; version 19 writes tables. Both write the calculation
// parameters as "value : name" lines.
#include "hadrel/external/output_text.hpp"
#include "hadrel/external/zezevuzadudu/pile_output.hpp"
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

namespace text_io = hadrel::external::output_text;

// Turns the raw text of a tension-piles run into Python dictionaries and registers the two parser
// classes that do so. The version 17 path removes the calculation-parameters blocks, then walks
// the results blocks section by section, filing pile numbers by group and tables by pile type, one
// level deeper where a section names a CPT. The parameters are read on their own by a property,
// from the same raw text. The version 19 class inherits that property but hands its results to the
// shared table reader. Both start from `_raw_results` on each call and keep no parsed result.
constexpr std::string_view kTensionOpen = "[CALCULATION PARAMETERS TENSION PILES]";
constexpr std::string_view kTensionClose = "[END OF CALCULATION PARAMETERS TENSION PILES]";

// A single line above "PILE GROUP" is the pile type; with two lines, the first is the CPT name.
// The inner ^ anchors need MULTILINE, which both users pass. Inside the repeat of the results
// pattern, re keeps just the last match of each group, so the separate sections come from this
// grammar compiled alone.
std::string section_grammar() {
  std::string br = kLineBreak;
  return "(^(?P<cpt_name>(.+))" + br + ")?^(?P<pile_type>(.+))" + br + "^\\s+PILE GROUP (?P<pile_group>\\d+)" + br +
         "^\\s+\\d+ : Number of piles in group" + br + "^(?P<piles>(^\\s+\\d+" + br + ")*)^\\s+\\d+ : Number of data rows" +
         br + "^(?P<columns>(.+))" + br + "(?P<frame>(^(.+)" + br + ")+)^" + br + "(^(?P<extra_data>(.+))" + br + br +
         ")?";
}

py::dict calculation_parameters(py::handle self) {
  kit::Utf8View raw = text_io::utf8_of(self.attr("_raw_results"));
  auto block = pile_output::block(raw.view(), kTensionOpen, kTensionClose);
  if (!block)
    raise_parsing_error("Could not extract calculation parameters ([CALCULATION PARAMETERS TENSION PILES]) from "
                        "the output file.");
  constexpr std::string_view kSeparator = " : ";
  py::dict parameters;
  for (std::string_view line : text_io::split_lines(block->data)) {
    std::size_t at = line.find(kSeparator);
    // Exactly one separator is allowed, since a second would leave open where the name begins.
    // Searching from at + 1 also catches " : : ", whose two separators share a blank.
    if (at == std::string_view::npos || line.find(kSeparator, at + 1) != std::string_view::npos)
      kit::raise(PyExc_ValueError, "a calculation parameter is written as 'value : name', not as " +
                                       kit::repr(text_io::text_of(line)));
    double value = text_io::to_double(line.substr(0, at));
    // "1.35 : factor" has its separator at 4, so the value is cut from 0 to 4 and the name from 7.
    // A name that occurs twice keeps its last value.
    parameters[text_io::text_of(line.substr(at + kSeparator.size()))] = py::float_(value);
  }
  return parameters;
}

// The raw results without their calculation-parameters blocks.
std::string without_parameters(std::string_view raw) {
  std::string rest;
  std::size_t from = 0;
  // The parameters block has the same "[name] ... [END OF name]" form as a results block, so it is
  // taken out before those are sought. Offsets count from the substring searched: after a block
  // ending at 180, one found at 20 to 60 makes `from` 240.
  while (auto block = pile_output::block(raw.substr(from), kTensionOpen, kTensionClose)) {
    rest.append(raw.substr(from, block->open));
    from += block->end;
  }
  rest.append(raw.substr(from));
  return rest;
}

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> cut;
  text_io::split_fields(line, cut);
  return cut;
}

// Puts the piles of a group at its place in `pile_groups`: group n at n - 1.
// Groups that the file does not list stay None.
void place_group(py::list& pile_groups, const pile_output::Section& section, std::string_view block_name) {
  py::object number = text_io::to_int(section.pile_group);
  long long group = number.cast<long long>();
  // Group 0 would give place -1, which wraps to a huge unsigned index below, so it is refused
  // before the list is touched.
  if (group < 1)
    raise_parsing_error("Could not extract pile group " + std::string(section.pile_group) + " of [" +
                        std::string(block_name) + "] from the output file: pile groups are numbered from 1.");
  py::list piles;
  for (std::string_view pile : section.piles) piles.append(text_io::to_int(pile));
  while (static_cast<long long>(py::len(pile_groups)) < group) pile_groups.append(py::none());
  // Group 3 on an empty list first pads it to three Nones, then fills place 2. A group met again
  // in a later section or block replaces its earlier piles.
  pile_groups[static_cast<std::size_t>(group - 1)] = piles;
}

// The list of tables under `key` in `entries`, made on first use.
py::list table_list(py::dict& entries, py::str key, std::string_view block_name) {
  if (!entries.contains(key)) entries[key] = py::list();
  py::object found = entries[key];
  // Within a block, pile types and CPT names can share one dictionary: a pile type holds a list, a
  // CPT a nested dictionary. The kind of value shows whether the name was already used the other
  // way.
  if (!py::isinstance<py::list>(found))
    raise_parsing_error("Could not extract pile type " + kit::repr(key) + " of [" + std::string(block_name) +
                        "] from the output file: a CPT of that name stands in the same block.");
  // The same list object as in `entries`, so what the caller appends lands in the result.
  return py::reinterpret_borrow<py::list>(found);
}

py::dict version_17_results(py::handle self, bool as_pandas) {
  kit::Utf8View raw = text_io::utf8_of(self.attr("_raw_results"));
  // A local that has to outlive the loop, because the rows and fields are handled as views and not
  // as copies.
  std::string rest = without_parameters(raw.view());
  py::list pile_groups;
  py::dict data;
  for (const pile_output::ResultsBlock& block : pile_output::results_blocks(rest)) {
    py::dict entries;
    for (const pile_output::Section& section : block.sections) {
      // `pile_groups` is one list for the whole file, while `entries` starts afresh for each
      // block.
      place_group(pile_groups, section, block.name);
      std::vector<std::vector<std::string_view>> rows;
      for (std::string_view row : section.rows) rows.push_back(fields(row));
      py::object table = result_table(fields(section.columns), rows, as_pandas);
      // Copies the reference, not the dictionary. Type "P" in block "B" is filed as
      // data["B"]["P"], or as data["B"]["S1"]["P"] when the section names CPT "S1".
      py::dict target = entries;
      if (section.cpt_name) {
        py::str cpt = text_io::text_of(*section.cpt_name);
        if (!entries.contains(cpt)) entries[cpt] = py::dict();
        py::object nested = entries[cpt];
        if (!py::isinstance<py::dict>(nested))
          raise_parsing_error("Could not extract CPT " + kit::repr(cpt) + " of [" + std::string(block.name) +
                              "] from the output file: a pile type of that name stands in the same block.");
        target = py::reinterpret_borrow<py::dict>(nested);
      }
      table_list(target, text_io::text_of(section.pile_type), block.name).append(table);
    }
    // A block without sections gets no key; a block name that returns replaces the earlier
    // entries.
    if (py::len(entries)) data[text_io::text_of(block.name)] = entries;
  }
  py::dict result;
  result["pile_groups"] = pile_groups;
  result["data"] = data;
  return result;
}


}  // namespace

void define_tension_parsers(const kit::Module& module) {
  std::string br = kLineBreak;
  std::string section = section_grammar();
  py::object re = name("re");
  kit::ClassBuilder(module, "_PreliminaryTensionParserV17")
      .base(name("OutputFileParser"))
      .doc("Z-Ezevuzadudu parser for Tension Piles (EC7-NL) model\nCurrently supports only Eurocode 7 Design Results")
      .attr("_DATA_PATTERN", re.attr("compile")(section, re.attr("MULTILINE")))
      .attr("_RESULTS_PATTERN", re.attr("compile")("^\\[(?P<name>.+)\\]" + br + "(?P<data>(" + section +
                                                       ")+)^\\[END OF (?P=name)\\]",
                                                   re.attr("MULTILINE")))
      .attr("_CALCULATION_PARAMETERS_PATTERN",
            re.attr("compile")("\\[CALCULATION PARAMETERS TENSION PILES\\]" + br + "(?P<data>.*?)" + br +
                                   "\\[END OF CALCULATION PARAMETERS TENSION PILES\\]",
                               re.attr("DOTALL")))
      .property(
          "calculation_parameters", [](const kit::Args& args) { return py::object(calculation_parameters(args[0])); },
          nullptr, "Calculation parameters.", "(self) -> Dict[str, float]")
      .method(
          "results", kResultsSignature,
          [](const kit::Args& args) { return py::object(version_17_results(args[0], kit::truthy(args[1]))); },
          "{\"pile_groups\": the pile numbers of group n at place n - 1 (None for a group the file does not "
          "list), \"data\": block name to pile type (or CPT name, then pile type) to the list of that pile "
          "type's tables}.\n\n"
          ":raises ParsingError: for a pile group numbered 0\n")
      .build();

  // Both bases are looked up in the module here, so they have to be declared before this class.
  // The first supplies `calculation_parameters`, the second `_parse_tables`.
  kit::ClassBuilder(module, "_PreliminaryTensionParserV19")
      .base(name("_PreliminaryTensionParserV17"))
      .base(name("_ParserV19"))
      .method("results", kResultsSignature,
              [](const kit::Args& args) {
                // The call goes through the instance, so a subclass that overrides `_parse_tables`
                // is respected.
                auto [self, as_pandas] = args.take<2>();
                return py::object(self.attr("_parse_tables")(self.attr("_raw_results"), as_pandas));
              })
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
