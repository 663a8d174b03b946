/*
 * Computes how 2-D paths join, overlap, cross and bound each other, working segment by segment
 * under one shared tolerance. Queries between two paths sort one path's segments by x, pick the
 * candidates near each segment of the other, and intersect the pairs. Results are held as stations
 * along the first path, which lets them be sorted, merged and cut back into paths. The envelope
 * works differently: it sweeps both profiles from left to right and so relies on their x not
 * decreasing.
 */
#include "hadrel/geometry/path.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hadrel::geometry::path {
namespace {

constexpr double kTol = kTolerance;

double cross(Xy a, Xy b) { return a.x * b.y - a.y * b.x; }
Xy minus(Xy a, Xy b) { return {a.x - b.x, a.y - b.y}; }
double length(Xy v) { return std::hypot(v.x, v.y); }

// The fraction along segment a-b of the point nearest to p, unclamped.
double fraction_along(Xy p, Xy a, Xy b) {
  Xy d = minus(b, a);
  double squared = d.x * d.x + d.y * d.y;
  // A segment of zero length has no direction; 0 makes callers use its start instead of dividing
  // by zero. For a=(0,0), b=(4,0), p=(1,3) the result is 1/4.
  return squared == 0 ? 0 : ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / squared;
}

Xy point_at(Xy a, Xy b, double t) {
  // At or beyond an end the vertex itself is returned, so its coordinates carry no rounding from
  // the interpolation.
  if (t <= 0) return a;
  if (t >= 1) return b;
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

double distance_to_segment(Xy p, Xy a, Xy b) {
  return length(minus(p, point_at(a, b, std::clamp(fraction_along(p, a, b), 0.0, 1.0))));
}

double distance_to_line(Xy p, Xy a, Xy b) {
  Xy d = minus(b, a);
  // Needs a and b to be distinct, since it divides by their distance. The meet function handles
  // segments within the tolerance of zero length before it gets here.
  return std::fabs(cross(d, minus(p, a))) / length(d);
}

// The segments of a path ordered by their left end, for queries by x range.
class SegmentIndex {
 public:
  explicit SegmentIndex(const Path& path) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      double lo = std::min(path[i].x, path[i + 1].x), hi = std::max(path[i].x, path[i + 1].x);
      entries_.push_back({lo, hi, i});
      widest_ = std::max(widest_, hi - lo);
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.lo < b.lo; });
  }

  // visit(i) for every segment i whose x range meets [lo, hi], widened by the tolerance.
  template <class Visit>
  void query(double lo, double hi, Visit&& visit) const {
    // Entries are sorted by left end only, so a long segment starting far to the left may still
    // reach the range. None reaches lo from further back than the widest one: with a widest
    // segment of 10, a query from 8 starts looking at -2.
    auto first = std::lower_bound(entries_.begin(), entries_.end(), lo - widest_ - kTol,
                                  [](const Entry& e, double x) { return e.lo < x; });
    for (auto it = first; it != entries_.end() && it->lo <= hi + kTol; ++it)
      if (it->hi >= lo - kTol) visit(it->segment);
  }

 private:
  struct Entry {
    double lo, hi;
    std::size_t segment;
  };
  std::vector<Entry> entries_;
  double widest_ = 0;
};

// Where segment p-q meets segment r-s, as fractions along p-q with their points:
// none, one point, or the two ends of a stretch where they overlap.
struct Meeting {
  int count = 0;
  bool overlap = false;
  double t[2] = {0, 0};
  Xy at[2] = {{0, 0}, {0, 0}};
};

void add_point(Meeting& m, double t, Xy at) {
  m.t[m.count] = t;
  m.at[m.count] = at;
  ++m.count;
}

Meeting meet(Xy p, Xy q, Xy r, Xy s) {
  Meeting m;
  double pq = length(minus(q, p)), rs = length(minus(s, r));
  // A segment this short counts as a point, which keeps the divisions by pq and rs below away from
  // zero.
  if (pq <= kTol) {
    if (distance_to_segment(p, r, s) <= kTol) add_point(m, 0, p);
    return m;
  }
  if (rs <= kTol) {
    if (distance_to_segment(r, p, q) <= kTol) add_point(m, std::clamp(fraction_along(r, p, q), 0.0, 1.0), r);
    return m;
  }
  if (distance_to_line(r, p, q) <= kTol && distance_to_line(s, p, q) <= kTol) {
    double tr = fraction_along(r, p, q), ts = fraction_along(s, p, q);
    // Orders r and s along p-q, whichever way r-s runs. For p=(0,0), q=(10,0), r=(12,0), s=(4,0)
    // the fractions are 1.2 and 0.4, so near is s and far is r; clipping to the segment leaves 0.4
    // at s to 1 at q.
    Xy near = tr <= ts ? r : s, far = tr <= ts ? s : r;
    double lo = std::min(tr, ts), hi = std::max(tr, ts);
    Xy lo_at = lo <= 0 ? p : near, hi_at = hi >= 1 ? q : far;
    lo = std::max(lo, 0.0);
    hi = std::min(hi, 1.0);
    if ((hi - lo) * pq > kTol) {
      m.overlap = true;
      add_point(m, lo, lo_at);
      add_point(m, hi, hi_at);
    } else if (hi - lo >= -kTol / pq) {
      // The collinear segments share no more than a point, or miss each other by a gap within the
      // tolerance, which makes hi - lo slightly negative. The fraction is clamped because lo may
      // then lie just outside 0 to 1.
      add_point(m, std::clamp(lo, 0.0, 1.0), lo_at);
    }
    return m;
  }
  Xy d1 = minus(q, p), d2 = minus(s, r), w = minus(r, p);
  double denominator = cross(d1, d2);
  if (denominator == 0) return m;
  // Solves p + t*d1 = r + u*d2. For p=(0,0), q=(4,4), r=(0,4), s=(4,0) the denominator is -32 and
  // both numerators are -16, so t = u = 0.5 and the point is (2,2).
  double t = cross(w, d2) / denominator, u = cross(w, d1) / denominator;
  // The tolerance is a distance while t and u are fractions, hence the division by each segment's
  // length.
  if (t < -kTol / pq || t > 1 + kTol / pq || u < -kTol / rs || u > 1 + kTol / rs) return m;
  t = std::clamp(t, 0.0, 1.0);
  Xy at = point_at(p, q, t);
  // Keep the exact coordinates of a vertex or of an axis-parallel segment.
  for (Xy vertex : {p, q, r, s})
    if (std::fabs(vertex.x - at.x) <= kTol && std::fabs(vertex.y - at.y) <= kTol) {
      add_point(m, t, vertex);
      return m;
    }
  if (r.x == s.x) at.x = r.x;
  else if (p.x == q.x) at.x = p.x;
  if (r.y == s.y) at.y = r.y;
  else if (p.y == q.y) at.y = p.y;
  add_point(m, t, at);
  return m;
}

void push_distinct(Path& path, Xy point) {
  if (path.empty() || !same(path.back(), point)) path.push_back(point);
}

// The y at which a profile arrives at x from the left and leaves it to the right
// (they differ at a vertical section). The samples must be asked for in
// ascending x.
class Sampler {
 public:
  explicit Sampler(const Path& path) : path_(path) {}

  std::pair<double, double> at(double x) {
    std::size_t n = path_.size();
    while (next_ < n && path_[next_].x < x - kTol) ++next_;
    if (next_ < n && path_[next_].x <= x + kTol) {
      std::size_t last = next_;
      while (last + 1 < n && path_[last + 1].x <= x + kTol) ++last;
      // First and last vertex at this x: for (0,0), (5,0), (5,3), (10,3) asked at 5 this gives 0
      // on arrival and 3 on leaving.
      return {path_[next_].y, path_[last].y};
    }
    // Outside the profile's x range the nearest end's y is held.
    if (next_ == 0) return {path_.front().y, path_.front().y};
    if (next_ == n) return {path_.back().y, path_.back().y};
    // The vertex before lies left of x and the next one right of it, both by more than the
    // tolerance, so the division below cannot be by zero.
    Xy a = path_[next_ - 1], b = path_[next_];
    double y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
    return {y, y};
  }

 private:
  const Path& path_;
  std::size_t next_ = 0;
};

double min_x(const Path& path) {
  double x = path.front().x;
  for (Xy p : path) x = std::min(x, p.x);
  return x;
}

double max_x(const Path& path) {
  double x = path.front().x;
  for (Xy p : path) x = std::max(x, p.x);
  return x;
}

bool on_indexed(const Path& path, const SegmentIndex& index, Xy point) {
  // A single point has no segments, so the index would find nothing.
  if (path.size() == 1) return same(path.front(), point);
  bool found = false;
  index.query(point.x, point.x, [&](std::size_t i) {
    if (!found && distance_to_segment(point, path[i], path[i + 1]) <= kTol) found = true;
  });
  return found;
}

}  // namespace

// Compares each axis separately, so points may be slightly further apart than the tolerance
// diagonally.
bool same(Xy a, Xy b) { return std::fabs(a.x - b.x) <= kTol && std::fabs(a.y - b.y) <= kTol; }

Path join(const Path& a, const Path& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  Station end_on_b{};
  Path out = a;
  if (locate(b, a.back(), end_on_b)) {
    // b runs along a's end first: only the rest of b goes on.
    Path rest = between(b, end_on_b, {static_cast<double>(b.size() - 1), b.back()});
    // The first point of rest is a's end, already in out. With a=(0,0),(5,0) and b=(3,0),(10,0)
    // only (10,0) is added; if b stops at a's end, nothing is.
    out.insert(out.end(), rest.begin() + 1, rest.end());
    return out;
  }
  if (first_off_path(a, b) == b.size()) return out;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

bool locate(const Path& path, Xy point, Station& found) {
  if (path.size() == 1 && same(path.front(), point)) {
    found = {0, point};
    return true;
  }
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    if (distance_to_segment(point, path[i], path[i + 1]) <= kTol) {
      // The station keeps the point asked for, not its projection onto the path. A point a quarter
      // along segment 2 gets s = 2.25.
      found = {i + std::clamp(fraction_along(point, path[i], path[i + 1]), 0.0, 1.0), point};
      return true;
    }
  return false;
}

Path between(const Path& path, const Station& from, const Station& to) {
  Path out{from.at};
  // Starts at the first vertex strictly after from and stops before to, whose own coordinates are
  // added last. From s = 1.5 to s = 3, only vertex 2 is taken from the path in between.
  for (std::size_t k = static_cast<std::size_t>(std::floor(from.s)) + 1; static_cast<double>(k) < to.s; ++k)
    push_distinct(out, path[k]);
  push_distinct(out, to.at);
  return out;
}

std::vector<Path> overlaps(const Path& a, const Path& b) {
  struct Stretch {
    Station from, to;
  };
  std::vector<Stretch> stretches;
  SegmentIndex index(b);
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    Xy p = a[i], q = a[i + 1];
    index.query(std::min(p.x, q.x), std::max(p.x, q.x), [&](std::size_t j) {
      Meeting m = meet(p, q, b[j], b[j + 1]);
      if (m.overlap) stretches.push_back({{i + m.t[0], m.at[0]}, {i + m.t[1], m.at[1]}});
    });
  }
  // The index visits b's segments by their left end, so stretches on one segment of a can arrive
  // out of order; the merge below needs them ascending.
  std::sort(stretches.begin(), stretches.end(),
            [](const Stretch& x, const Stretch& y) { return x.from.s < y.from.s; });
  std::vector<Path> out;
  for (std::size_t k = 0; k < stretches.size();) {
    Stretch whole = stretches[k];
    for (++k; k < stretches.size(); ++k) {
      const Stretch& next = stretches[k];
      // Stretches that touch or overlap become one: 0 to 1 and 1 to 1.5 give 0 to 1.5, while one
      // starting at 2 elsewhere begins a new path.
      if (next.from.s > whole.to.s && !same(next.from.at, whole.to.at)) break;
      // A stretch contained in the current one must not shorten it.
      if (next.to.s > whole.to.s) whole.to = next.to;
    }
    out.push_back(between(a, whole.from, whole.to));
  }
  return out;
}

std::vector<Xy> intersections(const Path& a, const Path& b) {
  std::vector<Station> found;
  SegmentIndex index(b);
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    Xy p = a[i], q = a[i + 1];
    index.query(std::min(p.x, q.x), std::max(p.x, q.x), [&](std::size_t j) {
      Meeting m = meet(p, q, b[j], b[j + 1]);
      for (int k = 0; k < m.count; ++k) found.push_back({i + m.t[k], m.at[k]});
    });
  }
  std::stable_sort(found.begin(), found.end(), [](const Station& x, const Station& y) { return x.s < y.s; });
  Path out;
  // A crossing at a vertex is found once for each segment that ends there, and these repeats sort
  // next to each other. A point that a passes again later stays in the result.
  for (const Station& station : found) push_distinct(out, station.at);
  return out;
}

std::vector<Xy> at_x(const Path& path, double x) {
  Path out;
  auto add = [&out](Xy point) {
    // Checks against all points so far, not just the last, because a path that turns back can
    // reach the same point again much later.
    for (Xy seen : out)
      if (same(seen, point)) return;
    out.push_back(point);
  };
  if (path.size() == 1 && std::fabs(path.front().x - x) <= kTol) out.push_back(path.front());
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    Xy p = path[i], q = path[i + 1];
    // A vertical segment has no single y at x, and interpolating would divide by almost zero, so
    // both its ends are reported.
    if (std::fabs(p.x - q.x) <= kTol) {
      if (std::fabs(p.x - x) <= kTol) {
        add(p);
        add(q);
      }
    } else if (x >= std::min(p.x, q.x) - kTol && x <= std::max(p.x, q.x) + kTol) {
      if (std::fabs(p.x - x) <= kTol) add(p);
      else if (std::fabs(q.x - x) <= kTol) add(q);
      else add({x, p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y)});
    }
  }
  return out;
}

bool on_path(const Path& path, Xy point) { return on_indexed(path, SegmentIndex(path), point); }

std::size_t first_off_path(const Path& path, const Path& points) {
  SegmentIndex index(path);
  for (std::size_t i = 0; i < points.size(); ++i)
    if (!on_indexed(path, index, points[i])) return i;
  return points.size();
}

bool same_line(const Path& a, const Path& b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  double lo = std::max(min_x(a), min_x(b)), hi = std::min(max_x(a), max_x(b));
  if (lo > hi + kTol) return false;
  auto covered_by = [lo, hi](const Path& path, const Path& other) {
    SegmentIndex index(other);
    auto inside = [lo, hi](Xy p) { return p.x >= lo - kTol && p.x <= hi + kTol; };
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (inside(path[i]) && !on_indexed(other, index, path[i])) return false;
      if (i + 1 < path.size()) {
        // Vertices alone are not enough: (0,0),(10,0) has both ends on (0,0),(5,3),(10,0), but its
        // middle (5,0) is off that path.
        Xy middle{(path[i].x + path[i + 1].x) / 2, (path[i].y + path[i + 1].y) / 2};
        if (inside(path[i]) && inside(path[i + 1]) && !on_indexed(other, index, middle)) return false;
      }
    }
    return true;
  };
  return covered_by(a, b) && covered_by(b, a);
}

bool ascending_x(const Path& path, bool strict) {
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    double step = path[i + 1].x - path[i].x;
    // Strict steps must exceed the tolerance; otherwise a step back of up to the tolerance still
    // passes.
    if (strict ? step <= kTol : step < -kTol) return false;
  }
  return true;
}

Path envelope(const Path& a, const Path& b, bool lowest) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  // The ends are taken as the x limits, which holds only for profiles whose x does not decrease.
  double lo = std::max(a.front().x, b.front().x), hi = std::min(a.back().x, b.back().x);
  if (lo > hi + kTol) return {};
  // With the vertices of both profiles as events, each profile is straight between neighbouring
  // events, so they cross at most once there.
  std::vector<double> events{lo, hi};
  for (const Path* path : {&a, &b})
    for (Xy p : *path)
      if (p.x > lo && p.x < hi) events.push_back(p.x);
  std::sort(events.begin(), events.end());
  std::vector<double> xs;
  for (double x : events)
    if (xs.empty() || x - xs.back() > kTol) xs.push_back(x);

  auto pick = [lowest](double u, double v) { return lowest ? std::min(u, v) : std::max(u, v); };
  Sampler sample_a(a), sample_b(b);
  Path out;
  double a_right = 0, b_right = 0;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    auto [a_left, a_leave] = sample_a.at(xs[k]);
    auto [b_left, b_leave] = sample_b.at(xs[k]);
    if (k > 0) {
      double d_start = a_right - b_right, d_end = a_left - b_left;
      if ((d_start > kTol && d_end < -kTol) || (d_start < -kTol && d_end > kTol)) {
        // The difference changes linearly, so it reaches zero at this fraction: from 2 to -1 that
        // is 2/3 of the way. The crossing is added because neither profile need have a vertex
        // there.
        double f = d_start / (d_start - d_end);
        push_distinct(out, {xs[k - 1] + f * (xs[k] - xs[k - 1]), a_right + f * (a_left - a_right)});
      }
    }
    push_distinct(out, {xs[k], pick(a_left, b_left)});
    // Differs from the point above only where the result has a vertical section; otherwise
    // push_distinct drops it.
    push_distinct(out, {xs[k], pick(a_leave, b_leave)});
    a_right = a_leave;
    b_right = b_leave;
  }
  return out;
}

}  // namespace hadrel::geometry::path
