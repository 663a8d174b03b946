/*
 * Carries geometry between Python objects and plain paths of x and y. xy_of and path_of read
 * coordinates by attribute from whatever they are handed; points_of and polyline_of build new
 * Python objects from a computed path. A point's z is dropped on the way in and comes back as 0 on
 * the way out.
 */
#include "hadrel/geometry/path_objects.hpp"
#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {
namespace {

double coordinate(py::handle point, const kit::InternedName& axis) {
  // PyFloat_AsDouble returns -1.0 for a failure and for a real -1.0 alike, so the pending Python
  // error decides: a point at x = -1.0 passes, a value that is no number throws.
  double value = PyFloat_AsDouble(axis.of(point).ptr());
  if (value == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  return value;
}

const kit::ModuleName kPolylineClass("hadrel.geometry", "Polyline");

}  // namespace

path::Xy xy_of(py::handle point) { return {coordinate(point, kX), coordinate(point, kY)}; }

path::Path path_of(py::handle polyline) {
  py::object points = kPoints.of(polyline);
  path::Path out;
  out.reserve(static_cast<std::size_t>(py::len(points)));
  for (py::handle point : points) out.push_back(xy_of(point));
  return out;
}

py::list points_of(const path::Path& path) {
  py::object type = kPointClass.get();
  // A Point's state is its three coordinates; they are set as its __init__
  // sets them, without a call per point.
  auto* point_type = reinterpret_cast<PyTypeObject*>(type.ptr());
  py::tuple no_arguments;
  py::int_ zero(0);
  py::list out(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    py::object made = kit::steal(point_type->tp_new(point_type, no_arguments.ptr(), nullptr));
    made.attr(kX.text()) = py::float_(path[i].x);
    made.attr(kY.text()) = py::float_(path[i].y);
    made.attr(kZ.text()) = zero;
    out[i] = made;
  }
  return out;
}

py::object polyline_of(const path::Path& path) { return kPolylineClass.get()(points_of(path)); }

bool keeps_polyline_method(py::handle polyline, const kit::InternedName& method) {
  // The method is looked up on the class, so a subclass that overrides it gives another function
  // object and the answer is false.
  return method.of(py::type::of(polyline)).is(method.of(kPolylineClass.get()));
}

}  // namespace hadrel::geometry
