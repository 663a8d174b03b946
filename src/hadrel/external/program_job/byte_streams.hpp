// Plain byte streams for the streamed result readers: a seekable source read
// one buffer at a time, and a sink that takes bytes as they are produced.
#pragma once

#include <cstddef>
#include <string_view>

namespace hadrel::external::program_job {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Moves to the absolute `offset` and returns it.
  virtual long long seek(long long offset) = 0;
  // Moves to the end and returns the size.
  virtual long long seek_end() = 0;
  // Up to `size` bytes from the current position; empty at the end. The view
  // stays valid until the next call on the source.
  virtual std::string_view read(long long size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// The absolute offset of the first occurrence of `word` met while reading
// from `start` in reads of `buffer_size` bytes. Consecutive reads overlap by
// one byte less than the word, so an occurrence across two reads is found.
// Returns -1 when the word is not met; throws std::invalid_argument when the
// buffer is shorter than the word.
long long find_word(ByteSource& source, std::string_view word, long long start, long long buffer_size);

}  // namespace hadrel::external::program_job
