// Base64 text decoded in blocks of a fixed length, so that a value of any
// size is decoded with one block in memory; and bytes encoded piece by piece,
// so that a stream is encoded one read at a time.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hadrel/external/program_job/byte_streams.hpp"

namespace hadrel::external::program_job {

class Base64Error : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Decodes one block of standard base64 (RFC 4648) leniently, appending the
// bytes to `out`: characters outside the alphabet are skipped, and decoding
// stops at the padding that completes a group. A group left incomplete throws
// Base64Error.
void decode_base64_block(std::string_view text, std::string& out);

// Decodes base64 text fed piece by piece in blocks of kBlock characters; what
// is left at the end is decoded in blocks a quarter as long, then a quarter of
// that, down to 4 characters. Decoded bytes go to the sink block by block.
class BlockedBase64Decoder {
 public:
  static constexpr std::size_t kMinBlock = 4;  // characters that decode to whole bytes
  static constexpr std::size_t kBlock = kMinBlock * kMinBlock * kMinBlock * kMinBlock * kMinBlock *
                                        kMinBlock * kMinBlock * kMinBlock;

  explicit BlockedBase64Decoder(ByteSink& sink) : sink_(sink) {}

  void feed(std::string_view text);
  // Decodes the rest; 1 to 3 characters that no block takes throw Base64Error.
  void finish();

 private:
  void decode(std::string_view block);

  ByteSink& sink_;
  std::string pending_;
  std::string decoded_;
};

// Encodes bytes fed piece by piece as standard base64 (RFC 4648, padded),
// whatever the length of each piece: only whole 3-byte groups are encoded
// before the end, and the one or two bytes left over wait for the next piece,
// so that the texts of the pieces join into the encoding of the whole. A
// stream whose reads return fewer bytes than asked is encoded exactly.
class Base64StreamEncoder {
 public:
  // The text of the groups that `bytes` completes.
  std::string feed(std::string_view bytes);
  // The padded text of the bytes left over.
  std::string finish();

 private:
  std::string carry_;  // fewer than 3 bytes
};

}  // namespace hadrel::external::program_job
