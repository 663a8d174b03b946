// The value objects of a 2-D cross-section: points, straight curves held from
// left to right, and chains of connected curves (boundaries and PL-lines).
// They compare and hash by value, exactly: the model finds an equal curve or
// chain it holds already by equality.
#include <string>

#include "hadrel/external/dsettlement/model.hpp"

namespace hadrel::external::dsettlement {
namespace {

py::object not_implemented() { return py::reinterpret_borrow<py::object>(Py_NotImplemented); }

// The chain's curves as a tuple, for comparing and hashing by value.
py::tuple curve_tuple(py::handle curve_list) { return py::tuple(curve_list.attr("_curves")); }

// One of the two parts of a value pair: the parameter, kept as `_<name>` and read through `name`.
struct PairPart {
  const char* name;
  const char* doc;
  const char* getter_signature;
};

// A class of value pairs (a point of two coordinates, a curve of two points):
// made by `init` from its two parts, read-only parts, equal to another of its
// class when both parts are equal, hashed as the pair, written as
// "<name>(<first>, <second>)".
void value_pair_class(const kit::Module& module, const char* class_name, const char* doc, const char* signature,
                      kit::Body init, const PairPart& first, const PairPart& second) {
  const std::string first_attribute = std::string("_") + first.name, second_attribute = std::string("_") + second.name;
  auto parts = [first_attribute, second_attribute](py::handle self) {
    return std::make_pair(py::object(self.attr(first_attribute.c_str())), py::object(self.attr(second_attribute.c_str())));
  };
  kit::ClassBuilder(module, class_name)
      .doc(doc)
      .method("__init__", signature, std::move(init))
      .read_only({first.name, first.doc, first.getter_signature})
      .read_only({second.name, second.doc, second.getter_signature})
      .method("__eq__", "(self, other)",
              [class_name, parts](const kit::Args& args) {
                auto [self, other] = args.take<2>();
                if (!py::isinstance(other, name(class_name))) return not_implemented();
                auto [a, b] = parts(self);
                auto [c, d] = parts(other);
                return py::object(py::bool_(equals(a, c) && equals(b, d)));
              })
      .method("__hash__", "(self)",
              [parts](const kit::Args& args) {
                auto [a, b] = parts(args[0]);
                return py::object(py::int_(py::hash(py::make_tuple(a, b))));
              })
      .method("__repr__", "(self)",
              [class_name, parts](const kit::Args& args) {
                auto [a, b] = parts(args[0]);
                return kit::text(std::string(class_name) + "(" + kit::repr(a) + ", " + kit::repr(b) + ")");
              })
      .build();
}

}  // namespace

void define_curves(const kit::Module& module) {
  value_pair_class(
      module, "_Point", "A point (x, y) [m] of a 2-D cross-section.", "(self, x: float, y: float)",
      [](const kit::Args& args) {
        auto [self, x, y] = args.take<3>();
        self.attr("_x") = x;
        self.attr("_y") = y;
        return py::object();
      },
      {"x", "The horizontal coordinate [m].", "(self) -> float"}, {"y", "The vertical coordinate [m].", "(self) -> float"});

  value_pair_class(
      module, "_Curve", "A straight curve between two different points, held from left to right.",
      "(self, p1: _Point, p2: _Point)",
      [](const kit::Args& args) {
        auto [self, p1, p2] = args.take<3>();
        if (equals(p1, p2)) model_error("Curve cannot consist of duplicate points");
        // A vertical curve keeps the order in which its points were given.
        const bool swap = compares(p2.attr("x"), Py_LT, p1.attr("x"));
        self.attr("_p1") = swap ? p2 : p1;
        self.attr("_p2") = swap ? p1 : p2;
        return py::object();
      },
      {"p1", "The left end point.", "(self) -> _Point"}, {"p2", "The right end point.", "(self) -> _Point"});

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
            py::tuple curves(args[0].attr("_curves"));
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
  remember_geometry_classes();
}

}  // namespace hadrel::external::dsettlement
