/*
 * Turns packed render buffers into plain numbers and plans how triangles and line strips are split
 * up. The functions are free of Python and shared state: the count functions give the size, the
 * caller allocates, and the unpack functions fill that memory. Faults in the data are thrown as
 * the header's own exception types, for the caller to translate.
 */
#include "hadrel/external/dynamo/geometry_buffers.hpp"

#include <cstring>
#include <string>
#include <unordered_map>

namespace hadrel::external::dynamo {
namespace {

constexpr std::size_t kGroup = 4;

// An empty buffer has zero groups; 24 bytes give 6, and 26 bytes throw.
std::size_t whole_groups(std::string_view bytes) {
  if (bytes.size() % kGroup != 0) throw BufferLengthError("unpack requires a buffer of 4 bytes");
  return bytes.size() / kGroup;
}

// Copied with memcpy because the bytes of a string view need not be aligned for a 32-bit read.
std::uint32_t group_at(const char* data, std::size_t index) {
  std::uint32_t value;
  std::memcpy(&value, data + index * kGroup, kGroup);
  return value;
}

}  // namespace

// 28 bytes are 7 floats and so 2 vertices, the seventh float being dropped; 26 bytes throw
// instead.
std::size_t vertex_count(std::string_view bytes) { return whole_groups(bytes) / 3; }

void unpack_vertices(std::string_view bytes, double* out) {
  const std::size_t floats = vertex_count(bytes) * 3;
  for (std::size_t i = 0; i < floats; ++i) {
    float value;
    std::memcpy(&value, bytes.data() + i * kGroup, kGroup);
    out[i] = value;
  }
}

std::size_t group_count(std::string_view bytes) { return whole_groups(bytes); }

// Shifting takes the channels by value: 0x80FF0000 gives red 0, green 0, blue 255 and alpha 128.
void unpack_colors(std::string_view bytes, std::uint8_t* out) {
  const std::size_t colors = group_count(bytes);
  for (std::size_t i = 0; i < colors; ++i) {
    const std::uint32_t color = group_at(bytes.data(), i);
    for (std::size_t channel = 0; channel < 4; ++channel)
      out[i * 4 + channel] = static_cast<std::uint8_t>(color >> (8 * channel));
  }
}

std::vector<std::uint32_t> unpack_counts(std::string_view bytes) {
  std::vector<std::uint32_t> counts(group_count(bytes));
  for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = group_at(bytes.data(), i);
  return counts;
}

// Faces coloured red, blue, red give the groups red {0, 2} and blue {1}.
std::vector<ColorGroup> group_faces_by_color(const std::uint8_t* face_colors, std::size_t face_count) {
  std::vector<ColorGroup> groups;
  std::unordered_map<std::uint32_t, std::size_t> group_of_color;
  for (std::size_t face = 0; face < face_count; ++face) {
    const std::uint8_t* channels = face_colors + face * 4;
    std::uint32_t key;
    std::memcpy(&key, channels, 4);
    // groups.size() is the index that a new group is about to get, so the push must follow
    // directly.
    auto [found, added] = group_of_color.try_emplace(key, groups.size());
    if (added) groups.push_back({Rgba{channels[0], channels[1], channels[2], channels[3]}, {}});
    groups[found->second].faces.push_back(face);
  }
  return groups;
}

// Faces are ascending, so checking the last one is enough: face 2 needs row 8, hence a count of at
// least 9.
bool holds_corners(const ColorGroup& group, std::size_t count) {
  return group.faces.empty() || group.faces.back() * 3 + 2 < count;
}

// Nothing is checked here: `rows` must hold every corner of the group and `out` nine doubles per
// face.
void gather_corners(const ColorGroup& group, const double* rows, double* out) {
  for (std::size_t face : group.faces) {
    std::memcpy(out, rows + face * 9, 9 * sizeof(double));
    out += 9;
  }
}

std::vector<Strip> plan_strips(const std::vector<std::uint32_t>& counts, std::size_t vertices,
                               std::size_t color_count) {
  std::vector<Strip> strips;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const std::size_t count = counts[i];
    // Skipped before the colour check, so an empty strip at the end needs no colour.
    if (count == 0) continue;
    // `offset` never exceeds `vertices`, so the subtraction cannot wrap, whereas offset + count
    // might. Counts 3, 0, 2 over 5 vertices give the strips {0, 3} and {3, 2}.
    if (count > vertices - offset)
      throw StripOverrunError("LineStripCounts entry " + std::to_string(i) + " asks for " + std::to_string(count) +
                              " vertices from vertex " + std::to_string(offset) + ", past the " +
                              std::to_string(vertices) + " line-strip vertices");
    if (offset >= color_count) throw StripColorError("list index out of range");
    strips.push_back({offset, count});
    offset += count;
  }
  return strips;
}

}  // namespace hadrel::external::dynamo
