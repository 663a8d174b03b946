// Single members of a ZIP archive that lies whole in memory: the central
// directory is searched by name, and the member's data is copied (stored) or
// inflated (deflated) straight into the caller's buffer. Nothing is written to
// disk, so member names never become paths.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace hadrel::external::rfem {

// The bytes are not a ZIP archive, or a damaged one.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The member uses what this reader does not handle: encryption, or a
// compression method other than stored and deflated.
class ZipUnsupported : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZipMember {
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t size = 0;
  std::uint64_t header_offset = 0;  // of its local header within the archive
};

// The member whose name is `utf8_name` (names flagged as UTF-8) or
// `legacy_name` (the others, in code page 437; none when the name has no such
// form); the last one when the archive holds several. None when there is none.
// A member found has its compressed bytes within the archive, and a size that
// they can plausibly make.
std::optional<ZipMember> find_member(std::string_view archive, std::string_view utf8_name,
                                     std::optional<std::string_view> legacy_name);

// Writes the member's `size` bytes into `out` and checks their CRC-32.
void extract_member(std::string_view archive, const ZipMember& member, char* out);

}  // namespace hadrel::external::rfem
