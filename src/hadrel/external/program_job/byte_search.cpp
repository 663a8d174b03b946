// The word search of the streamed result readers: one buffer in memory,
// whatever the size of the stream.
#include <stdexcept>

#include "hadrel/external/program_job/byte_streams.hpp"

namespace hadrel::external::program_job {

long long find_word(ByteSource& source, std::string_view word, long long start, long long buffer_size) {
  const long long length = static_cast<long long>(word.size());
  if (buffer_size < length)
    throw std::invalid_argument("The buffer size must be equal or larger than the string being searched for.");
  const long long file_size = source.seek_end();
  long long position = source.seek(start);
  const long long overlap = length - 1;
  for (bool first = true;; first = false) {
    // Each read but the first steps back to overlap the one before. The first
    // does not: an occurrence that begins before `start` is not one to find.
    // Nor at the end of the stream: the last bytes are not read again forever.
    if (!first && overlap > 0 && overlap <= position && position < file_size)
      position = source.seek(position - overlap);
    std::string_view buffer = source.read(buffer_size);
    if (buffer.empty()) return -1;
    position += static_cast<long long>(buffer.size());
    std::size_t found = buffer.find(word);
    if (found != std::string_view::npos) return position - static_cast<long long>(buffer.size() - found);
  }
}

}  // namespace hadrel::external::program_job
