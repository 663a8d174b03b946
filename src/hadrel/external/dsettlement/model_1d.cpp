// The 1-D settlement model: one soil column of horizontal layers above a
// bottom level, with its single vertical at x 0.0.
#include <string>

#include "hadrel/external/dsettlement/model.hpp"

namespace hadrel::external::dsettlement {
namespace {

// (self, bottom_level, layers, phreatic_level)
void check_geometry_1d(const kit::Args& args) {
  // A layer is a (top level, material name) pair. The levels are judged here and the names are
  // not, since the column has no access to the model's materials; update_geometry checks those.
  py::handle bottom_level = args[1], layers = args[2];
  const std::size_t count = py::len(layers);
  // Refusing an empty list also makes the lookup of the first layer below valid.
  if (count == 0) model_error("Provide at least 1 layer");
  py::object above = layers[py::int_(0)][py::int_(0)];
  // Starts at the second layer, as each is compared with the one above it. The index counts from 0
  // and the message from 1, so index 2 is reported as layer 3.
  for (std::size_t i = 1; i < count; ++i) {
    py::object top = layers[py::int_(i)][py::int_(0)];
    // Equal levels are refused too, which rules out layers without thickness: tops of 0, -2 and -2
    // fail at layer 3.
    if (compares(top, Py_GE, above))
      model_error("Each layer should have a top level lower than the layer above it (layer " + std::to_string(i + 1) + ")");
    above = top;
  }
  // After the loop `above` is the last and lowest top, or the single one, so this comparison
  // covers the other layers as well. With a bottom level of -10 a last top of -10 is refused and
  // -9.5 passes.
  if (compares(above, Py_LE, bottom_level))
    model_error("Each layer should have a top level above the bottom level");
}

// `layers` is handed out as a new list, so a caller who alters it does not alter a column that
// check_geometry_1d has already approved. Changing the column goes through a new object, as
// update_geometry does.
const kit::Record kGeometry1D = {
    "_Geometry1D",
    nullptr,
    {"(self, bottom_level: float, layers: List[Tuple[float, str]], phreatic_level: float = None)",
     {{"phreatic_level", kit::Keep::Public}},
     kit::Keep::Private,
     check_geometry_1d},
    {{"bottom_level", "The bottom level of the bottom-most layer [m].", "(self) -> float"},
     {"layers", "A new list of the (top level [m], material name) pairs, top layer first.",
      "(self) -> List[Tuple[float, str]]", nullptr, kit::As::NewList}},
    {"_serialize", "(self) -> dict", {{"layers"}, {"bottom_level"}, {"phreatic_level", "phreatic_level"}}},
    "A soil column: layers given by their top level [m] and material name from the top down, the level of "
    "the bottom of the lowest layer and an optional phreatic level [m].",
};

// The settings after the bare `*` must stay in the same order as kModel1DSettings, because the
// constructor pairs names and values by position.
constexpr char kModel1DSignature[] =
    "(self, calculation_model: CalculationModel, consolidation_model: ConsolidationModel, "
    "create_default_materials: bool = True, *, natural_strain: bool = False, water_unit_weight: float = 9.81, "
    "verticals_discretization: int = 100, verticals_z_coordinate: float = 0.0, maintain_profile: bool = False, "
    "profile_unit_weight_above_phreatic_level: float = 10.0, profile_unit_weight_below_phreatic_level: float = 10.0, "
    "end_of_settlement_calculation: int = 10000, vertical_drain: VerticalDrain = None) -> None";

// The keyword settings of Model1D, in signature order after the first three.
const char* const kModel1DSettings[] = {
    "natural_strain", "water_unit_weight", "verticals_discretization", "verticals_z_coordinate",
    "maintain_profile", "profile_unit_weight_above_phreatic_level", "profile_unit_weight_below_phreatic_level",
    "end_of_settlement_calculation", "vertical_drain",
};

// A property of the model that reads the same-named property of its column.
kit::Body column_property(const char* property) {
  // Looks up `_geometry` at each read, so the properties show the new column once update_geometry
  // has replaced the old one. The lambda stores just the pointer, so `property` must outlive it,
  // as a string literal does.
  return [property](const kit::Args& args) { return py::object(args[0].attr("_geometry").attr(property)); };
}

// A property that reads another property of the model.
kit::Body model_property(const char* property) {
  // Goes through the model's own property, so `_min_vertical_drains` reads `bottom_level`, which
  // in turn reads the column.
  return [property](const kit::Args& args) { return py::object(args[0].attr(property)); };
}

}  // namespace

void define_model_1d(const kit::Module& module) {
  // `top_level` is derived from the first pair and not stored. It can rely on that pair, since a
  // column without layers is refused at construction.
  kit::record(module, kGeometry1D)
      .property(
          "top_level", [](const kit::Args& args) { return py::object(args[0].attr("layers")[py::int_(0)][py::int_(0)]); },
          nullptr, "The top level of the top layer [m].", "(self) -> float")
      .build();

  kit::ClassBuilder(module, "Model1D")
      .base(name("_Model"))
      .doc("Model for a 1D D-Settlement analysis.")
      .method("__init__", kModel1DSignature,
              [](const kit::Args& args) {
                py::handle self = args[0];
                py::dict settings;
                // Positions 1 to 3 are handed to the base constructor directly. The settings start
                // at 4 with `natural_strain` and end at 12 with `vertical_drain`.
                std::size_t position = 4;
                for (const char* setting : kModel1DSettings) settings[setting] = args[position++];
                // The base constructor is called through the class with self passed explicitly. It
                // runs first, so the column and the vertical assigned below stand whatever it
                // sets.
                name("_Model").attr("__init__")(self, args[1], args[2], args[3], **settings);
                py::list layers;
                // The starting column is one layer from 0.0 down to -10.0, which satisfies
                // check_geometry_1d. Its material is named after one of the default soils, and the
                // omitted phreatic level is None.
                layers.append(py::make_tuple(0.0, "Undetermined"));
                self.attr("_geometry") = name("_Geometry1D")(-10.0, layers);
                py::list verticals;
                verticals.append(name("_Vertical")(0.0));
                self.attr("_verticals") = verticals;
                return py::object();
              })
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // The base class writes the common part first; the two assignments below then add
                // their entries or replace those of the same key.
                py::dict written(name("_Model").attr("_serialize")(self));
                written["model_type"] = py::int_(0);
                written["geometry"] = self.attr("_geometry").attr("_serialize")();
                return written;
              })
      .property("_min_vertical_drains", model_property("bottom_level"), nullptr,
                "The bottom level of the column [m].", "(self) -> float")
      .property("_max_vertical_drains", model_property("top_level"), nullptr, "The top level of the column [m].",
                "(self) -> float")
      .property("bottom_level", column_property("bottom_level"), nullptr, "The bottom level of the column [m].",
                "(self) -> float")
      .property("top_level", column_property("top_level"), nullptr, "The top level of the column [m].",
                "(self) -> float")
      .property("layers", column_property("layers"), nullptr,
                "A new list of the (top level [m], material name) pairs of the column, top layer first.",
                "(self) -> List[Tuple[float, str]]")
      .property("phreatic_level", column_property("phreatic_level"), nullptr,
                "The phreatic level of the column [m], or None.", "(self) -> Optional[float]")
      .method(
          "update_geometry",
          "(self, bottom_level: float, layers: List[Tuple[float, str]], phreatic_level: float = None) -> None",
          [](const kit::Args& args) {
            auto [self, bottom_level, layers, phreatic_level] = args.take<4>();
            py::object materials = self.attr("_materials");
            // Counts from 1 to match the layer numbers in the messages of check_geometry_1d.
            std::size_t number = 1;
            // All names are looked up before the column is touched, so a missing material in the
            // last layer still leaves the present column in place.
            for (py::handle layer : layers) {
              py::object material = layer[py::int_(1)];
              if (!materials.contains(material))
                model_error("Material with name '" + kit::str(material) + "' does not exist (layer " +
                            std::to_string(number) + ")");
              ++number;
            }
            // The constructor checks the levels and raises before the assignment takes place, so
            // the old column survives a refused one. Nothing is carried over from it: a call
            // without `phreatic_level` clears a level set earlier.
            self.attr("_geometry") = name("_Geometry1D")(bottom_level, layers, phreatic_level);
            return py::object();
          },
          "Replaces the soil column: `layers` are (top level [m], material name) pairs from the top down, each "
          "top below the one above and the last above `bottom_level` [m]; `phreatic_level` [m] is optional.\n\n"
          ":raises ModelError: when a material is missing or the levels are out of order\n")
      .build();
}

}  // namespace hadrel::external::dsettlement
