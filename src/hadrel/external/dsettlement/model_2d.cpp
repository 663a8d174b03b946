// The 2-D settlement model: a cross-section between two x-limits, its checks
// and its document, in which points, curves, boundaries and PL-lines are
// written as lists and referred to by position.
#include <optional>
#include <string>
#include <utility>

#include "hadrel/external/dsettlement/model.hpp"

namespace hadrel::external::dsettlement {
namespace {

// Called on a Python list of heights in drain_level, so the heights are compared as Python objects
// and the result is one of them, not a converted double.
const kit::ModuleName kMax("builtins", "max");

// The order here fixes the indices that init_model_2d reads: self is args[0], boundary_bottom
// args[3], create_default_materials args[4], and the keyword settings start at args[5]. Moving or
// inserting a parameter means changing kModel2DSettings and those indices with it.
constexpr char kModel2DSignature[] =
    "(self, calculation_model: CalculationModel, consolidation_model: ConsolidationModel, "
    "boundary_bottom: List[Tuple[float, float]], create_default_materials: bool = True, *, "
    "natural_strain: bool = False, limits: Tuple[float, float] = (0.0, 100.0), water_unit_weight: float = 9.81, "
    "verticals_discretization: int = 100, verticals_z_coordinate: float = 0.0, maintain_profile: bool = False, "
    "profile_time: int = 0, profile_unit_weight_above_phreatic_level: float = 10.0, "
    "profile_unit_weight_below_phreatic_level: float = 10.0, end_of_settlement_calculation: int = 10000, "
    "stress_distribution_loads: bool = False, vertical_drain: VerticalDrain = None) -> None";

// The keyword settings of Model2D, in signature order after the first four.
const char* const kModel2DSettings[] = {
    "natural_strain", "limits", "water_unit_weight", "verticals_discretization", "verticals_z_coordinate",
    "maintain_profile", "profile_time", "profile_unit_weight_above_phreatic_level",
    "profile_unit_weight_below_phreatic_level", "end_of_settlement_calculation", "stress_distribution_loads",
    "vertical_drain",
};

// Hands everything but the bottom boundary to the constructor of _Model, then starts the empty
// geometry and builds the bottom boundary from the given pairs.
py::object init_model_2d(const kit::Args& args) {
  py::handle self = args[0];
  py::dict settings;
  // The first setting, natural_strain, is args[5] and the twelfth, vertical_drain, is args[16];
  // the counter only stays right while kModel2DSettings keeps the order of the signature.
  std::size_t position = 5;
  for (const char* setting : kModel2DSettings) settings[setting] = args[position++];
  // The base goes first because it stores the limits and the other settings before any point is
  // created. Its parameters that Model2D does not offer, such as reliability_analysis, are not
  // passed and so keep their defaults.
  name("_Model").attr("__init__")(self, args[1], args[2], args[4], **settings);
  // Each instance gets its own lists, and they must exist before the geometry calls further down.
  for (const char* list : {"_points", "_pl_lines", "_boundaries", "_layers"}) py::setattr(self, list, py::list());
  // Zero means that no phreatic line has been chosen yet; validate_model_2d refuses a model that
  // still holds it.
  self.attr("_phreatic_line") = py::int_(0);
  py::object create_point = self.attr("create_point");
  py::list points;
  // An item that is not a pair fails here, after the base has already been initialised. The points
  // keep the order in which the caller gave them.
  for (py::handle item : args[3]) {
    auto [x, y] = kit::unpack_pair(item);
    points.append(create_point(x, y));
  }
  // The bottom boundary is made in the constructor, so it is there before a caller can add a layer
  // on top of it.
  self.attr("_create_boundary")(points);
  return py::object();
}

// Runs the shared checks first and then those of the cross-section, stopping at the first failure.
// For a model with a drain but no layer, the base check already reads the drain levels, so the
// message from drain_level comes before the one about layers here.
py::object validate_model_2d(const kit::Args& args) {
  py::handle self = args[0];
  name("_Model").attr("_validate")(self);
  py::list layers(self.attr("_layers"));
  // This must precede the lookup of the last layer, which would raise a plain IndexError on an
  // empty list.
  if (py::len(layers) == 0) model_error("Model should have at least 1 layer.");
  py::object top = layers[py::int_(-1)].attr("pl_line_top");
  // The last list entry is taken as the top layer, and only its upper setting is tested: a 99 in
  // its lower setting or in another layer passes this check.
  if (equals(top, py::int_(99)))
    model_error("pl_line_top for top layer cannot have interpolation value (99): " + kit::str(top));
  if (equals(self.attr("_phreatic_line"), py::int_(0))) model_error("No phreatic line is set for the model.");
  return py::object();
}

// The positions of the entries of a list by equality, as its index() finds
// them: indexed once, so that numbering every curve and point of a model does
// not walk the list for each. A container that is not a list is asked itself.
class Numbering {
 public:
  explicit Numbering(py::object entries) : entries_(std::move(entries)) {
    // Only an exact list is indexed, since a subclass of list may define an index() of its own,
    // which then has to be asked instead.
    if (PyList_CheckExact(entries_.ptr())) index_.emplace(entries_, geometry_key());
  }

  // The position of the first entry equal to `element`, plus `first`.
  py::int_ of(py::handle element, Py_ssize_t first) const {
    // Equality decides, not identity: if the third point equals the first, both are at position 0,
    // and with `first` set to 1 both are written as 1. On the path without an index, an element
    // that a list lacks raises Python's ValueError.
    Py_ssize_t position = index_ ? index_->index(element) : entries_.attr("index")(element).cast<Py_ssize_t>();
    return py::int_(position + first);
  }

 private:
  py::object entries_;
  std::optional<kit::FirstEqual> index_;
};

// The numbers of the curves of each chain, as they stand in the model's curve list.
py::list serialize_chains(py::handle model, const char* chains) {
  // One index serves all chains of the call, and it is built anew each time the model is
  // serialized, so curves added between two calls are seen.
  Numbering curves(model.attr("_curves"));
  py::list written;
  for (py::handle chain : model.attr(chains)) {
    py::list numbers;
    // Curve numbers start at 1, so a chain of the first and third curves becomes [1, 3], in the
    // order of the chain.
    for (py::handle curve : chain.attr("curves")) numbers.append(curves.of(curve, 1));
    written.append(numbers);
  }
  return written;
}

// A layer's pore-pressure setting: a PL-line's number, or the code as stored.
py::object pl_line_setting(const Numbering& pl_lines, py::handle setting) {
  // The type test tells a line object from a plain code: the second PL-line of the model is
  // written as 2, while a code such as 99 goes through unchanged.
  if (py::isinstance(setting, name("_PlLine"))) return pl_lines.of(setting, 1);
  return py::reinterpret_borrow<py::object>(setting);
}

// The highest y of the points of `boundary` of the layer at `position`.
kit::Body drain_level(int position, const char* boundary) {
  // Position and boundary name are captured by value, because the returned body runs long after
  // drain_level has returned. The two drain properties of Model2D are made this way.
  return [position, boundary](const kit::Args& args) {
    py::list layers(args[0].attr("_layers"));
    if (py::len(layers) == 0) model_error("Create at least 1 layer");
    py::list heights;
    // The index is wrapped as a Python integer so that -1 picks the last layer; a bare C++ index
    // into a py::list is unsigned and could not count from the end.
    for (py::handle point : layers[py::int_(position)].attr(boundary).attr("points")) heights.append(point.attr("y"));
    // A boundary without points leaves the list empty, and max then raises ValueError.
    return kMax.get()(heights);
  };
}

}  // namespace

// Builds Model2D from the functions above and from operations added by helpers. The base class is
// looked up by name at this moment, so define_model_base must have run before, as the module's
// loading order ensures.
void define_model_2d(const kit::Module& module) {
  kit::ClassBuilder model(module, "Model2D");
  model.base(name("_Model"))
      .doc("Model for a 2D D-Settlement analysis.")
      .method("__init__", kModel2DSignature, init_model_2d);
  add_cross_section_operations(model);
  add_layer_operations(model);
  add_non_uniform_load_factory(model);
  py::object model_class = model.method("_validate", "(self) -> None", validate_model_2d)
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // The base writes the settings, soils, verticals and loads; the geometry keys are
                // then added to the same dictionary.
                py::dict written(name("_Model").attr("_serialize")(self));
                written["model_type"] = py::int_(1);
                // Each key names its own method, so "points" calls self._serialize_points(). Going
                // through self lets a subclass replace one part of the document.
                for (const char* key : {"points", "curves", "boundaries", "pl_lines", "layers"})
                  written[key] = self.attr((std::string("_serialize_") + key).c_str())();
                written["phreatic_line"] = self.attr("_phreatic_line");
                return written;
              })
      .method("_serialize_points", "(self) -> List[Tuple[float, float, float]]",
              [](const kit::Args& args) {
                py::list written;
                // The third coordinate is written as 0 for every point, as the cross-section has
                // only x and y.
                for (py::handle point : args[0].attr("_points"))
                  written.append(py::make_tuple(point.attr("x"), point.attr("y"), 0));
                return written;
              })
      .method("_serialize_curves", "(self) -> List[Tuple[int, int]]",
              [](const kit::Args& args) {
                // Curves refer to points by number from 1: a curve from the first to the third
                // point is written as (1, 3).
                Numbering points(args[0].attr("_points"));
                py::list written;
                for (py::handle curve : args[0].attr("_curves"))
                  written.append(py::make_tuple(points.of(curve.attr("p1"), 1), points.of(curve.attr("p2"), 1)));
                return written;
              })
      .method("_serialize_boundaries", "(self) -> List[List[int]]",
              [](const kit::Args& args) { return serialize_chains(args[0], "_boundaries"); })
      .method("_serialize_pl_lines", "(self) -> List[List[int]]",
              [](const kit::Args& args) { return serialize_chains(args[0], "_pl_lines"); })
      .method("_serialize_layers", "(self) -> List[Dict[str, Any]]",
              [](const kit::Args& args) {
                // Boundaries are numbered from 0 but PL-lines from 1. A layer lying on the first
                // boundary and under the second gets boundary_bottom 0 and boundary_top 1, while a
                // first PL-line is written as 1.
                Numbering boundaries(args[0].attr("_boundaries")), pl_lines(args[0].attr("_pl_lines"));
                py::list written;
                for (py::handle layer : args[0].attr("_layers"))
                  written.append(kit::dict({{"material", layer.attr("material")},
                                            {"boundary_top", boundaries.of(layer.attr("boundary_top"), 0)},
                                            {"boundary_bottom", boundaries.of(layer.attr("boundary_bottom"), 0)},
                                            {"pl_top", pl_line_setting(pl_lines, layer.attr("pl_line_top"))},
                                            {"pl_bottom", pl_line_setting(pl_lines, layer.attr("pl_line_bottom"))}}));
                return written;
              })
      .property("_min_vertical_drains", drain_level(0, "boundary_bottom"), nullptr,
                "The highest point of the bottom boundary of the lowest layer [m].", "(self) -> float")
      .property("_max_vertical_drains", drain_level(-1, "boundary_top"), nullptr,
                "The highest point of the top boundary of the highest layer [m].", "(self) -> float")
      .build();
  // This needs the finished class that build() returns, so it has to stay last.
  remember_cross_section_operations(model_class);
}

}  // namespace hadrel::external::dsettlement
