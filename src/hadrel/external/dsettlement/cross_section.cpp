// The cross-section of a 2-D model: its points, and the boundaries and
// PL-lines that run as chains of curves from the left to the right limit.
// A new chain reuses every equal curve that the model holds already, so a
// stretch that two chains share is one curve object.
#include <optional>
#include <string>

#include "hadrel/external/dsettlement/model.hpp"
#include "kit/module_state.hpp"

namespace hadrel::external::dsettlement {
namespace {

const kit::ModuleName kMethodCaller("operator", "methodcaller");

// At most 98 PL-lines: a layer's PL-line number shares its field with the
// codes 0 (no pressure) and 99 (interpolation).
constexpr std::size_t kMostPlLines = 98;

// `kind`(curves of `points`), a broken chain refused with `message`.
py::object chain_of_points(py::handle model, py::handle points, const char* kind, const char* message) {
  py::object curves = model.attr("_create_curves")(points);
  try {
    return name(kind)(curves);
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_AssertionError)) throw;
    kit::raise_from_none(name("ModelError"), message, error);
  }
}

// The first entry of `held` equal to `chain`, or None.
py::object equal_entry(py::handle held, py::handle chain) {
  for (py::handle entry : held)
    if (equals(entry, chain)) return py::reinterpret_borrow<py::object>(entry);
  return py::none();
}

// The model's curves, read once when first needed, among which the curve
// between two points is looked for.
class HeldCurves {
 public:
  explicit HeldCurves(py::handle model) : model_(model) {}

  // The first held curve equal to the curve from p1 to p2, or that new curve.
  py::object curve_between(py::handle p1, py::handle p2) {
    py::object candidate = name("_Curve")(p1, p2);
    if (!curves_) curves_.emplace(model_.attr("_curves"), geometry_key());
    Py_ssize_t position = curves_->find(candidate);
    return position < 0 ? candidate : curves_->item(position);
  }

 private:
  py::handle model_;
  std::optional<kit::FirstEqual> curves_;
};

// Model2D._create_curve as this module made it.
kit::ModuleObject kOwnCreateCurve;

// Whether `method`, read from `model`, is this module's _create_curve bound to it.
bool is_own_create_curve(py::handle method, py::handle model) {
  return PyMethod_Check(method.ptr()) && PyMethod_GET_FUNCTION(method.ptr()) == kOwnCreateCurve.ptr() &&
         PyMethod_GET_SELF(method.ptr()) == model.ptr();
}

// Boundaries are kept by their area above y = 0, lowest first, in a stable
// sort: as each spans the whole width, that is the order of their mean height.
void sort_boundaries(py::list& boundaries) {
  boundaries.attr("sort")(py::arg("key") = kMethodCaller.get()("area_above_horizontal"));
}

}  // namespace

BoundaryOfPoints boundary_of_points(py::handle model, py::handle points) {
  py::object boundary =
      chain_of_points(model, points, "_Boundary", "Points of the boundary must be ascending in X-direction");
  py::object held = equal_entry(model.attr("_boundaries"), boundary);
  if (!held.is_none()) return {held, true};
  return {boundary, false};
}

void add_boundary(py::handle model, py::handle boundary) {
  py::list boundaries(model.attr("_boundaries"));
  boundaries.append(boundary);
  sort_boundaries(boundaries);
}

py::list boundaries_with(py::handle model, py::handle boundary) {
  py::list boundaries = kit::steal(PySequence_List(model.attr("_boundaries").ptr()));
  boundaries.append(boundary);
  sort_boundaries(boundaries);
  return boundaries;
}

void remember_cross_section_operations(py::handle model_class) {
  kOwnCreateCurve.keep(py::object(model_class.attr("__dict__")["_create_curve"]));
}

void add_cross_section_operations(kit::ClassBuilder& model) {
  model
      .property(
          "_curves",
          [](const kit::Args& args) {
            py::list curves;
            for (const char* chains : {"_boundaries", "_pl_lines"})
              for (py::handle chain : args[0].attr(chains))
                for (py::handle curve : chain.attr("curves")) curves.append(curve);
            return curves;
          },
          nullptr, "A new list of the curves of every boundary, then of every PL-line, each left to right.",
          "(self) -> List[_Curve]")
      .method("create_point", "(self, x: float, y: float) -> _Point",
              [](const kit::Args& args) {
                auto [self, x, y] = args.take<3>();
                py::object point = name("_Point")(x, y);
                self.attr("_points").attr("append")(point);
                return point;
              },
              "Creates a point (x, y) [m] of the cross-section; equal coordinates give a further point.")
      .method(
          "create_pl_line", "(self, points: List[_Point], is_phreatic: bool = False) -> _PlLine",
          [](const kit::Args& args) {
            auto [self, points, is_phreatic] = args.take<3>();
            py::object pl_line =
                chain_of_points(self, points, "_PlLine", "Points of the pl-line must be ascending in X-direction");
            py::list pl_lines(self.attr("_pl_lines"));
            py::object held = equal_entry(pl_lines, pl_line);
            if (!held.is_none()) return held;
            py::object phreatic_line = self.attr("_phreatic_line");
            if (kit::truthy(is_phreatic) && !equals(phreatic_line, py::int_(0)))
              model_error("Phreatic line is already set: " + kit::str(phreatic_line));
            if (py::len(pl_lines) >= kMostPlLines)
              model_error("A model can hold at most 98 pl-lines: 99 stands for interpolation");
            self.attr("_pl_lines").attr("append")(pl_line);
            if (kit::truthy(is_phreatic)) self.attr("_phreatic_line") = py::int_(py::len(self.attr("_pl_lines")));
            return pl_line;
          },
          "Creates a PL-line through `points` of the model, from the left to the right limit with x never "
          "decreasing, or returns the equal PL-line that the model holds; `is_phreatic` marks a new one as the "
          "phreatic line.\n\n"
          ":raises ModelError: when the points do not span the model in order, a phreatic line is set already, "
          "or the model holds 98 PL-lines\n")
      .method("_create_curves", "(self, points: List[_Point]) -> List[_Curve]",
              [](const kit::Args& args) {
                auto [self, points] = args.take<2>();
                py::tuple limits = kit::unpack(self.attr("_limits"), 2);
                if (!equals(points[py::int_(0)].attr("x"), limits[0]) || !equals(points[py::int_(-1)].attr("x"), limits[1]))
                  model_error("First and last points must be on the left and right boundary limits respectively");
                py::object create_curve = self.attr("_create_curve");
                // The model's own _create_curve looks for each curve among the
                // model's curves: done here for all of them, they are read once.
                const bool own = is_own_create_curve(create_curve, self);
                HeldCurves held(self);
                py::list curves;
                const std::size_t count = py::len(points);
                for (std::size_t i = 0; i + 1 < count; ++i) {
                  py::object p1 = points[py::int_(i)], p2 = points[py::int_(i + 1)];
                  curves.append(own ? held.curve_between(p1, p2) : create_curve(p1, p2));
                }
                return curves;
              })
      .method("_create_curve", "(self, p1: _Point, p2: _Point) -> _Curve",
              [](const kit::Args& args) {
                auto [self, p1, p2] = args.take<3>();
                return HeldCurves(self).curve_between(p1, p2);
              })
      .method("_create_boundary", "(self, points: List[_Point]) -> _Boundary", [](const kit::Args& args) {
        auto [self, points] = args.take<2>();
        BoundaryOfPoints found = boundary_of_points(self, points);
        if (!found.held) add_boundary(self, found.boundary);
        return found.boundary;
      });
}

}  // namespace hadrel::external::dsettlement
