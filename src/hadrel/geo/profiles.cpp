/*
 * Turns common polyline and point operations into short C++ calls that still run Python's own
 * attribute lookup and comparison. Conversions to double go through as_double, so a coordinate or
 * tolerance that is not a number ends as a Python exception.
 */
#include "hadrel/geo/profiles.hpp"

#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/numbers.hpp"

namespace hadrel::geo {
namespace {

const kit::InternedName kCombineWith("combine_with"), kEnvelope("get_lowest_or_highest_profile_x");

}  // namespace

py::object empty_polyline() { return name("Polyline")(py::list()); }

py::object envelope(py::handle a, py::handle b, bool lowest) {
  return kEnvelope.of(name("Polyline"))(a, b, py::arg("lowest") = lowest);
}

py::object combine(py::handle a, py::handle b) { return kCombineWith.of(a)(b); }

bool equal(py::handle a, py::handle b) {
  return kit::truthy(kit::steal(PyObject_RichCompare(a.ptr(), b.ptr(), Py_EQ)));
}

double as_double(py::handle value) {
  double number = PyFloat_AsDouble(value.ptr());
  // -1.0 is also a valid value, so only a pending exception marks a failed conversion.
  if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  return number;
}

bool close_by_sdk_tolerances(double a, double b) {
  return is_close(a, b, as_double(kRelativeTolerance.get()), as_double(kAbsoluteTolerance.get()));
}

double x_of(py::handle point) { return as_double(kX.of(point)); }
double y_of(py::handle point) { return as_double(kY.of(point)); }

}  // namespace hadrel::geo
