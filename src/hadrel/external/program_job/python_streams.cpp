// Python streams at the edge of the streamed readers.
#include "hadrel/external/program_job/python_streams.hpp"

#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {

namespace {

const kit::ModuleName kIncrementalDecoder("codecs", "getincrementaldecoder");

// The position that io's seek returns; a stream whose seek returns nothing is asked.
long long position_after(const py::object& stream, const py::object& seek_result) {
  py::object position = seek_result.is_none() ? stream.attr("tell")() : seek_result;
  return position.cast<long long>();
}

}  // namespace

long long PythonByteSource::seek(long long offset) { return position_after(stream_, stream_.attr("seek")(offset)); }

long long PythonByteSource::seek_end() { return position_after(stream_, stream_.attr("seek")(0, 2)); }

std::string_view PythonByteSource::read(long long size) {
  held_ = stream_.attr("read")(size);
  return kit::bytes_view(held_);
}

py::object incremental_decoder(py::handle encoding) {
  return kIncrementalDecoder.get()(encoding)();
}

}  // namespace hadrel::external::program_job
