// Point: a location in the model space of a geometry view.
#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {

void define_point(const kit::Module& module) {
  kit::ClassBuilder(module, "Point")
      .doc("A point of the model space: coordinates x, y and z; z is 0 when not given.")
      .method("__init__", "(self, x: float, y: float, z: float = 0)",
              [](const kit::Args& args) {
                auto [self, x, y, z] = args.take<4>();
                self.attr("x") = x;
                self.attr("y") = y;
                self.attr("z") = z;
                return py::object();
              })
      .method("__eq__", "(self, other)",
              [](const kit::Args& args) -> py::object {
                auto [self, other] = args.take<2>();
                if (!py::isinstance(other, py::type::of(self))) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                auto location = [](py::handle point) {
                  return py::make_tuple(point.attr("x"), point.attr("y"), point.attr("z"));
                };
                return py::bool_(location(self).equal(location(other)));
              })
      .attr("__hash__", py::none())
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                return py::str("Point(x=" + kit::repr(self.attr("x")) + ", y=" + kit::repr(self.attr("y")) +
                               ", z=" + kit::repr(self.attr("z")) + ")");
              })
      .build();
}

}  // namespace hadrel::geometry
