// get_value_as_file: one string value of a streamed result, base64-decoded
// block by block and optionally inflated from gzip, written to a new local
// file as it goes. Memory stays bounded by one block whatever the value's size.
#include <optional>

#include "hadrel/external/program_job/base64_blocks.hpp"
#include "hadrel/external/program_job/gzip_inflater.hpp"
#include "hadrel/external/program_job/program_job.hpp"
#include "hadrel/external/program_job/python_streams.hpp"

namespace hadrel::external::program_job {
namespace {

const kit::ModuleName kInflateError("zlib", "error");

// Hands decoded bytes to the inflater, whose output goes on to the file.
class InflatingSink : public ByteSink {
 public:
  explicit InflatingSink(ByteSink& file) : file_(file) {}
  void write(std::string_view bytes) override { inflater_.feed(bytes, file_); }
  void finish() const { inflater_.finish(); }

 private:
  ByteSink& file_;
  GzipInflater inflater_;
};

// The text of a piece as bytes; base64 text is ASCII, anything else is not base64.
std::string_view ascii_text(py::handle piece) {
  if (!PyUnicode_Check(piece.ptr()) || !PyUnicode_IS_ASCII(piece.ptr()))
    throw Base64Error("Value could not be decoded with base64 properly");
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(piece.ptr(), &size);
  if (!data) throw py::error_already_set();
  return {data, static_cast<std::size_t>(size)};
}

void decode_pieces(py::handle pieces, ByteSink& file, bool decompress) {
  std::optional<InflatingSink> inflating;
  if (decompress) inflating.emplace(file);
  BlockedBase64Decoder decoder(inflating ? static_cast<ByteSink&>(*inflating) : file);
  for (py::handle piece : pieces) decoder.feed(ascii_text(piece));
  decoder.finish();
  if (inflating) inflating->finish();
}

void copy_pieces(py::handle pieces, ByteSink& file, py::handle encoding) {
  for (py::handle piece : pieces) {
    py::object encoded = piece.attr("encode")(encoding);
    file.write(kit::bytes_view(encoded));
  }
}

}  // namespace

py::object value_as_file(py::handle self, py::handle key, bool base64_decode, bool decompress) {
  base64_decode = base64_decode || decompress;
  py::object file = name("File")();
  bool decoded = false;
  try {
    kit::with(file.attr("open_binary")(), [&](py::handle writer) {
      PythonByteSink sink(writer);
      py::iterator pieces = py::iter(self.attr("stream_dict_value")(key));
      try {
        if (base64_decode)
          decode_pieces(pieces, sink, decompress);
        else
          copy_pieces(pieces, sink, self.attr("encoding"));
      } catch (const InflateError& error) {
        kit::raise(kInflateError.get(), error.what());
      }
      decoded = true;
    });
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_ValueError)) throw;
  }
  if (!decoded) {
    log_result_content_not_present();
    return py::none();
  }
  // The File that made the local file owns it: the file lives as long as it.
  return file;
}

}  // namespace hadrel::external::program_job
