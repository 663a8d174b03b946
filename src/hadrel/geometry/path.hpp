// Plain typed geometry of 2-D paths: the algorithms behind the Polyline
// operations, free of Python objects. Polyline converts at the edge.
//
// One tolerance decides every test of position: two coordinates closer than
// kTolerance (in model units) are the same, a point that close to a path lies
// on it, and two segments that close along a stretch overlap there.
#pragma once

#include <cstddef>
#include <vector>

namespace hadrel::geometry::path {

inline constexpr double kTolerance = 1e-6;

struct Xy {
  double x;
  double y;
};

using Path = std::vector<Xy>;

// A place on a path: `s` counts segments (segment i runs from s = i to s = i + 1),
// `at` holds the coordinates there.
struct Station {
  double s;
  Xy at;
};

bool same(Xy a, Xy b);

// a's path followed by b's, joined where they meet: where b passes a's end, only
// the rest of b after that point follows; a b that lies wholly on a adds nothing.
Path join(const Path& a, const Path& b);

// The first place on the path within the tolerance of `point`, if any.
bool locate(const Path& path, Xy point, Station& found);

// The stretch from `from` to `to` (from.s <= to.s), both ends included.
Path between(const Path& path, const Station& from, const Station& to);

// One path per connected stretch where a and b run together, in order along a.
std::vector<Path> overlaps(const Path& a, const Path& b);

// The points where a and b meet, in order along a; a stretch they share gives
// its ends and the vertices along it.
std::vector<Xy> intersections(const Path& a, const Path& b);

// The distinct points where the vertical line at x meets the path, in order along it.
std::vector<Xy> at_x(const Path& path, double x);

bool on_path(const Path& path, Xy point);

// The index of the first of `points` that is not on the path, or points.size().
std::size_t first_off_path(const Path& path, const Path& points);

// a and b are the same line over the x range they share, whatever vertices each holds.
bool same_line(const Path& a, const Path& b);

// x never decreases along the path (strict: always increases).
bool ascending_x(const Path& path, bool strict);

// The path that follows, at every x of the range both profiles cover, the lower
// (lowest) or the higher of the two.
Path envelope(const Path& a, const Path& b, bool lowest);

}  // namespace hadrel::geometry::path
