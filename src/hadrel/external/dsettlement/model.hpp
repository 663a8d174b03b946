// The settlement model: what its files share. The model keeps its state in
// the attributes that its checks and writers read (`_materials`, `_points`,
// `_boundaries`, ...), holds the app's own values unchanged, and compares and
// writes numbers the way Python does, so an integer level stays an integer in
// the document and 1 equals 1.0 in every check.
#pragma once

#include <string>

#include "hadrel/external/dsettlement/dsettlement.hpp"
#include "kit/first_equal.hpp"
#include "kit/record.hpp"

namespace hadrel::external::dsettlement {

// raise ModelError(message)
[[noreturn]] inline void model_error(const std::string& message) { kit::raise(name("ModelError"), message); }

// `left <op> right` as Python compares them, op being Py_EQ, Py_LT, Py_LE, ...
inline bool compares(py::handle left, int op, py::handle right) {
  int result = PyObject_RichCompareBool(left.ptr(), right.ptr(), op);
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

inline bool equals(py::handle left, py::handle right) { return compares(left, Py_EQ, right); }

// lower <= value <= upper, tested as Python tests it (the lower bound first).
inline bool between(py::handle value, py::handle lower, py::handle upper) {
  return compares(lower, Py_LE, value) && compares(value, Py_LE, upper);
}

// An int of Python (True and False included), not a float or a curve list.
inline bool is_int(py::handle value) { return PyLong_Check(value.ptr()); }

// The key under which kit::FirstEqual finds a point, curve, boundary or PL-line
// (or a number or text) by equality; judged for each index anew, since an app
// may replace the module's classes. remember_geometry_classes() runs once they exist.
kit::EqualityKey geometry_key();
void remember_geometry_classes();

// The boundary made of `points`, before anything joins the model: the equal
// boundary that the model holds already (`held`), or a new one.
struct BoundaryOfPoints {
  py::object boundary;
  bool held;
};
BoundaryOfPoints boundary_of_points(py::handle model, py::handle points);

// The model's boundaries as they would stand once `boundary` has joined them:
// a new list, sorted the way the model keeps its boundaries.
py::list boundaries_with(py::handle model, py::handle boundary);

// Adds a new `boundary` to the model's boundaries, kept in their order.
void add_boundary(py::handle model, py::handle boundary);

// Adders of operations to the model classes, each kept with the concept it serves.
void add_material_operations(kit::ClassBuilder& model);       // create_material, materials, _serialize_materials
void add_uniform_load_operations(kit::ClassBuilder& model);   // create_uniform_load, _add_other_load
void add_non_uniform_load_factory(kit::ClassBuilder& model);  // create_non_uniform_load
void add_cross_section_operations(kit::ClassBuilder& model);  // points, curves, boundaries, PL-lines
void remember_cross_section_operations(py::handle model_class);  // once the class is built
void add_layer_operations(kit::ClassBuilder& model);          // create_layer, create_vertical

// The table of default soils, made once when the module loads.
py::dict default_materials();

}  // namespace hadrel::external::dsettlement
