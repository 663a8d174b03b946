// One file of a job result, decoded whole into memory: the base64 text that
// the worker stored, or the D-series output file with a given extension.
#include "hadrel/external/program_job/base64_blocks.hpp"
#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {
namespace {

// Turns base64 text from a job result into an in-memory stream. The D-series lookup only picks the
// text and hands it to `_get_file_body` through the module, so both ways share the decoding and
// the handling of empty text. Malformed base64 raises, whereas an absent file is logged and gives
// None.
const kit::ModuleName kBase64Error("binascii", "Error");

py::object file_body(py::handle file_content, py::handle encoding) {
  if (file_content.equal(py::str(""))) {
    log_result_content_not_present();
    return py::none();
  }
  py::object encoded = file_content.attr("encode")(encoding);
  std::string decoded;
  try {
    decode_base64_block(kit::bytes_view(encoded), decoded);
  } catch (const Base64Error& error) {
    // binascii.Error is a subclass of ValueError, so Python callers can catch the C++ decoder's
    // failure as either.
    kit::raise(kBase64Error.get(), error.what());
  }
  return name("io").attr("BytesIO")(py::bytes(decoded));
}

py::object dseries_file_body(py::handle result_content, py::handle extension) {
  // `files` takes precedence: once it is present, an extension that none of its entries has gives
  // None, even if there is a `body` too.
  if (result_content.contains("files")) {
    for (py::handle entry : py::iter(result_content["files"]))
      if (py::object(entry["extension"]).equal(extension)) return name("_get_file_body")(entry["body"]);
    name("logger").attr("error")(
        kit::text("No file with extension '" + kit::str(extension) + "' returned by analysis"));
    return py::none();
  }
  // A single body has no extension to compare, so it is returned whatever `extension` was asked
  // for.
  if (result_content.contains("body")) return name("_get_file_body")(result_content["body"]);
  log_result_content_not_present();
  return py::none();
}

}  // namespace

void define_result_files(const kit::Module& module) {
  module.def(
      "_get_file_body", "(file_content: str, encoding: str = 'utf-8') -> Optional[BytesIO]",
      [](const kit::Args& args) { return file_body(args[0], args[1]); },
      "The file whose base64 text `file_content` is, as a new in-memory stream at its start; None "
      "(with an error logged) when the text is empty.");
  module.def(
      "_get_dseries_file_body", "(result_content: dict, extension: str) -> Optional[BytesIO]",
      [](const kit::Args& args) { return dseries_file_body(args[0], args[1]); },
      "The file of a D-series result with the given extension (the first of its 'files' that has "
      "it), or its single 'body'; None (with an error logged) when there is no such file.");
}

}  // namespace hadrel::external::program_job
