// Vector: a direction and length in the model space. Components keep the
// numbers they were given, so that arithmetic on whole numbers stays whole,
// as Python's own would.
#include <cmath>
#include <string>

#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {
namespace {

// numbers.Real is an abstract class that int, float and Fraction satisfy, while complex and
// Decimal do not.
const kit::ModuleName kReal("numbers", "Real"), kVectorClass("hadrel.geometry", "Vector");

// bool is excluded first because it derives from int and would pass as a Real: True would
// otherwise count as 1.
bool is_real(py::handle value) {
  return !PyBool_Check(value.ptr()) && py::isinstance(value, kReal.get());
}

// Returns the very object it was given, with a new reference, and not a converted double; this
// keeps an int component an int.
py::object vector_component(py::handle value, const char* axis) {
  if (!is_real(value))
    kit::raise(PyExc_TypeError, std::string("Vector component '") + axis + "' must be a number, not " +
                                    kit::repr(py::type::of(value).attr("__name__")));
  return py::reinterpret_borrow<py::object>(value);
}

py::object vector_type() { return kVectorClass.get(); }

// Serves both __mul__ and __rmul__, so 2 * v and v * 2 agree: (1, 2, 3) becomes (2, 4, 6). For a
// factor that is no real number, another vector included, NotImplemented leaves the decision to
// Python, which raises TypeError if the other operand has no answer either.
py::object scaled(py::handle self, py::handle factor) {
  if (!is_real(factor)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
  py::object x = self.attr("x"), y = self.attr("y"), z = self.attr("z");
  return vector_type()(x * factor, y * factor, z * factor);
}

}  // namespace

void define_vector(const kit::Module& module) {
  kit::ClassBuilder vector(module, "Vector");
  vector
      .doc("A vector of the model space: components x, y and z.")
      .method("__init__", "(self, x: float, y: float, z: float)",
              [](const kit::Args& args) {
                auto [self, x, y, z] = args.take<4>();
                self.attr("x") = vector_component(x, "x");
                self.attr("y") = vector_component(y, "y");
                self.attr("z") = vector_component(z, "z");
                return py::object();
              })
      .method(
          "cross", "(self, other: Vector) -> Vector",
          [](const kit::Args& args) {
            auto [a, b] = args.take<2>();
            // The components stay Python objects, so the products follow Python's arithmetic. (1,
            // 0, 0) with (0, 1, 0) gives (0, 0, 1); swapping the operands turns the sign. The
            // other operand needs only x, y and z attributes.
            py::object ax = a.attr("x"), ay = a.attr("y"), az = a.attr("z");
            py::object bx = b.attr("x"), by = b.attr("y"), bz = b.attr("z");
            return vector_type()(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
          },
          "The cross product of this vector and `other`, in that order.")
      .method(
          "normalize", "(self) -> Vector",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::object x = self.attr("x"), y = self.attr("y"), z = self.attr("z");
            double length = std::hypot(x.cast<double>(), y.cast<double>(), z.cast<double>());
            // Guards the division below. The test is exact, so a very short vector is still
            // normalized; (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
            if (length == 0.0) kit::raise(PyExc_ValueError, "A vector of length 0 has no direction");
            py::float_ divisor(length);
            return vector_type()(x / divisor, y / divisor, z / divisor);
          },
          "A new vector of length 1 in the direction of this one.\n\n"
          ":raises ValueError: the vector has length 0\n")
      .method("__mul__", "(self, factor)", [](const kit::Args& args) { return scaled(args[0], args[1]); })
      .method("__rmul__", "(self, factor)", [](const kit::Args& args) { return scaled(args[0], args[1]); });
  // Adds equality and repr to the same builder and then builds the class, so it comes after the
  // methods above.
  add_xyz_value_members(vector, "Vector").build();
}

}  // namespace hadrel::geometry
