/*
 * Finds one member of a ZIP archive held in memory by its name and unpacks it into a buffer of the
 * caller. find_member searches for the end record from the back, walks the central directory it
 * describes and checks the chosen entry; extract_member then goes through the local header to the
 * data, copies or inflates it and compares the CRC-32. The two must be called in that order on the
 * same archive bytes, with a buffer of at least `size` bytes in between. Archive fields are read
 * through Bytes, which throws ZipError instead of reading past the end.
 */
#include "hadrel/external/rfem/zip_reader.hpp"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace hadrel::external::rfem {
namespace {

// The signatures as little-endian numbers: 0x06054b50 is stored as the bytes 50 4b 05 06, "PK"
// followed by 5 and 6.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;

// Sizes of the fixed parts only; names, extra fields and comments follow them with lengths of
// their own.
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEnd64LocatorSize = 20;
constexpr std::size_t kEnd64Size = 56;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kMaxComment = 0xFFFF;

constexpr std::uint16_t kEncrypted = 0x0001;
constexpr std::uint16_t kUtf8Name = 0x0800;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;

// Deflate cannot shrink data by more than about 1032 to 1: a larger claimed
// size is damage, and must not become a huge allocation.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// Little-endian fields of the archive, each read within its bounds.
class Bytes {
 public:
  // Keeps a view, so the archive must outlive this object and the slices taken from it.
  explicit Bytes(std::string_view data) : data_(data) {}

  std::size_t size() const { return data_.size(); }

  void require(std::uint64_t at, std::uint64_t length) const {
    // Written as a subtraction because `at + length` could wrap around. The first test keeps the
    // subtraction from going below zero.
    if (at > data_.size() || length > data_.size() - at) throw ZipError("Truncated ZIP archive");
  }

  std::uint64_t field(std::uint64_t at, int width) const {
    require(at, static_cast<std::uint64_t>(width));
    std::uint64_t value = 0;
    // Goes from the last byte to the first: 50 4b 03 04 becomes 0x04034b50.
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data_[at + i]);
    return value;
  }
  std::uint16_t u16(std::uint64_t at) const { return static_cast<std::uint16_t>(field(at, 2)); }
  std::uint32_t u32(std::uint64_t at) const { return static_cast<std::uint32_t>(field(at, 4)); }
  std::uint64_t u64(std::uint64_t at) const { return field(at, 8); }

  std::string_view slice(std::uint64_t at, std::uint64_t length) const {
    require(at, length);
    return data_.substr(at, length);
  }

 private:
  std::string_view data_;
};

struct CentralDirectory {
  std::uint64_t start = 0;  // where it lies in the archive
  std::uint64_t size = 0;
  std::uint64_t base = 0;   // of offsets in the archive: bytes prepended to it
};

// Walks backwards because a comment of up to 65535 bytes may follow the record. For 70000 bytes,
// `at` runs from 69978 down to 4443, both included.
std::uint64_t find_end_record(const Bytes& archive) {
  if (archive.size() < kEndSize) throw ZipError("File is not a zip file");
  std::uint64_t last = archive.size() - kEndSize;
  std::uint64_t first = last > kMaxComment ? last - kMaxComment : 0;
  for (std::uint64_t at = last + 1; at-- > first;)
    if (archive.u32(at) == kEndSignature && at + kEndSize + archive.u16(at + 20) <= archive.size()) return at;
  throw ZipError("File is not a zip file");
}

CentralDirectory central_directory(const Bytes& archive) {
  std::uint64_t end = find_end_record(archive);
  std::uint64_t size = archive.u32(end + 12);
  std::uint64_t offset = archive.u32(end + 16);
  std::uint64_t directory_end = end;
  // The size test keeps the subtractions from wrapping. The ZIP64 record is expected directly
  // before its locator, 76 bytes ahead of the end record, and its values replace the 32-bit ones.
  if (end >= kEnd64LocatorSize + kEnd64Size && archive.u32(end - kEnd64LocatorSize) == kEnd64LocatorSignature) {
    std::uint64_t record = end - kEnd64LocatorSize - kEnd64Size;
    if (archive.u32(record) != kEnd64Signature) throw ZipError("Corrupt ZIP64 end of central directory");
    size = archive.u64(record + 40);
    offset = archive.u64(record + 48);
    directory_end = record;
  }
  if (size > directory_end || offset > directory_end - size) throw ZipError("Bad offset for central directory");
  CentralDirectory directory;
  // The directory is taken to end where the end record begins. With directory_end 1000, size 200
  // and offset 700, the base is 100 and the directory starts at 800.
  directory.base = directory_end - size - offset;
  directory.start = directory.base + offset;
  directory.size = size;
  return directory;
}

// Sizes and offset that do not fit 32 bits are given in the ZIP64 extra field,
// in this order, each only when its 32-bit field holds the marker.
void read_zip64_extra(const Bytes& archive, std::uint64_t extra, std::uint64_t length, ZipMember& member) {
  std::uint64_t end = extra + length;
  while (extra + 4 <= end) {
    std::uint16_t id = archive.u16(extra);
    std::uint64_t data_length = archive.u16(extra + 2);
    std::uint64_t data = extra + 4;
    if (data + data_length > end) throw ZipError("Corrupt extra field");
    if (id == kZip64Extra) {
      std::uint64_t at = data;
      for (std::uint64_t* value : {&member.size, &member.compressed_size, &member.header_offset}) {
        // A value that fits its 32-bit field takes no room here, so `at` stays put: if only size
        // and offset hold the marker, the offset is in the second eight bytes.
        if (*value != kZip64Marker) continue;
        if (at + 8 > data + data_length) throw ZipError("Corrupt ZIP64 extra field");
        *value = archive.u64(at);
        at += 8;
      }
      return;
    }
    extra = data + data_length;
  }
}

std::uint64_t data_offset(const Bytes& archive, const ZipMember& member) {
  std::uint64_t header = member.header_offset;
  if (archive.u32(header) != kLocalSignature) throw ZipError("Bad magic number for file header");
  // Name and extra lengths come from the local header, since its extra field may differ from the
  // central one. A header at 100 with an 11-byte name and no extra field puts the data at 141.
  std::uint64_t offset = header + kLocalSize + archive.u16(header + 26) + archive.u16(header + 28);
  archive.require(offset, member.compressed_size);
  return offset;
}

void inflate_into(std::string_view compressed, char* out, std::uint64_t size) {
  z_stream stream{};
  // Negative window bits select raw deflate, as ZIP stores it, without zlib's header and checksum.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw ZipError("Cannot start the inflater");
  std::uint64_t read = 0;
  std::uint64_t written = 0;
  int code = Z_OK;
  // zlib counts in 32 bits: large members go through in slices.
  while (code == Z_OK) {
    if (stream.avail_in == 0) {
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + read));
      stream.avail_in = static_cast<uInt>(std::min<std::uint64_t>(compressed.size() - read, UINT_MAX));
      read += stream.avail_in;
    }
    stream.next_out = reinterpret_cast<Bytef*>(out + written);
    stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(size - written, UINT_MAX));
    uInt room = stream.avail_out;
    code = inflate(&stream, Z_NO_FLUSH);
    written += room - stream.avail_out;
    // Running out of input is no error while another slice remains. On truncated data the code
    // stays Z_BUF_ERROR and ends the loop.
    if (code == Z_BUF_ERROR && stream.avail_in == 0 && read < compressed.size()) code = Z_OK;
  }
  // Released before the check below can throw.
  inflateEnd(&stream);
  if (code != Z_STREAM_END || written != size) throw ZipError("Bad compressed data in ZIP member");
}

}  // namespace

std::optional<ZipMember> find_member(std::string_view data, std::string_view utf8_name,
                                     std::optional<std::string_view> legacy_name) {
  Bytes archive(data);
  CentralDirectory directory = central_directory(archive);
  std::optional<ZipMember> found;
  std::uint64_t at = directory.start;
  std::uint64_t end = directory.start + directory.size;
  while (at < end) {
    if (archive.u32(at) != kCentralSignature) throw ZipError("Bad magic number for central directory");
    std::uint64_t name_length = archive.u16(at + 28);
    std::uint64_t extra_length = archive.u16(at + 30);
    std::uint64_t comment_length = archive.u16(at + 32);
    ZipMember member;
    member.flags = archive.u16(at + 8);
    std::string_view name = archive.slice(at + kCentralSize, name_length);
    // A null `legacy_name` matches no entry that lacks the UTF-8 flag.
    bool matches = (member.flags & kUtf8Name) ? name == utf8_name : legacy_name && name == *legacy_name;
    if (matches) {
      member.method = archive.u16(at + 10);
      member.crc = archive.u32(at + 16);
      member.compressed_size = archive.u32(at + 20);
      member.size = archive.u32(at + 24);
      member.header_offset = archive.u32(at + 42);
      // Must come before the base is added, as the marker is recognized by the raw 32-bit value.
      read_zip64_extra(archive, at + kCentralSize + name_length, extra_length, member);
      member.header_offset += directory.base;
      // The walk goes on after a match, so the last of several entries with the same name wins, as
      // in Python's zipfile.
      found = member;
    }
    at += kCentralSize + name_length + extra_length + comment_length;
  }
  // Only the chosen entry is checked; an encrypted member elsewhere in the archive does no harm.
  if (found) {
    if (found->flags & kEncrypted) throw ZipUnsupported("Encrypted ZIP members are not supported");
    if (found->method != kStored && found->method != kDeflated)
      throw ZipUnsupported("ZIP compression method " + std::to_string(found->method) + " is not supported");
    // For 10 deflated bytes a size up to 11351 passes, as the division rounds down; 11352 is
    // refused.
    bool plausible = found->method == kStored ? found->size == found->compressed_size
                                              : found->size / kMaxDeflateRatio <= found->compressed_size;
    if (!plausible) throw ZipError("Inconsistent sizes of ZIP member");
    // The member's bytes must be there before the caller sizes a buffer by it.
    data_offset(archive, *found);
  }
  return found;
}

// `member` must come from find_member, which made sure that a stored member has equal sizes; the
// copy below writes compressed_size bytes. On an exception `out` may be partly or wholly written
// and must be discarded.
void extract_member(std::string_view data, const ZipMember& member, char* out) {
  Bytes archive(data);
  std::string_view compressed = archive.slice(data_offset(archive, member), member.compressed_size);
  if (member.method == kStored)
    std::memcpy(out, compressed.data(), compressed.size());
  else
    inflate_into(compressed, out, member.size);
  // crc32_z takes a size_t length, so members over 4 GiB need no slicing here.
  if (crc32_z(0, reinterpret_cast<const Bytef*>(out), member.size) != member.crc)
    throw ZipError("Bad CRC-32 of ZIP member");
}

}  // namespace hadrel::external::rfem
