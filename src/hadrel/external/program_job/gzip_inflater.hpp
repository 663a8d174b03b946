// Inflation of one gzip member fed piece by piece, its output handed on as it
// is produced.
#pragma once

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "hadrel/external/program_job/byte_streams.hpp"

namespace hadrel::external::program_job {

// Data that is not gzip, is corrupt or ends early. The text is the one the
// interpreter's zlib module gives for the same fault.
class InflateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GzipInflater {
 public:
  GzipInflater();
  ~GzipInflater();
  GzipInflater(const GzipInflater&) = delete;
  GzipInflater& operator=(const GzipInflater&) = delete;

  // Inflates `data` into the sink. Whatever follows the end of the first
  // member is ignored.
  void feed(std::string_view data, ByteSink& sink);
  // Throws InflateError when data began a member that has not ended: a
  // truncated stream must not pass for a whole file.
  void finish() const;

 private:
  z_stream stream_{};
  bool started_ = false;
  bool ended_ = false;
  std::string output_;
};

}  // namespace hadrel::external::program_job
