// OutputFileParser: the reader of an output file (.fod). Constructing it reads
// the kernel version, model type and main calculation type of the file and
// yields the concrete parser that reads such a file; every parser keeps the
// file's dump section as text.
#include "hadrel/external/output_text.hpp"
#include "hadrel/external/zezevuzadudu/pile_output.hpp"
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

namespace text_io = hadrel::external::output_text;

// Takes `re` from the module's own names, so the module must have added it before this class is
// defined. With dot_all the dot also matches line breaks; otherwise each `.*` stays within one
// line.
py::object compiled(const std::string& pattern, bool dot_all = false) {
  py::object re = name("re");
  return dot_all ? re.attr("compile")(pattern, re.attr("DOTALL")) : re.attr("compile")(pattern);
}

// The parser class for a file's major version, main calculation type and model type; nullptr when none.
const char* parser_for(std::string_view major, std::string_view main_type, std::string_view model_type) {
  // A verification is settled before the model type is looked at, so within a version both model
  // types share one parser. For example, ("19", "1", "1") gives _VerificationParserV19, while
  // ("17", "0", "1") gives _PreliminaryTensionParserV17.
  bool verification = main_type == "1";
  if (major == "17") {
    if (verification) return "_VerificationParserV17";
    if (model_type == "0") return "_PreliminaryBearingParserV17";
    if (model_type == "1") return "_PreliminaryTensionParserV17";
  } else if (major == "19") {
    if (verification) return "_VerificationParserV19";
    if (model_type == "0") return "_PreliminaryBearingParserV19";
    if (model_type == "1") return "_PreliminaryTensionParserV19";
  }
  // Reached for any other major version, and for an unlisted model type outside a verification;
  // new_parser turns the nullptr into a ParsingError.
  return nullptr;
}

// Serves as __new__: only a call on OutputFileParser itself looks into the file to pick a class. A
// concrete parser constructed directly gets a plain new instance, without the header checks.
// Python then runs __init__ on the result only if it is an instance of the class that was called,
// so the chosen classes have to derive from OutputFileParser.
py::object new_parser(py::handle cls, py::handle fod_file) {
  py::object object_new = kit::builtin_type(PyBaseObject_Type).attr("__new__");
  if (!cls.is(name("OutputFileParser"))) return object_new(cls);
  // `file` below is a view that owns no characters, so `text` and `utf8` stay as locals until the
  // parser is chosen.
  py::object text = fod_file.attr("getvalue")();
  kit::Utf8View utf8 = text_io::utf8_of(text);
  std::string_view file = utf8.view();
  auto version = pile_output::version(file);
  if (!version) raise_parsing_error("Could not extract version number ([VERSION EXTERNALS]) from the output file.");
  auto model = pile_output::model(file);
  if (!model) raise_parsing_error("Could not extract model-type ([MODEL]) from the output file.");
  auto main_type = pile_output::main_calculation_type(file);
  if (!main_type)
    raise_parsing_error("Could not extract calculation-type ([CALCULATIONTYPE]) from the output file.");
  std::string_view major = version->substr(0, version->find('.'));
  const char* parser = parser_for(major, *main_type, model->type);
  if (!parser)
    raise_parsing_error("Parser for model type '" + std::string(model->type) + ": " + std::string(model->name) +
                        "' is not (yet) implemented for version " + std::string(major) + ".");
  // The class is looked up by name when a file is read, not when this module loads, so the
  // concrete parsers can be defined after OutputFileParser.
  return object_new(name(parser));
}

}  // namespace

// Has to leave by an exception: new_parser and __init__ dereference their optionals right after
// the check that calls it.
void raise_parsing_error(const std::string& message) { kit::raise(name("ParsingError"), message); }

void define_output_parser(const kit::Module& module) {
  std::string br = kLineBreak;
  // Of the four patterns only _OUTPUT_PATTERN is compiled with dot_all, because its data group
  // runs over many lines. That group is lazy, so it ends at the first closing dump marker rather
  // than the last.
  kit::ClassBuilder(module, "OutputFileParser")
      .doc("Reads an output file (.fod) of the pile program.\n\n"
           "Constructing it from the file's text stream reads the kernel version, the model type and the "
           "main calculation type in the file and gives the parser of that kind of output, which offers "
           "calculation_parameters and results(as_pandas). The parser reads text: "
           "ZEzevuzaduduAnalysis.get_output_file() gives the file's bytes, which are UTF-8 text; take "
           "get_output_file(as_file=True), a File whose getvalue() gives that text, or decode the bytes "
           "yourself.\n\n"
           "Example::\n\n"
           "    fod = analysis.get_output_file(as_file=True)\n"
           "    parser = OutputFileParser(fod)  # or OutputFileParser(StringIO(stream.getvalue().decode()))\n"
           "    tables = parser.results()\n\n"
           ":raises ParsingError: when a header block or the dump section is missing, or that kind of "
           "output is not read\n")
      .attr("_VERSION_PATTERN", compiled("\\[VERSION EXTERNALS\\]" + br + "DGSFoundationCalc.dll=(?P<version>.*)" +
                                         br + "\\[END OF VERSION EXTERNALS\\]"))
      .attr("_MODEL_PATTERN", compiled("\\[MODEL\\]" + br + "(?P<model_type>\\d) : Model = (?P<model_type_name>.*)" +
                                       br + "\\[END OF MODEL\\]"))
      .attr("_CALCULATION_TYPE_PATTERN",
            compiled("\\[CALCULATIONTYPE\\]" + br + "\\s+(?P<main_calculation_type>\\d) : Main calculationtype( = )?" +
                     br + "\\s+(?P<sub_calculation_type>\\d) : Sub calculationtype( = )?" + br +
                     "\\[END OF CALCULATIONTYPE\\]"))
      .attr("_OUTPUT_PATTERN", compiled("\\[END OF INPUT DATA\\]" + br + "\\[DUMPFILE( OUTPUT)?\\]" + br +
                                            "(?P<data>.*?)" + br + "\\[END OF DUMPFILE( OUTPUT)?\\]",
                                        true))
      .static_method("__new__", "(cls, fod_file: StringIO)",
                     [](const kit::Args& args) { return new_parser(args[0], args[1]); })
      .method("__init__", "(self, fod_file: StringIO)",
              [](const kit::Args& args) {
                auto [self, fod_file] = args.take<2>();
                // getvalue returns the whole content whatever the stream's position, so the
                // earlier read in __new__ has used nothing up.
                py::object text = fod_file.attr("getvalue")();
                kit::Utf8View file = text_io::utf8_of(text);
                auto dump = pile_output::dump_section(file.view());
                // The dump section is checked here and not in __new__, so this check also covers
                // concrete parsers that are constructed directly.
                if (!dump) raise_parsing_error("Could not extract output ([DUMPFILE OUTPUT]) from the output file.");
                // Keeps the text on the instance, from where raw_results returns it without
                // needing the stream again.
                self.attr("_raw_results") = text_io::text_of(*dump);
                return py::object();
              })
      .property(
          "raw_results", [](const kit::Args& args) { return py::object(args[0].attr("_raw_results")); }, nullptr,
          "The dump section of the output file, as text.", "(self) -> str")
      .abstract_property(
          "calculation_parameters", [](const kit::Args&) { return py::object(); }, "Calculation parameters.",
          "(self) -> Dict[str, Union[float, bool]]")
      .abstract_method("results", kResultsSignature,
                       [](const kit::Args&) { return py::object(); },
                       ":param as_pandas: True to return the results as a dictionary of pandas DataFrame objects. "
                       "False for dicts.")
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
