// What the file-based analyses (hadrel.external.rfem, .dsheetpiling,
// .dgeostability, .dstability, .grlweap, .robot, .generic, .matlab, .python)
// and the AxisVM analysis share: the bytes of an input file, base64 text, an
// input file written as a base64 member of streamed job content, the command
// of a run that may return its model, the lookup of a worker's failure
// message and an output handed back as a File on request. Each module compiles these
// in; the names they use are read from the module's own namespace when a body
// runs, so that a patch of a module name wins.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "hadrel/external/bytes_stream.hpp"
#include "kit/kit.hpp"

namespace hadrel::external::file_analysis {

// The attributes of one analysis module, read when they are asked for.
class ModuleNames {
 public:
  explicit ModuleNames(const char* module) : module_(module) {}
  py::object operator()(const char* attribute) const { return kit::module_attribute(module_, attribute); }

 private:
  const char* module_;
};

// All bytes of an input file: the whole buffer of an in-memory stream,
// wherever it stands (its position is left alone), else the bytes of a File.
inline py::object input_bytes(const ModuleNames& name, py::handle input_file) {
  if (py::isinstance(input_file, name("BytesIO"))) return input_file.attr("getvalue")();
  return input_file.attr("getvalue_binary")();
}

// Standard base64 of bytes, as text.
inline py::str base64_text(py::handle data) { return py::str(kit::b64encode(kit::bytes_view(data))); }

// The job content of a program that takes one input file: the file's bytes
// as base64 text under "body".
inline py::object body_job_content(const ModuleNames& name, py::handle input_file) {
  return name("_JobContent")(py::arg("body") = base64_text(input_bytes(name, input_file)));
}

// ---- Input files as base64 members of streamed job content ----------------------

// Runs `body` with a readable byte stream of the input file `input_file`: a
// File is opened with its own open_binary() and the stream is closed when
// `body` ends, also when it fails; an app's BytesIO is handed over as it is and
// left open. Any other input raises NotImplementedError.
inline void with_input_stream(const ModuleNames& name, py::handle input_file,
                              const std::function<void(py::handle stream)>& body) {
  if (py::isinstance(input_file, name("File"))) {
    kit::with(input_file.attr("open_binary")(), body);
    return;
  }
  if (!py::isinstance(input_file, bytes_stream::kBytesIO.get())) kit::raise(PyExc_NotImplementedError);
  body(input_file);
}

// Writes the member `"<key>": "<base64 text>"` of the whole content of the
// byte stream `stream` into the job text `w`. The copy is the analysis's own
// _write_file_content_to_file: one chunk in memory at a time, from the
// stream's first byte, and the stream left where it stood.
inline void write_base64_member(py::handle self, py::handle w, const char* key, py::handle stream) {
  py::object write = w.attr("write");
  write(std::string("\"") + key + "\": \"");
  self.attr("_write_file_content_to_file")(w, stream, py::arg("base64_encoding") = true);
  write("\"");
}

// The same for an input file, a File or BytesIO, opened as with_input_stream says.
inline void write_base64_member(const ModuleNames& name, py::handle self, py::handle w, const char* key,
                                py::handle input_file) {
  with_input_stream(name, input_file, [&](py::handle stream) { write_base64_member(self, w, key, stream); });
}

// A worker message, the error text that replaces it and the module's error
// type that carries the text.
struct MessageText {
  const char* message;
  const char* text;
  const char* error = "ExecutionError";
};

// Raises the error of the row whose message is the whole `message`, exactly,
// with the row's text; returns when no row is.
inline void raise_mapped(const ModuleNames& name, py::handle message, std::initializer_list<MessageText> table) {
  for (const MessageText& row : table)
    if (message.equal(py::str(row.message))) kit::raise(name(row.error), row.text);
}

// Raises the error that the D-series map gives for the whole `message`, if any.
inline void raise_dseries_error(const ModuleNames& name, py::handle message) {
  py::object mapped = name("_dseries_exception_map").attr("get")(message, py::make_tuple("", py::none()));
  auto [text, error_type] = kit::unpack_pair(mapped);
  if (!error_type.is_none()) kit::raise_instance(error_type(text));
}

// The worker's names of the three things an analysis that runs a model and
// may return it can ask for.
struct RunCommands {
  const char* run_return_model;
  const char* run;
  const char* create_model;
};

// The command that asks for what the app wants back, by the truth of the
// analysis's `_return_results` and `_return_model`; with neither, ValueError.
inline const char* run_command(py::handle self, const RunCommands& commands) {
  bool results = kit::truthy(self.attr("_return_results"));
  bool model = kit::truthy(self.attr("_return_model"));
  if (results) return model ? commands.run_return_model : commands.run;
  if (model) return commands.create_model;
  kit::raise(PyExc_ValueError, "At least one of 'return_results' or 'return_model' should be True.");
}

// A decoded output: the stream itself, None for none, or with `as_file` a new
// File of the stream's bytes.
inline py::object stream_or_file(const ModuleNames& name, py::object stream, bool as_file) {
  if (stream.is_none() || !as_file) return stream;
  return name("File").attr("from_data")(stream.attr("getvalue")());
}

}  // namespace hadrel::external::file_analysis
