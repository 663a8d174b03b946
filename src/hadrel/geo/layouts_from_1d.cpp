// 2-D soil layouts built from 1-D layouts placed at x locations: each layer
// boundary runs straight from one location to the next and is capped by the
// ground profile.
#include <string>

#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/profiles.hpp"

namespace hadrel::geo {
namespace {

// Asks Python's != operator, so the classes of the operands decide what counts as different.
bool differ(py::handle a, py::handle b) {
  return kit::truthy(kit::steal(PyObject_RichCompare(a.ptr(), b.ptr(), Py_NE)));
}

// Works in two passes and raises at the first violation. The first pass looks at each layout by
// itself and at its x against the previous one; the second compares each later layout with the
// first, layer by layer. Levels are not compared between layouts, so a layer may be thick at one
// location and thin at another.
void check_soil_layouts(py::handle soil_layouts) {
  py::list layouts = new_list(soil_layouts);
  if (py::len(layouts) < 2) kit::raise(PyExc_ValueError, "A SoilLayout2D needs at least 2 positional soil layouts.");
  py::object previous_x;
  for (py::handle layout : layouts) {
    py::object x = kX.of(layout);
    // Only a smaller x is refused, so two layouts at the same x pass: 0, 0, 10 is accepted, while
    // 0, 10, 5 fails at the 5.
    if (previous_x && kit::truthy(kit::steal(PyObject_RichCompare(x.ptr(), previous_x.ptr(), Py_LT))))
      kit::raise(PyExc_ValueError, "X locations of positional soil layouts are not ascending.");
    previous_x = x;
    // Starts out null for each layout, so its first layer is not measured against the top of the
    // layout before it.
    py::object previous_top;
    for (py::handle layer : kLayers.of(layout)) {
      // Each bottom must meet the top of the layer listed before it, within the tolerances. Layers
      // from -5 to -3 and then -3 to 0 pass. Listed the other way round, the second bottom of -5
      // is compared with a top of 0 and refused.
      if (previous_top && !close_by_sdk_tolerances(as_double(kBottom.of(layer)), as_double(previous_top)))
        kit::raise(PyExc_ValueError, "SoilLayout is not ordered from bottom to top or not continuous");
      previous_top = kTop.of(layer);
    }
  }
  py::list first = new_list(kLayers.of(layouts[0]));
  for (std::size_t k = 1; k < py::len(layouts); ++k) {
    py::handle layout = layouts[k];
    py::list layers = new_list(kLayers.of(layout));
    // The counts must agree before the loop below, which uses the same index in both lists.
    if (py::len(layers) != py::len(first))
      kit::raise(PyExc_ValueError,
                 "Number of soil layers is not identical in all soil layouts for soil layout at " + kit::str(kX.of(layout)));
    for (std::size_t i = 0; i < py::len(layers); ++i) {
      py::handle layer = layers[i], reference = first[i];
      if (differ(kProperties.of(layer), kProperties.of(reference)))
        kit::raise(PyExc_ValueError, "Soil layer " + std::to_string(i) + " is not identical in all soil layouts");
      py::object soil = kSoil.of(layer), reference_soil = kSoil.of(reference);
      // Soils are compared by name and properties instead of with their own ==, so separate soil
      // objects with the same content are accepted.
      if (differ(kName.of(soil), kName.of(reference_soil)) ||
          differ(kProperties.of(soil), kProperties.of(reference_soil)))
        kit::raise(PyExc_ValueError, "The soil in layer " + std::to_string(i) + " is not identical in all soil layouts");
    }
  }
}

// The polyline through (x of each layout, level of its layer i).
py::object interpolated(const py::list& layouts, std::size_t i, const kit::InternedName& level) {
  // Layer i is taken by position in each layout, which relies on the earlier check that all
  // layouts have the same number of layers. Layouts at x 0 and 10 whose layer tops are -2 and -4
  // give the points (0, -2) and (10, -4).
  py::object point = name("Point");
  py::list points;
  for (py::handle layout : layouts)
    points.append(point(kX.of(layout), level.of(py::object(kLayers.of(layout)[py::int_(i)]))));
  return name("Polyline")(points);
}

}  // namespace

void define_check_soil_layouts(const kit::Module& module) {
  module.def(
      "_check_soil_layouts", "(soil_layouts: List[PositionalSoilLayout]) -> None",
      [](const kit::Args& args) {
        check_soil_layouts(args[0]);
        return py::object();
      },
      "Raises ValueError unless the layouts can make one 2-D layout: at least two, at ascending x, each "
      "listed from the bottom up without gaps, with the same layers everywhere.");
}

void add_layouts_from_1d(kit::ClassBuilder& layout) {
  layout
      .class_method(
          "from_positional_soil_layouts",
          "(cls, positional_soil_layouts: List[PositionalSoilLayout], top_profile: Polyline, "
          "piezo_lines: List[PiezoLine] = None) -> SoilLayout2D",
          [](const kit::Args& args) {
            auto [cls, positional, top_profile, piezo_lines] = args.take<4>();
            // Must come first: the code below takes layouts[0] and reads layer i from each layout
            // without checking that they exist, and treats the last layer as the topmost.
            name("_check_soil_layouts")(positional);
            if (!kit::truthy(top_profile.attr("is_monotonic_ascending_x")(false)))
              kit::raise(PyExc_ValueError, "X values of top profile points are not ascending");
            py::list layouts = new_list(positional);
            py::list first = new_list(kLayers.of(layouts[0]));
            py::object layer_type = name("SoilLayer2D");
            py::list layers;
            for (std::size_t i = 0; i < py::len(first); ++i) {
              py::handle layer = first[i];
              // Layers are listed bottom first, so the last one is the topmost. It takes the
              // ground profile itself as its top instead of its own 1-D level. Of three layers, 0
              // and 1 get an interpolated top and layer 2 gets the profile.
              py::object top = i + 1 == py::len(first)
                                   ? py::reinterpret_borrow<py::object>(top_profile)
                                   : envelope(interpolated(layouts, i, kTop), top_profile, true);
              py::object bottom = envelope(interpolated(layouts, i, kBottom), top_profile, true);
              layers.append(layer_type(kSoil.of(layer), top, bottom, kProperties.of(layer)));
            }
            // Built through cls, so a subclass yields its own kind of layout.
            return cls(layers, piezo_lines);
          },
          "A layout whose layer boundaries run straight between the 1-D layouts' levels, capped by the "
          "ground profile; the top layer reaches up to the ground profile. Every 1-D layout lists its layers "
          "bottom first, each one on top of the one before it; a layout listed top first, as "
          "GEFData.classify returns it, is refused with a ValueError.")
      .class_method(
          "from_single_soil_layout",
          "(cls, soil_layout: SoilLayout, left_boundary: float, right_boundary: float, top_profile: Polyline, "
          "piezo_lines: List[PiezoLine] = None) -> SoilLayout2D",
          [](const kit::Args& args) {
            auto [cls, soil_layout, left, right, top_profile, piezo_lines] = args.take<6>();
            py::object positional = name("PositionalSoilLayout");
            py::object layers = kLayers.of(soil_layout);
            py::list both;
            // Both ends share the same layers object, which is what makes the boundaries level:
            // with boundaries at 0 and 50, a top of -2 gives the points (0, -2) and (50, -2).
            both.append(positional(left, layers));
            both.append(positional(right, layers));
            // The checks are left to the general constructor, so a right boundary smaller than the
            // left one is refused there as x locations that do not ascend.
            return cls.attr("from_positional_soil_layouts")(both, top_profile, piezo_lines);
          },
          "A layout of the 1-D layout's layers, level from the left to the right boundary, capped by the "
          "ground profile. The 1-D layout lists its layers bottom first, each one on top of the one before "
          "it; a layout listed top first, as GEFData.classify returns it, is refused with a ValueError.");
}

}  // namespace hadrel::geo
