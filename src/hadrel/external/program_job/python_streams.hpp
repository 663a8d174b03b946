// The edge between Python streams and the plain byte streams of the readers.
#pragma once

#include "hadrel/external/program_job/byte_streams.hpp"
#include "kit/kit.hpp"

namespace hadrel::external::program_job {

// A seekable Python binary stream as a ByteSource.
class PythonByteSource : public ByteSource {
 public:
  explicit PythonByteSource(py::object stream) : stream_(std::move(stream)) {}
  long long seek(long long offset) override;
  long long seek_end() override;
  std::string_view read(long long size) override;

 private:
  py::object stream_;
  py::object held_;
};

// A writable Python binary stream as a ByteSink.
class PythonByteSink : public ByteSink {
 public:
  explicit PythonByteSink(py::handle writer) : write_(writer.attr("write")) {}
  void write(std::string_view bytes) override { write_(py::bytes(bytes.data(), bytes.size())); }

 private:
  py::object write_;
};

}  // namespace hadrel::external::program_job
