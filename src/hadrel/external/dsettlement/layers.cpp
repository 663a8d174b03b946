// The layers of a 2-D model, made from the bottom up between two boundaries,
// and its verticals, kept unique and in ascending x.
#include <string>

#include "hadrel/external/dsettlement/model.hpp"

namespace hadrel::external::dsettlement {
namespace {

// Gives the sort in create_vertical its key function, so verticals are ordered by comparing their
// `x` values and need no ordering of their own.
const kit::ModuleName kAttrGetter("operator", "attrgetter");

// create_layer passes its arguments in exactly this order. `boundary_bottom` is not the caller's
// choice there: it is taken from the layer below or from the lowest boundary.
const kit::Record kLayer = {
    "_Layer",
    nullptr,
    {"(self, boundary_top: _Boundary, boundary_bottom: _Boundary, material: str, "
     "pl_line_top: Union[_PlLine, int], pl_line_bottom: Union[_PlLine, int])"},
    {{"boundary_top", "The boundary at the top of the layer.", "(self) -> _Boundary"},
     {"boundary_bottom", "The boundary at the bottom of the layer.", "(self) -> _Boundary"},
     {"material", "The name of the layer's material.", "(self) -> str"},
     {"pl_line_top", "The PL-line at the top, or 0 (no pressure) or 99 (interpolation).",
      "(self) -> Union[_PlLine, int]"},
     {"pl_line_bottom", "The PL-line at the bottom, or 0 (no pressure) or 99 (interpolation).",
      "(self) -> Union[_PlLine, int]"}},
    {},
    "A soil layer of a 2-D model between two of its boundaries.",
};

// A pore-pressure setting given as a number must be one of the two codes.
void check_pl_line_code(py::handle setting, const char* argument) {
  // Python bools count as ints here: False equals 0 and passes, while True equals 1 and is
  // refused, as is 5. A PL-line is not an int, so it passes untouched.
  if (is_int(setting) && !equals(setting, py::int_(0)) && !equals(setting, py::int_(99)))
    model_error(std::string("'") + argument + "' must be 0 or 99 or of type _PlLine created with 'create_pl_line'");
}

// The material, the two codes, the first-layer rule and the top boundary are checked in that
// order, and the model is written to after the last of them. A new check belongs above the
// add_boundary call.
py::object create_layer(const kit::Args& args) {
  auto [self, boundary_top, material, pl_line_top, pl_line_bottom] = args.take<5>();
  if (!self.attr("_materials").contains(material))
    model_error("Material with name '" + kit::str(material) + "' does not exist");
  check_pl_line_code(pl_line_top, "pl_line_top");
  check_pl_line_code(pl_line_bottom, "pl_line_bottom");
  // pybind11 wraps an existing Python list without copying it, so the append below reaches the
  // model's own `_layers`.
  py::list layers(self.attr("_layers"));
  const bool first = py::len(layers) == 0;
  if (first && equals(pl_line_bottom, py::int_(99)))
    model_error("Interpolation value for pl-line (99) cannot be assigned to bottom of geometry.");
  // The layer is judged against the boundaries as they would stand with it,
  // so that a refused layer leaves no boundary of its own behind.
  BoundaryOfPoints top = boundary_of_points(self, boundary_top);
  // A held boundary is already in the model's list, which is merely read here. For a new one a
  // trial list is used, sorted as the model would sort it.
  py::list boundaries = top.held ? py::list(self.attr("_boundaries")) : boundaries_with(self, top.boundary);
  // Index 0 is the lowest boundary. If the new top is itself the lowest, or the sole one, bottom
  // and top are the same boundary and the next check refuses the layer.
  py::object bottom = first ? py::object(boundaries[py::int_(0)])
                            : py::object(layers[py::int_(-1)].attr("boundary_top"));
  if (equals(top.boundary, bottom)) model_error("Boundary top is similar to boundary bottom.");
  // Adding a held boundary again would put a duplicate in the list.
  if (!top.held) add_boundary(self, top.boundary);
  py::object layer = name("_Layer")(top.boundary, bottom, material, pl_line_top, pl_line_bottom);
  layers.append(layer);
  return layer;
}

py::object create_vertical(const kit::Args& args) {
  auto [self, x] = args.take<2>();
  // The pair is (left, right). Both comparisons below are strict, so with limits 0 and 50 an x of
  // 0 or 50 is accepted and 50.1 is refused.
  py::tuple limits = kit::unpack(self.attr("_limits"), 2);
  if (compares(x, Py_LT, limits[0]))
    model_error("Vertical with x-coordinate " + kit::str(x) + " is smaller than left limit of geometry (" +
                kit::str(limits[0]) + ").");
  if (compares(x, Py_GT, limits[1]))
    model_error("Vertical with x-coordinate " + kit::str(x) + " is greater than right limit of geometry (" +
                kit::str(limits[1]) + ").");
  // This is the model's own list, not a copy, so the append and the sort below act on the model.
  // The search walks a tuple made from it and compares as Python does: x 5 finds a vertical at
  // 5.0, and that object is returned.
  py::list verticals(self.attr("_verticals"));
  for (py::handle vertical : py::tuple(verticals))
    if (equals(vertical.attr("x"), x)) return py::reinterpret_borrow<py::object>(vertical);
  py::object vertical = name("_Vertical")(x);
  verticals.append(vertical);
  // The append puts the new vertical last, so the order must be restored: 0, 10 and a new 5 become
  // 0, 5, 10.
  verticals.attr("sort")(py::arg("key") = kAttrGetter.get()("x"));
  return vertical;
}

}  // namespace

void define_layer(const kit::Module& module) { kit::record(module, kLayer).build(); }

// Each signature lists the parameters in the order in which the function behind it unpacks them,
// self first, so the two must be changed together.
void add_layer_operations(kit::ClassBuilder& model) {
  model
      .method("create_layer",
              "(self, boundary_top: List[_Point], material: str, pl_line_top: Union[_PlLine, int], "
              "pl_line_bottom: Union[_PlLine, int]) -> _Layer",
              create_layer,
              "Creates the next layer up: its top boundary runs through `boundary_top`, points of the model from "
              "the left to the right limit, and its bottom is the top of the layer below (the lowest boundary "
              "for the first layer); `material` names a material of the model, and `pl_line_top` and "
              "`pl_line_bottom` are PL-lines of the model or the codes 0 (no pressure) and 99 (interpolation, "
              "not at the bottom of the first layer).\n\n"
              ":raises ModelError: when a setting or the top boundary is wrong; the model is then unchanged\n")
      .method("create_vertical", "(self, x: float) -> _Vertical", create_vertical,
              "The vertical at `x` [m] between the model's limits: the one the model holds, or a new one.\n\n"
              ":raises ModelError: when x lies outside the limits\n");
}

}  // namespace hadrel::external::dsettlement
