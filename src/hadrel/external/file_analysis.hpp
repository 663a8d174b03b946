// What the file-based analyses (hadrel.external.rfem, .dsheetpiling,
// .dgeostability, .dstability, .grlweap, .robot) share: the bytes of an input
// file, base64 text, the lookup of a worker's failure message and an output
// handed back as a File on request. Each module compiles these in; the names
// they use are read from the module's own namespace when a body runs, so that
// a patch of a module name wins.
#pragma once

#include <initializer_list>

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

// `from <source> import <names>` into `module`.
inline void import_from(const kit::Module& module, const char* source, std::initializer_list<const char*> names) {
  py::module_ imported = py::module_::import(source);
  for (const char* name : names) module.add(name, imported.attr(name));
}

// __all__ of a module, in the order given.
inline void export_names(const kit::Module& module, std::initializer_list<const char*> names) {
  py::list all;
  for (const char* exported : names) all.append(exported);
  module.add("__all__", all);
}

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

// A worker message and the error text that replaces it.
struct MessageText {
  const char* message;
  const char* text;
};

// Raises ExecutionError with the text of the row whose message is the whole
// `message`, exactly; returns when no row is.
inline void raise_mapped(const ModuleNames& name, py::handle message, std::initializer_list<MessageText> table) {
  for (const MessageText& row : table)
    if (message.equal(py::str(row.message))) kit::raise(name("ExecutionError"), row.text);
}

// Raises the error that the D-series map gives for the whole `message`, if any.
inline void raise_dseries_error(const ModuleNames& name, py::handle message) {
  py::object mapped = name("_dseries_exception_map").attr("get")(message, py::make_tuple("", py::none()));
  auto [text, error_type] = kit::unpack_pair(mapped);
  if (!error_type.is_none()) kit::raise_instance(error_type(text));
}

// A decoded output: the stream itself, None for none, or with `as_file` a new
// File of the stream's bytes.
inline py::object stream_or_file(const ModuleNames& name, py::object stream, bool as_file) {
  if (stream.is_none() || !as_file) return stream;
  return name("File").attr("from_data")(stream.attr("getvalue")());
}

}  // namespace hadrel::external::file_analysis
