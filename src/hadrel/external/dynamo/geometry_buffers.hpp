// The packed buffers of a render package in the geometry file, and the
// grouping of its triangles by colour. Every buffer is read in groups of four
// bytes in the host's byte order: single-precision floats for vertices and
// normals (three per vertex), unsigned 32-bit integers for strip counts and
// for colours (red in the lowest byte, then green, blue and alpha).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace hadrel::external::dynamo {

// A buffer whose length is no whole number of four-byte groups.
class BufferLengthError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Vertices in a vertex buffer: one or two floats after the last whole triple are dropped.
std::size_t vertex_count(std::string_view bytes);
// Writes 3 * vertex_count(bytes) doubles, x, y, z per vertex.
void unpack_vertices(std::string_view bytes, double* out);

// Groups (colours or counts) in a buffer.
std::size_t group_count(std::string_view bytes);
// Writes 4 * group_count(bytes) channel values, red, green, blue, alpha per colour.
void unpack_colors(std::string_view bytes, std::uint8_t* out);
std::vector<std::uint32_t> unpack_counts(std::string_view bytes);

using Rgba = std::array<std::uint8_t, 4>;

// The faces of one colour, ascending.
struct ColorGroup {
  Rgba color;
  std::vector<std::size_t> faces;
};

// The faces grouped by their colour (4 channel values per face), the groups in
// the order in which their colours first occur.
std::vector<ColorGroup> group_faces_by_color(const std::uint8_t* face_colors, std::size_t face_count);

// Whether rows 0 .. count-1 of a per-corner array hold every corner of the group's faces.
bool holds_corners(const ColorGroup& group, std::size_t count);
// Copies the three rows of x, y, z of every face's corners (face f has the
// corners 3f, 3f+1, 3f+2), face after face.
void gather_corners(const ColorGroup& group, const double* rows, double* out);

// One line strip: `count` consecutive line vertices from `first`.
struct Strip {
  std::size_t first;
  std::size_t count;
};

// A strip that takes more line vertices than the package has.
class StripOverrunError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A strip whose first vertex has no colour.
class StripColorError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// The strips of a package, empty ones left out, each checked to lie within the
// package's line vertices and to have a colour for its first vertex.
std::vector<Strip> plan_strips(const std::vector<std::uint32_t>& counts, std::size_t vertices,
                               std::size_t color_count);

}  // namespace hadrel::external::dynamo
