// PythonAnalysis: a Python script, sent with the job or chosen on the worker
// by its key, run on a worker with input files; the output files it wrote
// come back in the result. The script and the inputs are streamed into the
// job content as base64, one chunk at a time.
#include "hadrel/external/file_analysis.hpp"
#include "hadrel/external/python/python.hpp"
#include "hadrel/external/python/script_family.hpp"

namespace hadrel::external::python {
namespace {

// A file name or key as a JSON string, written as it is apart from the
// escapes JSON requires (the job file is UTF-8 text).
std::string json_string(py::handle value) {
  py::kwargs options;
  options["ensure_ascii"] = false;
  return kit::json_dumps(py::str(value), options);
}

const file_analysis::ModuleNames module_name("hadrel.external.python");

void write_script(py::handle self, py::handle w) {
  py::object write = w.attr("write");
  py::object script = self.attr("_script");
  if (script.is_none() || !kit::truthy(script)) {
    // The member is written even without a script, so the job text has the same four members
    // whether the script is sent or chosen by key.
    write("\"script\": {\"filename\": \"\", \"body\": \"\"}, ");
    return;
  }
  file_analysis::with_input_stream(module_name, script, [&](py::handle stream) {
    // The name sent is fixed; whatever name the script's File has is not used.
    write("\"script\": {\"filename\": \"script.py\", ");
    file_analysis::write_base64_member(self, w, "body", stream);
    write("}, ");
  });
}

void write_files(py::handle self, py::handle w) {
  py::object write = w.attr("write");
  write("\"files\": [");
  bool first = true;
  for (py::handle pair : py::iter(self.attr("_files"))) {
    std::pair<py::object, py::object> entry = kit::unpack_pair(pair);
    file_analysis::with_input_stream(module_name, entry.second, [&](py::handle stream) {
      // The separator goes in front of each entry but the first, since the iteration does not tell
      // which entry is the last. No files give [], two give [{...}, {...}].
      if (!first) write(", ");
      first = false;
      write("{\"filename\": " + json_string(entry.first) + ", ");
      file_analysis::write_base64_member(self, w, "body", stream);
      write("}");
    });
  }
  write("], ");
}

// Writes the members of a JSON object without its enclosing braces. The order of the calls matters
// for the commas: the script, key and files parts each end in one, and the output names, written
// last, do not.
void write_job_content(py::handle self, py::handle w) {
  write_script(self, w);
  py::object write = w.attr("write");
  write("\"script_key\": " + json_string(self.attr("_script_key")) + ", ");
  write_files(self, w);
  write("\"output_filenames\": " + kit::json_dumps(self.attr("_output_filenames")));
}

struct WorkerMessage {
  const char* message;
  // The name of an attribute of this Python module, resolved only when the error is raised. A new
  // row therefore needs a class that module.cpp has imported, as it does ExecutionError and
  // LicenseError.
  const char* error_type;
  const char* text;
};

constexpr WorkerMessage kWorkerMessages[] = {
    {"Error converting config.ExecutablePath into absolute path", "ExecutionError",
     "Error reading path from configuration file, please check the configuration file"},
    {"Error calling executable", "ExecutionError",
     "Cannot complete analysis, please check inputs, configuration file and server"},
    {"DIGW execution error", "LicenseError", "DIGW cannot be executed, please check license"},
};

// The whole message must equal a row's text; one with anything added matches none, and the
// function then returns without raising.
void handle_execution_error(py::handle message) {
  for (const WorkerMessage& entry : kWorkerMessages)
    if (message.equal(py::str(entry.message))) kit::raise(name(entry.error_type), entry.text);
}

// Takes the first entry whose name equals `filename`. Before a successful execute the call to
// `_get_result_content` raises ValueError, so None is returned only when there is a result to
// search.
py::object output_file(py::handle self, py::handle filename) {
  py::object content = self.attr("_get_result_content")();
  for (py::handle entry : py::iter(content[py::str("files")])) {
    if (!py::object(entry[py::str("filename")]).equal(filename)) continue;
    py::object body = name("_get_file_body")(entry[py::str("body")]);
    // An entry with empty text also gives None, and the search ends there without trying later
    // entries of the same name.
    if (body.is_none()) return body;
    return name("File").attr("from_data")(body.attr("getvalue")());
  }
  return py::none();
}

void init(py::handle self, py::handle script, py::handle script_key, py::handle files, py::handle output_filenames) {
  // Exactly one of the two must be given: this check rejects neither, the next one both. The next
  // one compares the script with None rather than testing its truth, so a falsy script object
  // beside a key is refused as well.
  if (!kit::truthy(script) && !kit::truthy(script_key))
    kit::raise(PyExc_ValueError, "Invalid call: should define `script` or `script_key`");
  if (!script.is_none() && kit::truthy(script_key))
    kit::raise(PyExc_ValueError, "Invalid call: should define `script` or `script_key` not both");
  // `super` is anchored at PythonAnalysis and not at the type of `self`; otherwise a subclass
  // instance would arrive at this same initializer again without end. The queue name is read
  // through `self`, so a subclass can set its own `_integration`.
  kit::super(name("PythonAnalysis"), self)
      .attr("__init__")(py::arg("queue_name") = self.attr("_integration"), py::arg("version") = 1);
  self.attr("_script") = script;
  self.attr("_script_key") = script_key;
  // An omitted or empty value becomes a new list for each instance. A list with entries is kept by
  // reference, and `write_files` reads it only when the job content is written, so changes made
  // until then are sent.
  self.attr("_files") = kit::truthy(files) ? py::reinterpret_borrow<py::object>(files) : py::list();
  self.attr("_output_filenames") =
      kit::truthy(output_filenames) ? py::reinterpret_borrow<py::object>(output_filenames) : py::list();
}

}  // namespace

void define_python_analysis(const kit::Module& module) {
  std::string documentation =
      std::string("Evaluates a Python script on a worker.\n\n"
                  "The script must block: started from a command prompt, it returns only when the work it "
                  "starts has finished.\n\n") +
      script_family::kScriptAndFiles +
      "Example::\n\n"
      "    script = File.from_path(Path(__file__).parent / \"script.py\")\n"
      "    files = [(\"input1.txt\", file1)]\n"
      "    analysis = PythonAnalysis(script=script, files=files, output_filenames=[\"output.txt\"])\n"
      "    analysis.execute(timeout=60)\n"
      "    output_file = analysis.get_output_file(\"output.txt\")\n\n"
      ":raises LicenseError: no licence is available\n"
      ":raises ExecutionError: the script could not be run; the message tells more\n";
  // The base class is looked up among this module's own attributes, so ExternalProgram must have
  // been imported before this function is called.
  kit::ClassBuilder(module, "PythonAnalysis")
      .base(name("ExternalProgram"))
      .doc(documentation.c_str())
      .attr("_integration", py::str("python"))
      .attr("_multipart_job_content", py::bool_(true))
      .method("__init__",
              "(self, script: File = None, script_key: str = '', "
              "files: List[Tuple[str, Union[BytesIO, File]]] = None, output_filenames: List[str] = None)",
              [](const kit::Args& args) {
                auto [self, script, script_key, files, output_filenames] = args.take<5>();
                init(self, script, script_key, files, output_filenames);
                return py::object();
              })
      .method(
          "_write_job_content", "(self, w: TextIO) -> None",
          [](const kit::Args& args) {
            write_job_content(args[0], args[1]);
            return py::object();
          },
          "Writes the script, the script key, the input files and the output file names into the job "
          "text `w`.")
      .method(
          "_handle_execution_error", "(self, message: str) -> None",
          [](const kit::Args& args) {
            handle_execution_error(args[1]);
            return py::object();
          },
          "Raises the error that a script worker's failure message stands for, if any.")
      .method(
          "get_output_file", "(self, filename: str) -> Optional[File]",
          [](const kit::Args& args) { return output_file(args[0], args[1]); },
          "The output file `filename` that the script left, as a File; None when the worker sent no "
          "such file.")
      .build();
}

}  // namespace hadrel::external::python
