// SciaAnalysis: SCIA run on a worker with its input XML, the definition file
// that the input XML names and an .esa model. The three files are streamed
// into the job content as base64 text, one chunk in memory at a time.
#include "hadrel/external/scia/scia/scia.hpp"
#include "hadrel/external/xml/python_stream.hpp"

namespace hadrel::external::scia::scia {
namespace {

// Defines the SciaAnalysis class on top of ExternalProgram. The constructor checks and stores the
// input files and settings; write_job_content later reads them from the instance and writes them
// as members of a JSON object. The definition file's name is not asked of the app but read from
// the input XML during that write. Worker failures are translated by raise_scia_error, and the
// three output getters share one body that differs only in its key.
constexpr const char* kAnalysisDoc =
    "SCIA run on a worker of the platform. Make it from the input files, run it with execute(timeout) "
    "and fetch the output with the getters.\n\n"
    "Example::\n\n"
    "    analysis = SciaAnalysis(input_xml, xml_def, esa_model, result_type=ResultType.NONE)\n"
    "    analysis.execute(timeout=600)\n"
    "    xml_output = analysis.get_xml_output_file()\n"
    "    reactions = OutputFileParser.get_result(xml_output, \"Reactions\")\n";

constexpr const char* kConstructorDoc =
    "The analysis of the SCIA model `scia_model` (.esa) updated with the input XML `input_file` and "
    "its definition file `xml_def_file` (.def); each a File or BytesIO, read when the job runs.\n\n"
    ":param calculation_setting: the calculation that SCIA runs:\n\n"
    "    - NONE: no recalculation\n"
    "    - NOC: no calculation\n"
    "    - LIN: linear calculation; results that already exist are deleted\n"
    "    - NEL: nonlinear calculation\n"
    "    - EIG: eigenfrequency calculation\n"
    "    - STB: stability calculation\n"
    "    - INF: influence-line calculation\n"
    "    - MOB: mobile-load calculation\n"
    "    - TDA: TDA calculation\n"
    "    - SLN: Soilin calculation\n"
    "    - PHA: phases calculation\n"
    "    - NPH: nonlinear phases\n"
    "    - CSS: recalculation of cross-sections\n"
    "    - NST: nonlinear stability\n"
    "    - TID: test of the input data (solver link only)\n\n"
    ":param xml_doc_name: name of the XML input/output document for export\n"
    ":param result_type: what is returned besides the output XML: nothing (NONE), the SCIA model as "
    "updated by the calculation (MODEL) or the engineering report named by `output_document` "
    "(ENGINEERING_REPORT)\n"
    ":param output_document: name of the report to return, exactly as defined in the .esa model; needed "
    "with ResultType.ENGINEERING_REPORT\n"
    ":raises ValueError: an engineering report is asked for without `output_document`\n";

// The worker's failure messages and the errors that replace them.
void raise_scia_error(py::handle message) {
  // Statuses 2 and 3 give the same text, so an app cannot tell them apart. Only the row for status
  // 6 names an error class, which lets a missing licence be told from the other failures.
  file_analysis::raise_mapped(
      name, message,
      {{"Scia execution error: exit status 1", "Error running SCIA analysis, unable to initialize MFC"},
       {"Scia execution error: exit status 2", "Error running SCIA analysis"},
       {"Scia execution error: exit status 3", "Error running SCIA analysis"},
       {"Scia execution error: exit status 4", "Error running SCIA analysis, cannot open project file"},
       {"Scia execution error: exit status 5",
        "Error running SCIA analysis, cannot perform calculation with current settings and input"},
       {"Scia execution error: exit status 6", "Error running SCIA analysis, no license available",
        "LicenseError"},
       {"Scia execution error: exit status 7",
        "Error running SCIA analysis, cannot update the project file with the given input XML file"},
       {"Scia execution error: exit status 8", "Error running SCIA analysis, cannot generate exports"},
       {"Scia execution error: exit status 9", "Error running SCIA analysis, cannot create output XML file"}});
}

// The extension of the file that the worker returns besides the output XML.
const char* result_extension(py::handle result_type) {
  py::object result_types = name("ResultType");
  if (result_type.equal(result_types.attr("MODEL"))) return "esa";
  if (result_type.equal(result_types.attr("ENGINEERING_REPORT"))) return "pdf";
  // NONE ends here, as does any value equal to neither member above.
  return "xml";
}

// Writes members without the enclosing braces and with no comma after the last one, so the text is
// valid only inside an object that the caller opens and closes.
void write_job_content(py::handle self, py::handle w) {
  py::object write = w.attr("write");
  auto json = [](py::handle value) { return kit::json_dumps(value); };
  // `head` goes out as raw JSON and must end with a comma, because the "body" member follows it
  // directly. Any variable text in it has to pass through `json` first.
  auto file_member = [&](const std::string& head, py::handle stream) {
    write(head);
    file_analysis::write_base64_member(self, w, "body", stream);
    write("}");
  };
  // The callbacks are nested so that all three streams are open before the first write. An input
  // that cannot be opened then fails before any of the files' text has gone out.
  file_analysis::with_input_stream(name, self.attr("input_file"), [&](py::handle input) {
    file_analysis::with_input_stream(name, self.attr("xml_def_file"), [&](py::handle definition) {
      file_analysis::with_input_stream(name, self.attr("scia_model"), [&](py::handle model) {
        // This reads the input stream before it is sent. It relies on get_xml_def_name putting the
        // stream back where it was; otherwise the body written next would start at the end and be
        // empty.
        py::object definition_name = self.attr("get_xml_def_name")(input);
        write("\"files\": [");
        file_member("{\"filename\": \"scia_input.xml\", \"type\": \"xml\", ", input);
        write(", ");
        // The name comes from the input XML, so it is encoded rather than pasted between quotes:
        // a"b.def becomes "a\"b.def". The other two files travel under fixed names.
        file_member("{\"filename\": " + json(definition_name) + ", \"type\": \"def\", ", definition);
        write(", ");
        file_member("{\"filename\": \"scia_model.esa\", \"type\": \"esa\", ", model);
        write("], ");
        py::object result_type = self.attr("_result_type");
        write("\"calculation_setting\": " + json(self.attr("calculation_setting").attr("value")) + ", ");
        write("\"xml_doc_name\": " + json(self.attr("xml_doc_name")) + ", ");
        write("\"result_type\": " + json(result_type.attr("value")) + ", ");
        // Derived from the same result_type as the member before it, so the two cannot disagree:
        // MODEL gives "esa", NONE gives "xml".
        write("\"result_extension\": " + json(py::str(result_extension(result_type))) + ", ");
        write("\"output_document\": " + json(self.attr("_output_document")));
      });
    });
  });
}

// The returned body keeps the bare pointer, not a copy of the text, so `key` must outlive the
// class. The string literals passed below do.
kit::Body result_getter(const char* key) {
  return [key](const kit::Args& args) {
    auto [self, as_file] = args.take<2>();
    return self.attr("_get_result")(key, py::arg("as_file") = as_file, py::arg("base64_decode") = true);
  };
}

}  // namespace

void define_analysis(const kit::Module& module) {
  constexpr const char* kGetterSignature = "(self, as_file: bool = False) -> Optional[Union[BytesIO, File]]";
  kit::ClassBuilder(module, "SciaAnalysis")
      .base(name("ExternalProgram"))
      .doc(kAnalysisDoc)
      .attr("_multipart_job_content", py::bool_(true))
      .method(
          "__init__",
          "(self, input_file: Union[BytesIO, File], xml_def_file: Union[BytesIO, File], "
          "scia_model: Union[BytesIO, File], calculation_setting: CalcSetting = CalcSetting.LIN, "
          "xml_doc_name: str = 'output', *, result_type: ResultType = ResultType.MODEL, "
          "output_document: str = '')",
          [](const kit::Args& args) {
            // result_type and output_document are keyword-only for the caller but arrive here by
            // position, in signature order. A parameter added to the signature needs a matching
            // name here and a higher count.
            auto [self, input_file, xml_def_file, scia_model, calculation_setting, xml_doc_name, result_type,
                  output_document] = args.take<8>();
            // The class is named explicitly, as in super(SciaAnalysis, self), so that a subclass
            // instance still reaches the base constructor and does not call this one again.
            kit::super(name("SciaAnalysis"), self).attr("__init__")("scia", py::arg("version") = 2);
            // Both "" and None count as no document. For the other result types an empty name is
            // accepted and is sent as it is.
            if (result_type.equal(name("ResultType").attr("ENGINEERING_REPORT")) && !kit::truthy(output_document))
              kit::raise(PyExc_ValueError,
                         "Engineering Report is selected as result type, but no output document is specified.");
            // The files are stored unread, and write_job_content looks these attributes up afresh,
            // so a value assigned after construction is the one that is sent.
            self.attr("input_file") = input_file;
            self.attr("xml_def_file") = xml_def_file;
            self.attr("scia_model") = scia_model;
            self.attr("calculation_setting") = calculation_setting;
            self.attr("xml_doc_name") = xml_doc_name;
            self.attr("_result_type") = result_type;
            self.attr("_output_document") = output_document;
            return py::object();
          },
          kConstructorDoc)
      .method("_handle_execution_error", "(self, message: str) -> None",
              [](const kit::Args& args) {
                raise_scia_error(args[1]);
                return py::object();
              })
      .static_method(
          "get_xml_def_name", "(input_file: BinaryIO) -> str",
          [](const kit::Args& args) {
            py::handle input_file = args[0];
            std::string definition_name;
            // The XML is parsed from its beginning wherever the stream stands. The name leaves the
            // callback through the captured string.
            kit::from_start(input_file, [&] {
              xml::StreamChunks chunks(input_file);
              // A uri of C:\models\a.def yields a.def. With several def elements the one that ends
              // last decides, so a last one without a uri yields "" even if an earlier one had a
              // name.
              definition_name = xml::raising_parse_error([&] { return definition_file_name(chunks); });
            });
            return py::str(definition_name);
          },
          "The name under which the definition file travels: the `uri` of the input XML's SCIA `def` "
          "element as a bare file name, or \"\" when it has none. The stream is read whole and left "
          "where it was.\n\n"
          ":raises xml.etree.ElementTree.ParseError: the input XML is not well-formed\n")
      .method("_write_job_content", "(self, w: TextIO) -> None",
              [](const kit::Args& args) {
                // The work is in a free function that takes the instance and the writer, so this
                // wrapper only unpacks them and returns None to Python.
                write_job_content(args[0], args[1]);
                return py::object();
              })
      .method("get_xml_output_file", kGetterSignature, result_getter("output_xml"),
              "The output XML of the last successful run: a BytesIO, or with `as_file` a new File.\n\n"
              ":raises ValueError: before a successful execute\n")
      .method("get_updated_esa_model", kGetterSignature, result_getter("esa_model"),
              "The .esa model as the last successful run updated it: a BytesIO, or with `as_file` a new "
              "File.\n\n"
              ":raises ValueError: before a successful execute\n")
      .method("get_engineering_report", kGetterSignature, result_getter("engineering_report"),
              "The engineering report (.pdf) named by `output_document` of the last successful run: a "
              "BytesIO, or with `as_file` a new File.\n\n"
              ":raises ValueError: before a successful execute\n")
      .build();
}

}  // namespace hadrel::external::scia::scia
