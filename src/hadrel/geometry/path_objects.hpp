// Conversion between Polyline and Point objects and the typed paths of path.hpp.
#pragma once

#include "hadrel/geometry/path.hpp"
#include "kit/kit.hpp"

namespace hadrel::geometry {

path::Xy xy_of(py::handle point);

// The typed path of a polyline's points.
path::Path path_of(py::handle polyline);

// New Points (z = 0) of the geometry module for the path's points.
py::list points_of(const path::Path& path);

// A new Polyline of the geometry module through the path's points.
py::object polyline_of(const path::Path& path);

// Whether `polyline`'s class keeps Polyline's own `method`, so that the typed
// path may stand in for a call of it.
bool keeps_polyline_method(py::handle polyline, const kit::InternedName& method);

}  // namespace hadrel::geometry
