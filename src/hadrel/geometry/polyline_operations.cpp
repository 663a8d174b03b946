// The operations of Polyline: each converts its operands to typed paths, runs
// the algorithm of path.hpp and makes new Points and Polylines of the result.
#include <string>

#include "hadrel/geometry/geometry.hpp"
#include "hadrel/geometry/path_objects.hpp"

namespace hadrel::geometry {
namespace {

// Finds where a point lies on the path, for the operations that cut it there. Only the point's x
// and y count, as xy_of drops z. A point off the path raises ValueError, so callers can use the
// station without a check of their own.
path::Station station_on(const path::Path& path, py::handle point) {
  path::Station station{};
  if (!path::locate(path, xy_of(point), station))
    kit::raise(PyExc_ValueError, "Point " + kit::repr(point) + " does not lie on the polyline");
  return station;
}

}  // namespace

// Adds the operations to the builder without building the class; define_polyline does that
// afterwards. The operands are read, never changed. Points in a result come from points_of,
// directly or through polyline_of, so their z is 0 whatever z the operands had.
void add_polyline_operations(kit::ClassBuilder& polyline) {
  polyline
      .method(
          "combine_with", "(self, polyline: Polyline) -> Polyline",
          [](const kit::Args& args) { return polyline_of(path::join(path_of(args[0]), path_of(args[1]))); },
          "A new polyline: this path followed by the other's, joined where they meet.")
      .class_method(
          "_concatenate", "(cls, polyline_1: Polyline, polyline_2: Polyline) -> Polyline",
          [](const kit::Args& args) { return polyline_of(path::join(path_of(args[1]), path_of(args[2]))); },
          "One polyline of two that meet end to start.")
      .method(
          "get_reversed_polyline", "(self) -> Polyline",
          [](const kit::Args& args) {
            // Held in a variable because rbegin() and rend() must come from the same path; two
            // calls of path_of would give iterators of two different ones.
            path::Path points = path_of(args[0]);
            return polyline_of(path::Path(points.rbegin(), points.rend()));
          },
          "A new polyline through the same points in reverse order.")
      .method(
          "split", "(self, point: Point) -> Tuple[Polyline, Polyline]",
          [](const kit::Args& args) {
            path::Path points = path_of(args[0]);
            // Raises for a point off the polyline before front() and back() are read below.
            path::Station at = station_on(points, args[1]);
            // The s of a station counts along the vertices: 0 at the first and size - 1 at the
            // last, so a path of 4 points ends at s = 3. These two stations stand for the ends of
            // the whole path.
            path::Station first{0, points.front()}, last{static_cast<double>(points.size() - 1), points.back()};
            // Both calls get the same station, which is how the cut point comes to be in both
            // parts.
            return py::object(py::make_tuple(polyline_of(path::between(points, first, at)),
                                             polyline_of(path::between(points, at, last))));
          },
          "The part before the point and the part after it; the point ends the first and starts the second.")
      .method(
          "get_polyline_between", "(self, start_point: Point, end_point: Point, inclusive: bool = False) -> Polyline",
          [](const kit::Args& args) {
            path::Path points = path_of(args[0]);
            path::Station from = station_on(points, args[1]), to = station_on(points, args[2]);
            // The two points may be given in either order; the stretch runs in the direction of
            // the polyline in both cases.
            if (from.s > to.s) std::swap(from, to);
            path::Path stretch = path::between(points, from, to);
            // Without inclusive, the first and last points of the stretch are dropped: of 4 points
            // the middle 2 remain, of 2 none, and the result is an empty polyline.
            if (!kit::truthy(args[3])) {
              // erase needs a stretch of at least one point. If that was the only one, nothing is
              // left for pop_back, which must not be called on an empty vector.
              stretch.erase(stretch.begin());
              if (!stretch.empty()) stretch.pop_back();
            }
            return polyline_of(stretch);
          },
          "A new polyline of the stretch between the two points, with both ends when inclusive.")
      .method(
          "find_overlaps", "(self, polyline: Polyline) -> List[Polyline]",
          [](const kit::Args& args) {
            // Stays empty when the two share no stretch, so the caller gets an empty list and not
            // None.
            py::list out;
            for (const path::Path& stretch : path::overlaps(path_of(args[0]), path_of(args[1])))
              out.append(polyline_of(stretch));
            return out;
          },
          "One polyline per connected stretch where the two coincide, in order along this one.")
      .method(
          "intersections_with_polyline", "(self, other_polyline: Polyline) -> List[Point]",
          [](const kit::Args& args) { return points_of(path::intersections(path_of(args[0]), path_of(args[1]))); },
          "The points where the two meet, in order along this polyline; a shared stretch gives its ends and "
          "the vertices along it.")
      .method(
          "intersections_with_x_location", "(self, x: float) -> List[Point]",
          [](const kit::Args& args) {
            // -1.0 is a valid location as well as the error value of PyFloat_AsDouble, so only a
            // pending Python error counts as failure.
            double x = PyFloat_AsDouble(args[1].ptr());
            if (x == -1.0 && PyErr_Occurred()) throw py::error_already_set();
            return points_of(path::at_x(path_of(args[0]), x));
          },
          "The points where the vertical line at x meets the polyline, in order along it.")
      .method(
          "point_is_on_polyline", "(self, point: Point) -> bool",
          [](const kit::Args& args) { return py::object(py::bool_(path::on_path(path_of(args[0]), xy_of(args[1])))); },
          "Whether the point lies on the polyline, within the geometry tolerance.")
      .method(
          "is_equal_to", "(self, polyline: Polyline) -> bool",
          [](const kit::Args& args) {
            return py::object(py::bool_(path::same_line(path_of(args[0]), path_of(args[1]))));
          },
          "Whether the two are the same line over the x range they share, whatever vertices each holds.")
      .method(
          "is_monotonic_ascending_x", "(self, strict: bool = True) -> bool",
          [](const kit::Args& args) {
            // strict is judged by Python truth, so values other than True and False work too.
            return py::object(py::bool_(path::ascending_x(path_of(args[0]), kit::truthy(args[1]))));
          },
          "Whether x never decreases along the polyline (strict: always increases).")
      .class_method(
          "get_lowest_or_highest_profile_x", "(cls, profile_1: Polyline, profile_2: Polyline, lowest: bool) -> Polyline",
          [](const kit::Args& args) {
            // In a class method args[0] is the class, so the two profiles are at 1 and 2 and the
            // flag at 3.
            path::Path envelope = path::envelope(path_of(args[1]), path_of(args[2]), kit::truthy(args[3]));
            // Calls the class it was invoked on, so a subclass gets its own type. The operations
            // that go through polyline_of give a plain Polyline.
            return py::object(args[0](points_of(envelope)));
          },
          "A new profile that follows, at every x both profiles cover, the lower (lowest) or the higher of the two.");
}

}  // namespace hadrel::geometry
