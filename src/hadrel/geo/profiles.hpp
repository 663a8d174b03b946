// The polyline operations that the 2-D soil layers and layouts call, each made
// through Python attribute lookup, so that an app's own polyline class is
// honoured.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::geo {

// Polyline([]) of the geometry module: the neutral start of a chain of combine_with.
py::object empty_polyline();

// Polyline.get_lowest_or_highest_profile_x(a, b, lowest=lowest), on the class.
py::object envelope(py::handle a, py::handle b, bool lowest);

// a.combine_with(b)
py::object combine(py::handle a, py::handle b);

// polyline.get_reversed_polyline()
inline py::object reversed(py::handle polyline) { return polyline.attr("get_reversed_polyline")(); }

// a == b, as Python evaluates it.
bool equal(py::handle a, py::handle b);

// float(value)
double as_double(py::handle value);

// a and b are close with the SDK's ISCLOSE_RTOL and ISCLOSE_ATOL.
bool close_by_sdk_tolerances(double a, double b);

// x and y of a point, as floats.
double x_of(py::handle point);
double y_of(py::handle point);

}  // namespace hadrel::geo
