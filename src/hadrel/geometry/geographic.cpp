// hadrel.geometry: geographic points, polylines and polygons.
#include <string>

#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {
namespace {

// Named here because the chain constructor checks its arguments against this class, which is built
// in the module function at the end.
const kit::ModuleName kGeoPointClass("hadrel.geometry", "GeoPoint");
const kit::ModuleName kMap("builtins", "map"), kRepr("builtins", "repr");

// A coordinate is a real number (not a bool) within its range.
py::object coordinate(py::handle value, const char* axis, double limit) {
  // Python's bool is a subclass of int, so PyLong_Check alone would let True through as 1.
  bool number = (PyLong_Check(value.ptr()) || PyFloat_Check(value.ptr())) && !PyBool_Check(value.ptr());
  if (!number)
    kit::raise(PyExc_TypeError, std::string(axis) + " must be a number, not " +
                                    kit::repr(py::type::of(value).attr("__name__")));
  double degrees = value.cast<double>();
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  // The limits themselves pass: 90 is a valid lat, 90.5 is not.
  if (!(degrees >= -limit && degrees <= limit))
    kit::raise(PyExc_ValueError, std::string(axis) + " must lie between -" + kit::number_text(limit) + " and " +
                                     kit::number_text(limit) + " degrees, not " + kit::repr(value));
  // The caller's own object goes back, not the double, so an int 52 stays an int and its repr
  // reads 52 rather than 52.0.
  return py::reinterpret_borrow<py::object>(value);
}

// GeoPolyline and GeoPolygon: points given one by one, at least `minimum`.
void define_point_chain(const kit::Module& module, const char* name, std::size_t minimum) {
  std::string minimum_text = std::to_string(minimum);
  kit::ClassBuilder(module, name)
      .doc(name == std::string("GeoPolygon") ? "A polygon of geographic points; its closing edge is implied."
                                             : "A polyline through geographic points.")
      .method("__init__", "(self, *points)",
              [name = std::string(name), minimum, minimum_text](const kit::Args& args) {
                py::handle self = args[0];
                py::tuple points = args[1].cast<py::tuple>();
                py::object point_type = kGeoPointClass.get();
                // Types are checked before the count, so a single argument of the wrong type is
                // reported as such and not as too few points. Instances of GeoPoint subclasses
                // pass.
                for (py::handle point : points)
                  if (!py::isinstance(point, point_type))
                    kit::raise(PyExc_ValueError, name + " takes GeoPoints, not " + kit::repr(point));
                if (points.size() < minimum)
                  kit::raise(PyExc_ValueError, name + " needs at least " + minimum_text + " points");
                // The points are copied into a list here, and the points property copies that list
                // again. Changing a list obtained from the property therefore cannot bring the
                // chain below its minimum.
                self.attr("_points") = py::list(points);
                return py::object();
              })
      .property("points", [](const kit::Args& args) { return py::list(args[0].attr("_points")); }, nullptr,
                "The points, in order.", "(self) -> list")
      .method("__eq__", "(self, other)",
              [](const kit::Args& args) -> py::object {
                auto [self, other] = args.take<2>();
                // NotImplemented lets Python try the other operand's comparison before it falls
                // back to identity, so a GeoPolyline and a GeoPolygon with equal points are not
                // equal.
                if (!py::isinstance(other, py::type::of(self))) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                // List equality compares the points pairwise in order, so a polygon that lists the
                // same corners from another starting point is unequal.
                return py::bool_(py::object(self.attr("_points")).equal(other.attr("_points")));
              })
      .attr("__hash__", py::none())
      .method("__repr__", "(self)",
              [name = std::string(name)](const kit::Args& args) {
                // Gives text such as GeoPolyline(GeoPoint(lat=1, lon=2), GeoPoint(lat=3, lon=4)).
                py::str joined = py::str(", ").attr("join")(kMap.get()(kRepr.get(), args[0].attr("_points")));
                return kit::text(name + "(" + kit::str(joined) + ")");
              })
      .build();
}

}  // namespace
}  // namespace hadrel::geometry

KIT_MODULE(geometry, m) {
  using namespace hadrel::geometry;
  kit::Module module(m);
  m.doc() = "Geometry and geographic types.";
  // Comes before the shapes because Python needs a base class to exist when a class derived from
  // it is created.
  hadrel::geometry::define_transformable(module);
  hadrel::geometry::define_point(module);
  hadrel::geometry::define_vector(module);
  hadrel::geometry::define_polyline(module);
  hadrel::geometry::define_polygon(module);
  hadrel::geometry::define_view_content(module);
  kit::ClassBuilder(module, "GeoPoint")
      .doc("A geographic point: latitude and longitude in degrees (WGS 84).")
      .method("__init__", "(self, lat: float, lon: float)",
              [](const kit::Args& args) {
                auto [self, lat, lon] = args.take<3>();
                self.attr("lat") = coordinate(lat, "lat", 90.0);
                // Both ends of the range are accepted and nothing is wrapped, so -180 and 180 are
                // stored as given and compare unequal.
                self.attr("lon") = coordinate(lon, "lon", 180.0);
                return py::object();
              })
      .method("__eq__", "(self, other)",
              [](const kit::Args& args) -> py::object {
                auto [self, other] = args.take<2>();
                if (!py::isinstance(other, py::type::of(self))) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                // Compares by Python number equality without a tolerance: 52 equals 52.0, but
                // 52.0000001 does not.
                return py::bool_(py::make_tuple(self.attr("lat"), self.attr("lon"))
                                     .equal(py::make_tuple(other.attr("lat"), other.attr("lon"))));
              })
      .attr("__hash__", py::none())
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                return kit::text("GeoPoint(lat=" + kit::repr(self.attr("lat")) +
                                 ", lon=" + kit::repr(self.attr("lon")) + ")");
              })
      .build();
  // The minimum counts points as passed, without looking for duplicates. A polygon's first point
  // need not be repeated at the end to close it.
  define_point_chain(module, "GeoPolyline", 2);
  define_point_chain(module, "GeoPolygon", 3);
}
