// Polyline and Line: paths through points of the model space.
#include <string>

#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {
namespace {

// These names must match the attributes that the two constructors below set by string; the
// properties read them back through these constants.
const kit::InternedName kOwnPoints("_points"), kStart("_start_point"), kEnd("_end_point");

py::object point_type() { return kPointClass.get(); }

// Instances of subclasses of Point pass. The owner serves only the message, which names the class
// being constructed.
void check_point(py::handle value, const char* owner) {
  if (!py::isinstance(value, point_type()))
    kit::raise(PyExc_TypeError, std::string(owner) + " takes Points, not " + kit::repr(value));
}

}  // namespace

void define_polyline(const kit::Module& module) {
  kit::ClassBuilder polyline(module, "Polyline");
  polyline
      .doc("A path through points of the model space, in the order given; it may be empty.")
      .method("__init__", "(self, points: List[Point])",
              [](const kit::Args& args) {
                auto [self, points] = args.take<2>();
                // A copy of the caller's sequence, taken before the check: an iterator can be read
                // only once, and the list that was checked is the list that is kept.
                py::list held = py::reinterpret_steal<py::list>(kit::steal(PySequence_List(points.ptr())).release());
                // One wrong item raises before _points is set, so no polyline holds an unchecked
                // list from its constructor. An empty list passes.
                for (py::handle point : held) check_point(point, "Polyline");
                self.attr("_points") = held;
                return py::object();
              })
      .property(
          "points", [](const kit::Args& args) { return kOwnPoints.of(args[0]); }, nullptr,
          "The points, in order: the polyline's own list.", "(self) -> List[Point]")
      .property(
          "start_point", [](const kit::Args& args) { return py::object(kOwnPoints.of(args[0])[py::int_(0)]); }, nullptr,
          "The first point.", "(self) -> Point")
      .property(
          "end_point", [](const kit::Args& args) { return py::object(kOwnPoints.of(args[0])[py::int_(-1)]); }, nullptr,
          "The last point.", "(self) -> Point")
      .method(
          "serialize", "(self) -> list",
          [](const kit::Args& args) {
            // Coordinates go in as the points hold them, without conversion, so whole numbers stay
            // whole. An empty polyline gives an empty list.
            py::list points;
            for (py::handle point : kOwnPoints.of(args[0]))
              points.append(kit::dict_of({{&kX, kX.of(point)}, {&kY, kY.of(point)}, {&kZ, kZ.of(point)}}));
            return points;
          },
          "The points as a list of {\"x\", \"y\", \"z\"} mappings.")
      .class_method(
          "_deserialize", "(cls, data: list) -> Polyline",
          [](const kit::Args& args) {
            auto [cls, data] = args.take<2>();
            py::object point = point_type();
            py::list points;
            // Each mapping needs all three keys, z included, as serialize writes them; a missing
            // one raises KeyError.
            for (py::handle item : data) points.append(point(item[kX.text()], item[kY.text()], item[kZ.text()]));
            // Calling cls gives a subclass an object of its own type, and sends the new points
            // through __init__ with its check and copy.
            return cls(points);
          },
          "The polyline that serialize() wrote.");
  // Adds to the same builder, so it has to come before build().
  add_polyline_operations(polyline);
  polyline.build();

  // Line does not derive from Polyline: it holds just its two points and has none of the path
  // operations.
  kit::ClassBuilder(module, "Line")
      .doc("A straight line from a start point to an end point.")
      .method("__init__", "(self, start_point: Point, end_point: Point)",
              [](const kit::Args& args) {
                auto [self, start_point, end_point] = args.take<3>();
                // Both ends are checked before either is stored, so a refused Line is not left
                // half set.
                check_point(start_point, "Line");
                check_point(end_point, "Line");
                self.attr("_start_point") = start_point;
                self.attr("_end_point") = end_point;
                return py::object();
              })
      .property(
          "start_point", [](const kit::Args& args) { return kStart.of(args[0]); }, nullptr, "The start point.",
          "(self) -> Point")
      .property(
          "end_point", [](const kit::Args& args) { return kEnd.of(args[0]); }, nullptr, "The end point.",
          "(self) -> Point")
      .build();
}

}  // namespace hadrel::geometry
