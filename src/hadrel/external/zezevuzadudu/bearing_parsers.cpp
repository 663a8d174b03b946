// The parsers of bearing-piles and verification output: version 17 reads the
// calculation parameters of bearing piles; version 19 reads those of a
// verification and every table; the other two kinds are refused.
#include "hadrel/external/output_text.hpp"
#include "hadrel/external/zezevuzadudu/pile_output.hpp"
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

namespace text_io = hadrel::external::output_text;

// Both versions close the block with this marker; their opening markers differ by the space that
// version 17 has before the bracket. parameters_pattern repeats the text in escaped form, so
// change both together.
constexpr std::string_view kBearingClose = "[END OF CALCULATION PARAMETERS BEARING PILES EC 7]";

// `open` goes into the expression as it stands, so the caller escapes its brackets. DOTALL lets
// `data` span lines, and the lazy match stops at the first closing marker. The getters below don't
// use this pattern: they read the block through parameter_lines.
py::object parameters_pattern(const std::string& open) {
  std::string br = kLineBreak;
  return name("re").attr("compile")(open + br + "(?P<data>.*?)" + br + "\\[END OF CALCULATION PARAMETERS BEARING PILES EC 7\\]",
                                    name("re").attr("DOTALL"));
}

// The five lines of the calculation-parameters block opened by `open`.
std::vector<std::string_view> parameter_lines(const kit::Utf8View& raw, std::string_view open) {
  // The lines returned are views, so the callers keep `raw` in a local for as long as they read
  // them.
  auto block = pile_output::block(raw.view(), open, kBearingClose);
  if (!block)
    raise_parsing_error("Could not extract calculation parameters (" + std::string(open) + ") from the output file.");
  std::vector<std::string_view> lines = text_io::split_lines(block->data);
  if (lines.size() != 5)
    kit::raise(PyExc_ValueError, "expected 5 calculation parameters, got " + std::to_string(lines.size()));
  return lines;
}

// Version 17 writes bare values, so position alone decides which key a line gets: the first four
// lines are numbers, the fifth a flag.
py::dict version_17_parameters(py::handle self) {
  kit::Utf8View raw = text_io::utf8_of(self.attr("_raw_results"));
  std::vector<std::string_view> lines = parameter_lines(raw, "[CALCULATION PARAMETERS BEARING PILES EC 7 ]");
  py::dict parameters;
  const char* keys[] = {"Ksi3Used", "Ksi4Used", "GammaBUsed", "GammaSUsed"};
  for (std::size_t i = 0; i < 4; ++i) parameters[keys[i]] = py::float_(text_io::to_double(lines[i]));
  // Only the exact text "1" gives True; any other text gives False rather than an error.
  parameters["IsKsi3Used"] = py::bool_(lines[4] == "1");
  return parameters;
}

// Here the keys come from the file, while position still decides the type: a first line "a = 1.25"
// gives the key "a" with the float 1.25, and the fifth line gives a bool.
py::dict version_19_parameters(py::handle self) {
  kit::Utf8View raw = text_io::utf8_of(self.attr("_raw_results"));
  std::vector<std::string_view> lines = parameter_lines(raw, "[CALCULATION PARAMETERS BEARING PILES EC 7]");
  constexpr std::string_view kSeparator = " = ";
  std::vector<std::pair<std::string_view, std::string_view>> named;
  for (std::string_view line : lines) {
    std::size_t at = line.find(kSeparator);
    // The second search starts one byte on, not past the separator, so that overlapping separators
    // are found too: in "a = = 3" the first stands at 1 and the second at 3, and the line is
    // refused.
    if (at == std::string_view::npos || line.find(kSeparator, at + 1) != std::string_view::npos)
      kit::raise(PyExc_ValueError, "a calculation parameter is written as 'name = value', not as " +
                                       kit::repr(text_io::text_of(line)));
    named.emplace_back(line.substr(0, at), line.substr(at + kSeparator.size()));
  }
  py::dict parameters;
  for (std::size_t i = 0; i < 4; ++i)
    parameters[text_io::text_of(named[i].first)] = py::float_(text_io::to_double(named[i].second));
  parameters[text_io::text_of(named[4].first)] = py::bool_(named[4].second == "1");
  return parameters;
}

// `_parse_tables` is looked up on the object, so an override in a Python subclass takes effect.
py::object version_19_tables(const kit::Args& args) {
  auto [self, as_pandas] = args.take<2>();
  return self.attr("_parse_tables")(self.attr("_raw_results"), as_pandas);
}

constexpr const char* kParametersSignature = "(self) -> Dict[str, Union[float, bool]]";

// The error is raised when the body is called, not when the class is built. The closure keeps only
// the pointer, so `message` must outlive the class, as a string literal does.
kit::Body refusal(const char* message) {
  return [message](const kit::Args&) -> py::object { raise_parsing_error(message); };
}

}  // namespace

// The base classes are fetched by name while this runs, so OutputFileParser and _ParserV19 must be
// defined before it is called.
void define_bearing_parsers(const kit::Module& module) {
  py::object base = name("OutputFileParser");
  kit::ClassBuilder(module, "_PreliminaryBearingParserV17")
      .base(base)
      .attr("_CALCULATION_PARAMETERS_PATTERN", parameters_pattern("\\[CALCULATION PARAMETERS BEARING PILES EC 7 \\]"))
      .property(
          "calculation_parameters", [](const kit::Args& args) { return version_17_parameters(args[0]); }, nullptr,
          "Calculation parameters.", kParametersSignature)
      .method("results", kResultsSignature,
              refusal("'results' for parser of model type 'Bearing Piles', calculation type 'Preliminary "
                      "Design'is not (yet) implemented for version v17."))
      .build();

  // Construction raises, so the empty dicts below are reached only on an object made without this
  // `__init__`, such as one of a subclass with its own.
  kit::ClassBuilder(module, "_VerificationParserV17")
      .base(base)
      .method("__init__", "(self, fod_file: StringIO)",
              refusal("Parser for calculation type 'Verification' is not (yet) implemented for version v17."))
      .property(
          "calculation_parameters", [](const kit::Args&) { return py::object(py::dict()); }, nullptr,
          "Calculation parameters.", kParametersSignature)
      .method("results", kResultsSignature, [](const kit::Args&) { return py::object(py::dict()); })
      .build();

  py::object tables = name("_ParserV19");
  kit::ClassBuilder(module, "_PreliminaryBearingParserV19")
      .base(base)
      .base(tables)
      .method("__init__", "(self, fod_file: StringIO)",
              refusal("Parser for model type 'Bearing Piles', calculation type 'Preliminary Design' is not "
                      "(yet)implemented for version v19."))
      .property("calculation_parameters",
                refusal("'calculation_parameters' for parser of model type 'Bearing Piles', calculation type "
                        "'Preliminary Design' is not (yet) implemented for version v19."),
                nullptr, "Calculation parameters.", kParametersSignature)
      .method("results", kResultsSignature, version_19_tables)
      .build();

  // This class adds no `__init__`, so its bases construct it. Its opening marker has no space
  // before the bracket, as in version_19_parameters.
  kit::ClassBuilder(module, "_VerificationParserV19")
      .base(base)
      .base(tables)
      .attr("_CALCULATION_PARAMETERS_PATTERN", parameters_pattern("\\[CALCULATION PARAMETERS BEARING PILES EC 7\\]"))
      .property(
          "calculation_parameters", [](const kit::Args& args) { return version_19_parameters(args[0]); }, nullptr,
          "Calculation parameters.", kParametersSignature)
      .method("results", kResultsSignature, version_19_tables)
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
