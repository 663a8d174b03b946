// hadrel.external.generic: the generic worker analysis. The app names the
// executable by the key under which the worker's configuration defines it,
// sends input files and gets the output files it names back.
#include "hadrel/external/file_analysis.hpp"

namespace hadrel::external::generic {
namespace {

namespace file_analysis = hadrel::external::file_analysis;

// Sends named input files to a worker and finds its output files by name. The constructor checks
// the key, sets up the base job and keeps the inputs; the files are opened later, when the job
// content is written. That content is JSON text written piece by piece to a stream, so the order
// of the writes and their commas must fit together, and the enclosing braces are not written here.
// After the run, output files are looked up in the stored result content.
const file_analysis::ModuleNames generic_names("hadrel.external.generic");

// A value as JSON text (pure ASCII), to write inside the streamed content.
py::str json_text(py::handle value) { return py::str(kit::json_dumps(value)); }

// Writes the "files" member as an array with one object for each input. Two files give "files":
// [{"filename": "a.txt", "body": "..."}, {"filename": "b.txt", "body": "..."}], and no files give
// "files": [].
void write_files(py::handle self, py::handle w) {
  py::object write = w.attr("write");
  write("\"files\": [");
  bool first = true;
  for (py::handle pair : py::iter(self.attr("_files"))) {
    // Converting to a tuple lets a pair given as a list work as well.
    py::tuple entry = py::reinterpret_borrow<py::object>(pair);
    // The comma and the name are written inside the callback, so nothing of an entry goes out
    // before its input has been opened and its type accepted.
    file_analysis::with_input_stream(generic_names, entry[1], [&](py::handle stream) {
      if (!first) write(", ");
      first = false;
      // The name passes through JSON encoding because quotes or backslashes in it would otherwise
      // break the handwritten text.
      write("{\"filename\": " + kit::str(json_text(py::str(entry[0]))) + ", ");
      file_analysis::write_base64_member(self, w, "body", stream);
      write("}");
    });
  }
  write("]");
}

// Returns the first entry whose name equals `filename` exactly, and decodes the body of that entry
// alone.
py::object output_file(py::handle self, py::handle filename, bool as_file) {
  py::object content = self.attr("_get_result_content")();
  for (py::handle entry : py::iter(content["files"])) {
    if (!py::object(entry["filename"]).equal(filename)) continue;
    return file_analysis::stream_or_file(generic_names, generic_names("_get_file_body")(entry["body"]), as_file);
  }
  return py::none();
}

}  // namespace
}  // namespace hadrel::external::generic

KIT_MODULE(generic, m) {
  using namespace hadrel::external::generic;
  kit::Module module(m);
  m.doc() = "The generic worker analysis: an executable of the worker's configuration run on input files.";
  // Has to come before the class: its base is looked up in this module, and the method bodies find
  // File and `_get_file_body` there too.
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_get_file_body"});
  module.import_from("hadrel.core", {"File"});

  kit::ClassBuilder(module, "GenericAnalysis")
      .base(generic_names("ExternalProgram"))
      .doc("Runs an executable that the worker's configuration file defines under `executable_key`, with "
           "the input `files` (pairs of a file name and a File or BytesIO) in its working directory, "
           "and sends back the files named in `output_filenames`.\n\n"
           "Example::\n\n"
           "    analysis = GenericAnalysis(files=[('input.txt', file)], executable_key='run',\n"
           "                               output_filenames=['output.txt'])\n"
           "    analysis.execute(timeout=60)\n"
           "    output = analysis.get_output_file('output.txt')\n\n"
           ":raises ValueError: when no executable key is given\n")
      .attr("_integration", py::str("generic"))
      .attr("_multipart_job_content", py::bool_(true))
      .method("__init__",
              "(self, files: Optional[List[Tuple[str, Union[BytesIO, File]]]] = None, executable_key: str = None, "
              "output_filenames: List[str] = None)",
              [](const kit::Args& args) {
                auto [self, files, executable_key, output_filenames] = args.take<4>();
                // None and an empty text are both refused, before the base is set up.
                if (!kit::truthy(executable_key))
                  kit::raise(PyExc_ValueError, "Invalid call: should define `executable_key`");
                // The queue name is read through the instance, so a subclass that sets its own
                // `_integration` changes the queue.
                kit::super(generic_names("GenericAnalysis"), self)
                    .attr("__init__")(py::arg("queue_name") = self.attr("_integration"), py::arg("version") = 1);
                // A list with entries is kept, not copied, so files the caller adds to it before
                // the run are sent too. None or an empty list is replaced by a new list.
                self.attr("_files") = kit::truthy(files) ? py::reinterpret_borrow<py::object>(files) : py::list();
                self.attr("_executable_key") = executable_key;
                self.attr("_output_filenames") =
                    kit::truthy(output_filenames) ? py::reinterpret_borrow<py::object>(output_filenames) : py::list();
                return py::object();
              })
      .method("_write_job_content", "(self, w: TextIO) -> None",
              [](const kit::Args& args) {
                auto [self, w] = args.take<2>();
                write_files(self, w);
                py::object write = w.attr("write");
                // The leading comma continues the text after the "files" member, so write_files
                // has to run first.
                write(", \"executable_key\": " + kit::str(json_text(py::str(self.attr("_executable_key")))));
                // Made a list first, so that names given as a tuple or another iterable are also
                // written as a JSON array.
                write(", \"output_filenames\": " + kit::str(json_text(py::list(self.attr("_output_filenames")))));
                return py::object();
              })
      .method(
          "get_output_file", "(self, filename: str, as_file: bool = False) -> Union[BytesIO, File, None]",
          [](const kit::Args& args) {
            auto [self, filename, as_file] = args.take<3>();
            return output_file(self, filename, kit::truthy(as_file));
          },
          "The output file `filename` that the worker sent back: a BytesIO, or a File when `as_file` is "
          "set; None when the worker sent no such file.")
      .build();
}
