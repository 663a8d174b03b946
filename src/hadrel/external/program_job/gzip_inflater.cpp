// gzip inflation (RFC 1952 around RFC 1951) with zlib.
#include "hadrel/external/program_job/gzip_inflater.hpp"

#include <string>

namespace hadrel::external::program_job {
namespace {

// Runs zlib's inflate over input that arrives in pieces and hands the output to a sink in blocks
// of at most 256 KiB. The zlib stream and two flags persist between calls to feed, and finish uses
// the flags to tell a complete member from a truncated one.
constexpr int kGzipOnly = 16 + MAX_WBITS;
constexpr std::size_t kOutputBlock = 1 << 18;

[[noreturn]] void fail(int code, const char* message) {
  std::string text = "Error " + std::to_string(code) + " while decompressing data";
  if (message) text += std::string(": ") + message;
  throw InflateError(text);
}

}  // namespace

GzipInflater::GzipInflater() : output_(kOutputBlock, '\0') {
  // Adding 16 to the window bits makes zlib accept a gzip header only.
  int code = inflateInit2(&stream_, kGzipOnly);
  if (code != Z_OK) fail(code, stream_.msg);
}

GzipInflater::~GzipInflater() { inflateEnd(&stream_); }

void GzipInflater::feed(std::string_view data, ByteSink& sink) {
  if (ended_ || data.empty()) return;
  started_ = true;
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream_.avail_in = static_cast<uInt>(data.size());
  while (true) {
    stream_.next_out = reinterpret_cast<Bytef*>(output_.data());
    stream_.avail_out = static_cast<uInt>(output_.size());
    int code = inflate(&stream_, Z_NO_FLUSH);
    std::size_t produced = output_.size() - stream_.avail_out;
    if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
      fail(code, stream_.msg ? stream_.msg : code == Z_DATA_ERROR ? "invalid input data" : nullptr);
    if (produced) sink.write(std::string_view(output_.data(), produced));
    if (code == Z_STREAM_END) {
      ended_ = true;
      return;
    }
    // Done with this input once it is used up and the output had room to spare.
    if (stream_.avail_in == 0 && stream_.avail_out != 0) return;
    // When the last input fills the output block exactly, the loop runs once more; if zlib then
    // has nothing left to hand over, it reports Z_BUF_ERROR, which is no failure here.
    if (code == Z_BUF_ERROR && produced == 0) return;
  }
}

void GzipInflater::finish() const {
  // A stream that never received a byte passes, because `started_` is still false.
  if (started_ && !ended_) fail(Z_BUF_ERROR, "incomplete or truncated stream");
}

}  // namespace hadrel::external::program_job
