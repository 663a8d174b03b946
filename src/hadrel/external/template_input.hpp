// Filling a template through a platform add-on job: a document goes to a
// "fill…template/vN/jobs/" job in one of three body forms, and the job's
// product comes back as a file.
//
// - Temporary-file links: the input is uploaded as a temporary file and a
//   second, empty one is made for the product; the body carries their links
//   under the keys the service names (Word and spreadsheet templates, the
//   pile models' input).
// - Plain JSON: the body is {"input": document}; the reply's "input_file" is
//   the text of the product.
// - gzip+base64 JSON: the body's "input" is the base64 text of a gzip stream
//   of the document's JSON; the reply carries the product the same way.
//
// The names a call uses (_post_on_addon_endpoint, File, API) are read from the
// calling module's namespace when the call runs, so that a patch there wins.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "hadrel/external/bytes_stream.hpp"
#include "kit/kit.hpp"

namespace hadrel::external::template_input {

// Seconds that a template job may take.
inline constexpr int kTimeout = 60;

// The error that replaces an InternalError of the job that fills a model's
// input template: the model, not the platform, is what the app can mend.
inline constexpr const char* kModelError = "Input file could not be generated, please check your model";

// What the calls reach of other modules, read at each call.
inline const kit::ModuleName kInternalError("hadrel.errors", "InternalError");
inline const kit::ModuleName kB64Decode("base64", "b64decode");

// One template job: the module whose names the calls read, and the job's
// path below the platform's API.
struct TemplateJob {
  const char* module;
  const char* path;

  py::object name(const char* attribute) const { return kit::module_attribute(module, attribute); }
};

// Runs the job on `body` and returns its reply; `error_mapping`, when given,
// maps the error names that the service reports to the classes to raise.
inline py::object post(const TemplateJob& job, py::handle body, py::handle error_mapping = py::handle()) {
  py::object post_on_addon_endpoint = job.name("_post_on_addon_endpoint");
  if (!error_mapping) return post_on_addon_endpoint(job.path, body, py::arg("timeout") = kTimeout);
  return post_on_addon_endpoint(job.path, body, py::arg("timeout") = kTimeout,
                                py::arg("error_mapping") = error_mapping);
}

// post() of a model's document: an InternalError of the job becomes a plain
// Exception with kModelError, caused by the InternalError; every other error
// passes unchanged.
inline py::object post_model(const TemplateJob& job, py::handle body) {
  try {
    return post(job, body);
  } catch (py::error_already_set& error) {
    if (!kit::matches(error, kInternalError.get())) throw;
    kit::raise_from(PyExc_Exception, kModelError, error);
  }
}

// ---- Numbers that JSON cannot carry --------------------------------------------------

// The first float of `value` (dicts, lists and tuples within) that is not
// finite, and where it stands, e.g. ['piles'][0]['x'].
inline bool find_non_finite(py::handle value, std::string& where, py::object& found) {
  kit::RecursionGuard guard(" while looking for numbers that are not finite");
  if (PyFloat_Check(value.ptr())) {
    if (std::isfinite(PyFloat_AS_DOUBLE(value.ptr()))) return false;
    found = py::reinterpret_borrow<py::object>(value);
    return true;
  }
  const std::size_t length = where.size();
  if (PyDict_Check(value.ptr())) {
    // The items as they are now: a key's repr may run an app's code.
    for (const auto& [key, item] : kit::held_items(value)) {
      where += "[" + kit::repr(key) + "]";
      if (find_non_finite(item, where, found)) return true;
      where.resize(length);
    }
  } else if (PyList_Check(value.ptr()) || PyTuple_Check(value.ptr())) {
    std::size_t index = 0;
    for (py::handle item : value) {
      where += "[" + std::to_string(index++) + "]";
      if (find_non_finite(item, where, found)) return true;
      where.resize(length);
    }
  }
  return false;
}

// A model's document goes to the job as JSON, which has no NaN or infinity, and
// the program reads none: such a number is a fault of the model, refused with
// the calling module's ModelError before anything is uploaded or sent.
inline void refuse_non_finite(const TemplateJob& job, py::handle document) {
  std::string where;
  py::object found;
  if (find_non_finite(document, where, found))
    kit::raise(job.name("ModelError"),
               "Invalid model: numbers must be finite, but " + where + " is " + kit::str(found));
}

// ---- Temporary-file links ------------------------------------------------------------

// The body keys of the links, as a service names them.
struct LinkKeys {
  const char* input_url;             // download link of the uploaded input
  const char* upload_url;            // upload link of the product's temporary file
  const char* upload_data;           // the form fields that an upload there carries
  const char* download_url = nullptr;  // the product's download link, for a service that wants it
};

struct Links {
  py::dict body;            // the links under the keys of LinkKeys, in their order
  py::object download_url;  // where the product lies once the job has ended
};

// Makes a new API client of `module`, uploads the input with `upload(api)`,
// which returns its download link, then asks for a second, empty temporary
// file for the product.
inline Links temporary_file_links(const char* module, const LinkKeys& keys,
                                  const std::function<py::object(py::handle api)>& upload) {
  py::object api = kit::module_attribute(module, "API")();
  py::object input_url = upload(api);
  py::tuple product = kit::unpack(api.attr("_generate_temporary_file_urls")(), 3);
  Links links{py::dict(), product[2]};
  links.body[keys.input_url] = input_url;
  links.body[keys.upload_url] = product[0];
  links.body[keys.upload_data] = product[1];
  if (keys.download_url) links.body[keys.download_url] = product[2];
  return links;
}

// Uploads `document` as JSON text (the standard encoder's default form, so
// ASCII with \u escapes) through `api`; returns its download link.
inline py::object upload_json(py::handle api, py::handle document) {
  py::object stream = bytes_stream::kBytesIO.get()(py::bytes(kit::json_dumps(document)));
  return api.attr("_upload_temporary_file")(stream);
}

// ---- Body forms of a model's document ----------------------------------------------

// {"input": document}
inline py::dict json_body(py::handle document) {
  return kit::dict({{"input", py::reinterpret_borrow<py::object>(document)}});
}

// {"input": base64 text of a gzip stream of `json_text`}, the JSON text of a document
inline py::dict compressed_text_body(std::string_view json_text) {
  py::bytes compressed = kit::gzip_compress(json_text);
  return kit::dict({{"input", py::str(kit::b64encode(kit::bytes_view(compressed)))}});
}

// {"input": base64 text of a gzip stream of the document's JSON text}
inline py::dict compressed_body(py::handle document) { return compressed_text_body(kit::json_dumps(document)); }

// The bytes of a reply member written as base64 text of a gzip stream;
// characters outside the base64 alphabet are skipped.
inline py::bytes decompressed(py::handle text) {
  py::bytes compressed = kB64Decode.get()(text);
  return kit::gzip_decompress(kit::bytes_view(compressed));
}

// ---- The product as the app asked for it ---------------------------------------------

// A File of `content` (bytes or text) when `as_file` is set, else a BytesIO of
// its bytes (text as UTF-8) at its start.
inline py::object file_or_stream(const char* module, py::handle content, bool as_file) {
  if (as_file) return kit::module_attribute(module, "File").attr("from_data")(content);
  py::object data = PyUnicode_Check(content.ptr()) ? content.attr("encode")("utf-8")
                                                   : py::reinterpret_borrow<py::object>(content);
  return bytes_stream::kBytesIO.get()(data);
}

// ---- A model's input file, by body form ----------------------------------------------

// Links form: a document with a number that is not finite is refused
// (refuse_non_finite); its JSON is uploaded and the body carries
// "input_url", "upload_url" and "upload_data"; the input file is the product's
// temporary file, a File of its link or a BytesIO of its content.
inline py::object input_file_by_links(const TemplateJob& job, py::handle document, bool as_file) {
  refuse_non_finite(job, document);
  static const LinkKeys keys{"input_url", "upload_url", "upload_data"};
  Links links =
      temporary_file_links(job.module, keys, [&](py::handle api) { return upload_json(api, document); });
  post_model(job, links.body);
  py::object file = job.name("File").attr("from_url")(links.download_url);
  if (as_file) return file;
  return bytes_stream::kBytesIO.get()(file.attr("getvalue_binary")());
}

// Plain JSON form: a document with a number that is not finite is refused
// (refuse_non_finite); the input file is the text of the reply's "input_file".
inline py::object input_file_by_json(const TemplateJob& job, py::handle document, bool as_file) {
  refuse_non_finite(job, document);
  py::object reply = post_model(job, json_body(document));
  return file_or_stream(job.module, reply[py::str("input_file")], as_file);
}

// gzip+base64 form: the input file is the decompressed reply's "input_file".
inline py::object input_file_compressed(const TemplateJob& job, py::handle document, bool as_file) {
  py::object reply = post_model(job, compressed_body(document));
  return file_or_stream(job.module, decompressed(reply[py::str("input_file")]), as_file);
}

}  // namespace hadrel::external::template_input
