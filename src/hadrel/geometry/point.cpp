// Point: a location in the model space of a geometry view.
#include <string>

#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {

// Shared by Point and Vector, which differ here only in the name that the repr shows, as in
// Point(x=1, y=2, z=0). The builder is returned unbuilt, so the caller ends the chain with
// build().
kit::ClassBuilder& add_xyz_value_members(kit::ClassBuilder& builder, const char* class_name) {
  auto components = [](py::handle value) {
    return py::make_tuple(value.attr("x"), value.attr("y"), value.attr("z"));
  };
  return builder
      .method("__eq__", "(self, other)",
              [components](const kit::Args& args) -> py::object {
                auto [self, other] = args.take<2>();
                // NotImplemented, unlike False, lets Python ask the other operand before it falls
                // back to identity. An instance of a subclass of self's type is accepted.
                if (!py::isinstance(other, py::type::of(self))) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                // Tuples compare by Python's own ==, without a tolerance: 1 equals 1.0.
                return py::bool_(components(self).equal(components(other)));
              })
      .attr("__hash__", py::none())
      .method("__repr__", "(self)", [name = std::string(class_name)](const kit::Args& args) {
        py::handle self = args[0];
        return kit::text(name + "(x=" + kit::repr(self.attr("x")) + ", y=" + kit::repr(self.attr("y")) +
                         ", z=" + kit::repr(self.attr("z")) + ")");
      });
}

void define_point(const kit::Module& module) {
  kit::ClassBuilder point(module, "Point");
  point
      .doc("A point of the model space: coordinates x, y and z; z is 0 when not given.")
      .method("__init__", "(self, x: float, y: float, z: float = 0)",
              [](const kit::Args& args) {
                // The coordinates are kept as given, neither checked nor converted, so an int
                // stays an int.
                auto [self, x, y, z] = args.take<4>();
                self.attr("x") = x;
                self.attr("y") = y;
                self.attr("z") = z;
                return py::object();
              });
  add_xyz_value_members(point, "Point").build();
}

}  // namespace hadrel::geometry
