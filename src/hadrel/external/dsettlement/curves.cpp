// The value objects of a 2-D cross-section: points, straight curves held from
// left to right, and chains of connected curves (boundaries and PL-lines).
// They compare and hash by value, exactly: the model finds an equal curve or
// chain it holds already by equality.
#include <string>

#include "hadrel/external/dsettlement/model.hpp"

namespace hadrel::external::dsettlement {
namespace {

py::object not_implemented() { return py::reinterpret_borrow<py::object>(Py_NotImplemented); }

// self.<first> == other.<first> and self.<second> == other.<second>.
py::object equal_pairs(py::handle self, py::handle other, const char* first, const char* second) {
  return py::bool_(equals(self.attr(first), other.attr(first)) && equals(self.attr(second), other.attr(second)));
}

// The chain's curves as a tuple, for comparing and hashing by value.
py::tuple curve_tuple(py::handle curve_list) { return py::tuple(curve_list.attr("_curves")); }

}  // namespace

void define_curves(const kit::Module& module) {
  kit::ClassBuilder(module, "_Point")
      .doc("A point (x, y) [m] of a 2-D cross-section.")
      .method("__init__", "(self, x: float, y: float)",
              [](const kit::Args& args) {
                auto [self, x, y] = args.take<3>();
                self.attr("_x") = x;
                self.attr("_y") = y;
                return py::object();
              })
      .read_only({"x", "The horizontal coordinate [m].", "(self) -> float"})
      .read_only({"y", "The vertical coordinate [m].", "(self) -> float"})
      .method("__eq__", "(self, other)",
              [](const kit::Args& args) {
                auto [self, other] = args.take<2>();
                if (!py::isinstance(other, name("_Point"))) return not_implemented();
                return equal_pairs(self, other, "_x", "_y");
              })
      .method("__hash__", "(self)",
              [](const kit::Args& args) {
                return py::object(py::int_(py::hash(py::make_tuple(args[0].attr("_x"), args[0].attr("_y")))));
              })
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                return py::str("_Point(" + kit::repr(args[0].attr("_x")) + ", " + kit::repr(args[0].attr("_y")) + ")");
              })
      .build();

  kit::ClassBuilder(module, "_Curve")
      .doc("A straight curve between two different points, held from left to right.")
      .method("__init__", "(self, p1: _Point, p2: _Point)",
              [](const kit::Args& args) {
                auto [self, p1, p2] = args.take<3>();
                if (equals(p1, p2)) model_error("Curve cannot consist of duplicate points");
                // A vertical curve keeps the order in which its points were given.
                const bool swap = compares(p2.attr("x"), Py_LT, p1.attr("x"));
                self.attr("_p1") = swap ? p2 : p1;
                self.attr("_p2") = swap ? p1 : p2;
                return py::object();
              })
      .read_only({"p1", "The left end point.", "(self) -> _Point"})
      .read_only({"p2", "The right end point.", "(self) -> _Point"})
      .method("__eq__", "(self, other)",
              [](const kit::Args& args) {
                auto [self, other] = args.take<2>();
                if (!py::isinstance(other, name("_Curve"))) return not_implemented();
                return equal_pairs(self, other, "_p1", "_p2");
              })
      .method("__hash__", "(self)",
              [](const kit::Args& args) {
                return py::object(py::int_(py::hash(py::make_tuple(args[0].attr("_p1"), args[0].attr("_p2")))));
              })
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                return py::str("_Curve(" + kit::repr(args[0].attr("_p1")) + ", " + kit::repr(args[0].attr("_p2")) + ")");
              })
      .build();

  kit::ClassBuilder(module, "_CurveList")
      .doc("A chain of connected curves from left to right: each curve ends where the next begins.")
      .method("__init__", "(self, curves: List[_Curve])",
              [](const kit::Args& args) {
                auto [self, curves] = args.take<2>();
                // Checked always, also when Python runs without its assertions: a
                // broken chain would reach the document as a wrong geometry.
                const std::size_t count = py::len(curves);
                for (std::size_t i = 0; i + 1 < count; ++i)
                  if (!equals(curves[py::int_(i)].attr("p2"), curves[py::int_(i + 1)].attr("p1")))
                    kit::raise(PyExc_AssertionError, "Curves must be connected");
                self.attr("_curves") = curves;
                return py::object();
              })
      .read_only({"curves", "A new list of the curves, left to right.", "(self) -> List[_Curve]", nullptr,
                  kit::As::NewList})
      .property(
          "points",
          [](const kit::Args& args) {
            py::list curves(args[0].attr("_curves"));
            py::list points;
            for (py::handle curve : curves) points.append(curve.attr("p1"));
            points.append(curves[py::int_(-1)].attr("p2"));
            return points;
          },
          nullptr, "A new list of the points of the chain, left to right.", "(self) -> List[_Point]")
      .method("area_above_horizontal", "(self, y: float = 0.0) -> float",
              [](const kit::Args& args) {
                auto [self, y] = args.take<2>();
                // Python's arithmetic, so integer coordinates give the same area as floats.
                py::object area = py::float_(0.0);
                py::int_ two(2);
                for (py::handle curve : self.attr("_curves")) {
                  py::object p1 = curve.attr("p1"), p2 = curve.attr("p2");
                  py::object height = (p1.attr("y") + p2.attr("y")) / two - py::reinterpret_borrow<py::object>(y);
                  area = area + (p2.attr("x") - p1.attr("x")) * height;
                }
                return area;
              },
              "The signed area [m2] between the chain and the horizontal line at height `y` [m]: positive "
              "where the chain lies above the line.")
      .method("__eq__", "(self, other)",
              [](const kit::Args& args) {
                auto [self, other] = args.take<2>();
                if (!py::isinstance(other, name("_CurveList"))) return not_implemented();
                return py::object(py::bool_(equals(curve_tuple(self), curve_tuple(other))));
              })
      .method("__hash__", "(self)", [](const kit::Args& args) { return py::object(py::int_(py::hash(curve_tuple(args[0])))); })
      .build();

  kit::ClassBuilder(module, "_Boundary").base(name("_CurveList")).doc("A boundary under or between soil layers.").build();
  kit::ClassBuilder(module, "_PlLine").base(name("_CurveList")).doc("A piezometric level line.").build();
}

}  // namespace hadrel::external::dsettlement
