// Block-wise base64 decoding of streamed result values, and piecewise
// encoding of streamed job inputs.
#include "hadrel/external/program_job/base64_blocks.hpp"

#include <algorithm>
#include <array>

#include "kit/kit.hpp"

namespace hadrel::external::program_job {
namespace {

// Turns base64 text into bytes and bytes into base64 text without holding a whole value in memory.
// A lookup table classifies each character for decode_base64_block, which BlockedBase64Decoder
// calls on text it has cut to fixed lengths before passing the bytes to its sink. In the other
// direction, Base64StreamEncoder returns text for complete 3-byte groups and carries the
// remainder. Both classes hold input back between calls, so finish must follow the last feed or
// the tail is lost.
constexpr unsigned char kSkip = 0xff;
constexpr char kPad = '=';

constexpr std::array<unsigned char, 256> make_table() {
  std::array<unsigned char, 256> table{};
  for (auto& entry : table) entry = kSkip;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (unsigned char i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
  return table;
}

constexpr std::array<unsigned char, 256> kTable = make_table();

}  // namespace

void decode_base64_block(std::string_view text, std::string& out) {
  const std::size_t kept = out.size();
  // Room for the largest possible result, trimmed by finish: 10 characters reserve 9 bytes and
  // yield at most 7.
  out.resize(kept + text.size() / 4 * 3 + 3);
  char* written = out.data() + kept;
  const auto* c = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = c + text.size();
  int quad_position = 0;
  int pads = 0;
  unsigned left = 0;
  std::size_t characters = 0;
  auto finish = [&] { out.resize(static_cast<std::size_t>(written - out.data())); };
  while (c != end) {
    if (quad_position == 0 && end - c >= 4) {
      // Whole groups of four alphabet characters, the bulk of any value.
      unsigned a = kTable[c[0]], b = kTable[c[1]], d = kTable[c[2]], e = kTable[c[3]];
      // Alphabet values stay below 64 while kSkip has both top bits set, so one test over the four
      // values detects a stray or padding character and leaves the group to the slow path.
      if (((a | b | d | e) & 0xc0) == 0) {
        unsigned group = (a << 18) | (b << 12) | (d << 6) | e;
        written[0] = static_cast<char>(group >> 16);
        written[1] = static_cast<char>(group >> 8);
        written[2] = static_cast<char>(group);
        written += 3;
        characters += 4;
        c += 4;
        continue;
      }
    }
    unsigned char ch = *c++;
    if (ch == kPad) {
      // A padding character completes a group only after two or three data
      // characters; elsewhere it is skipped like any other stray character.
      if (quad_position >= 2 && quad_position + ++pads >= 4) return finish();
      continue;
    }
    unsigned value = kTable[ch];
    if (value == kSkip) continue;
    // Data after a padding character cancels it: in "QQ=Q=" the first pad is forgotten and the
    // last completes the group.
    pads = 0;
    ++characters;
    switch (quad_position) {
      case 0:
        left = value;
        break;
      case 1:
        *written++ = static_cast<char>((left << 2) | (value >> 4));
        left = value & 0x0f;
        break;
      case 2:
        *written++ = static_cast<char>((left << 4) | (value >> 2));
        left = value & 0x03;
        break;
      default:
        *written++ = static_cast<char>((left << 6) | value);
        break;
    }
    quad_position = (quad_position + 1) % 4;
  }
  finish();
  // A lone character carries 6 bits, too few for a byte. Two or three do yield bytes, which are
  // already in `out` when the padding error is thrown.
  if (quad_position == 1)
    throw Base64Error("Invalid base64-encoded string: number of data characters (" + std::to_string(characters) +
                      ") cannot be 1 more than a multiple of 4");
  if (quad_position != 0) throw Base64Error("Incorrect padding");
}

void BlockedBase64Decoder::feed(std::string_view text) {
  if (!pending_.empty()) {
    std::size_t missing = kBlock - pending_.size();
    if (text.size() < missing) {
      pending_.append(text);
      return;
    }
    // Topping up the held text first keeps block borders at multiples of kBlock, however the input
    // was cut.
    pending_.append(text.substr(0, missing));
    text.remove_prefix(missing);
    decode(pending_);
    pending_.clear();
  }
  for (; text.size() >= kBlock; text.remove_prefix(kBlock)) decode(text.substr(0, kBlock));
  pending_.assign(text);
}

void BlockedBase64Decoder::finish() {
  std::string_view rest = pending_;
  // Lengths run 65536, 16384 and so on down to 4: a rest of 22 characters is decoded as 16 and 4,
  // and the 2 left over throw.
  for (std::size_t block = kBlock; block >= kMinBlock; block /= kMinBlock)
    for (; rest.size() >= block; rest.remove_prefix(block)) decode(rest.substr(0, block));
  if (!rest.empty()) throw Base64Error("Value could not be decoded with base64 properly");
}

void BlockedBase64Decoder::decode(std::string_view block) {
  decoded_.clear();
  decode_base64_block(block, decoded_);
  if (!decoded_.empty()) sink_.write(decoded_);
}

std::string Base64StreamEncoder::feed(std::string_view bytes) {
  std::string text;
  if (!carry_.empty()) {
    std::size_t missing = std::min(3 - carry_.size(), bytes.size());
    carry_.append(bytes.substr(0, missing));
    bytes.remove_prefix(missing);
    if (carry_.size() < 3) return text;
    text = kit::b64encode(carry_);
    carry_.clear();
  }
  // Pieces of 4 and 5 bytes give 3 bytes encoded and 1 carried, then 2 taken to fill the carry and
  // 3 encoded, so no padding appears mid-stream.
  std::size_t whole = bytes.size() - bytes.size() % 3;
  text += kit::b64encode(bytes.substr(0, whole));
  carry_.assign(bytes.substr(whole));
  return text;
}

std::string Base64StreamEncoder::finish() {
  std::string text = kit::b64encode(carry_);
  carry_.clear();
  return text;
}

}  // namespace hadrel::external::program_job
