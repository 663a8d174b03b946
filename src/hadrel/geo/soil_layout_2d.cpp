// SoilLayout2D: a 2-D soil cross-section, a stack of 2-D layers from the bottom
// up that all span the same x range and fit onto each other without holes.
#include <string>

#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/profiles.hpp"

namespace hadrel::geo {
namespace {

// The polyline up one side of the layout: the corner of the bottom layer, then
// every layer's top corner unless it repeats the point below it.
py::object boundary_polyline(py::handle layout, const kit::InternedName& end) {
  // Depends on the layers running from the bottom up: the first one supplies the lowest corner,
  // and each top corner then lies at or above the point before it.
  py::list points;
  bool first = true;
  for (py::handle layer : kLayers.of(layout)) {
    if (first) points.append(end.of(kBottomProfile.of(layer)));
    first = false;
    py::object corner = end.of(kTopProfile.of(layer));
    // A layer that thins out to nothing at this side adds no point. From a bottom corner at -5 and
    // top corners at -2, -2 and 0, the points are -5, -2 and 0.
    if (!equal(corner, points[py::len(points) - 1])) points.append(corner);
  }
  return name("Polyline")(points);
}

}  // namespace

void define_soil_layout_2d(const kit::Module& module) {
  kit::ClassBuilder layout(module, "SoilLayout2D");
  layout.doc("A 2-D soil cross-section: layers from the bottom up that span the same x range and fit onto each "
             "other, and the piezometric lines that run through it.")
      .method("__init__", "(self, soil_layers: List[SoilLayer2D], piezo_lines: List[PiezoLine] = None)",
              [](const kit::Args& args) {
                auto [self, layers, piezo_lines] = args.take<3>();
                // Refused first, because the next statement reads the first layer as the reference
                // for all the others.
                if (py::len(layers) == 0) kit::raise(PyExc_ValueError, "soil layers are empty");
                py::object first = layers[py::int_(0)];
                py::object left = kLeft.of(first), right = kRight.of(first);
                // Every layer is compared with the first one and not with its neighbour, so small
                // differences cannot add up through the stack.
                double left_x = as_double(left), right_x = as_double(right);
                // Null during the first pass; the test on i keeps it from being used before a
                // layer has set it.
                py::object previous_top;
                std::size_t i = 0;
                for (py::handle layer : layers) {
                  if (!close_by_sdk_tolerances(as_double(kLeft.of(layer)), left_x))
                    kit::raise(PyExc_ValueError, "Left boundary of SoilLayer2D does not match with the SoilLayout2D");
                  if (!close_by_sdk_tolerances(as_double(kRight.of(layer)), right_x))
                    kit::raise(PyExc_ValueError, "Right boundary of SoilLayer2D does not match with the SoilLayout2D");
                  // Neighbours have to share their profile, which rules out both gaps and
                  // overlaps. The number in the message counts from zero, so layer 1 is the second
                  // from the bottom.
                  if (i >= 1 && !kit::truthy(kIsEqualTo.of(kBottomProfile.of(layer))(previous_top)))
                    kit::raise(PyExc_ValueError, "Bottom profile of layer " + std::to_string(i) +
                                                     " does not coincide with top profile of previous layer");
                  previous_top = kTopProfile.of(layer);
                  ++i;
                }
                // None and an empty list both become a new empty list, so the attribute can be
                // looped over without a test. A list with lines is kept as the same object.
                py::object lines = (is_none(piezo_lines) || py::len(piezo_lines) == 0)
                                       ? py::object(py::list())
                                       : py::reinterpret_borrow<py::object>(piezo_lines);
                // Both ends of each line must meet the reference boundaries: in a layout from 0 to
                // 10, a line from 0 to 8 is refused.
                for (py::handle line : lines)
                  if (!close_by_sdk_tolerances(x_of(kStartPoint.of(line)), left_x) ||
                      !close_by_sdk_tolerances(x_of(kEndPoint.of(line)), right_x))
                    kit::raise(PyExc_ValueError,
                               "Not all pl lines span the entire soil layout from left to right boundary.");
                // Attributes are set only after all checks have passed. The two boundaries are the
                // first layer's values at this moment and are not read again from the layers
                // later.
                self.attr("left_boundary") = left;
                self.attr("right_boundary") = right;
                self.attr("piezo_lines") = lines;
                self.attr("layers") = layers;
                return py::object();
              });
  add_layouts_from_1d(layout);
  add_combine(layout);
  // The layers run from the bottom up here, so the top profile comes from index -1 and the bottom
  // profile from index 0, the reverse of the 1-D layout.
  layout
      .class_method(
          "from_dict", "(cls, soil_layout_2d_dict: Union[dict, Munch]) -> SoilLayout2D",
          [](const kit::Args& args) {
            auto [cls, d] = args.take<2>();
            py::object read_layer = name("SoilLayer2D").attr("from_dict");
            py::list layers;
            for (py::handle layer : item(d, kLayers)) layers.append(read_layer(layer));
            // No lines are passed, so the constructor gives the new layout an empty list of them.
            return cls(layers);
          },
          "The layout that serialize() wrote, without piezometric lines; its checks run again.")
      .method(
          "serialize", "(self) -> dict",
          [](const kit::Args& args) { return serialized_layers(args[0]); },
          "The layout as {\"layers\": the mapping of each layer, bottom first}; piezometric lines are not written.")
      .property(
          "top_profile",
          [](const kit::Args& args) { return kTopProfile.of(py::object(kLayers.of(args[0])[py::int_(-1)])); },
          nullptr, "The top profile of the top layer.", "(self) -> Polyline")
      .property(
          "bottom_profile",
          [](const kit::Args& args) { return kBottomProfile.of(py::object(kLayers.of(args[0])[py::int_(0)])); },
          nullptr, "The bottom profile of the bottom layer.", "(self) -> Polyline");
  add_layout_view(layout);
  add_combine_pair(layout);
  add_split(layout);
  // Both sides run upwards and begin at a corner of the bottom profile. The split joins them with
  // the top and bottom profiles into a closed outline, reversing the left one, so their direction
  // matters there.
  layout
      .method(
          "get_left_boundary_polyline", "(self) -> Polyline",
          [](const kit::Args& args) { return boundary_polyline(args[0], kStartPoint); },
          "The left side from the bottom corner up, with a point at every layer boundary.")
      .method(
          "get_right_boundary_polyline", "(self) -> Polyline",
          [](const kit::Args& args) { return boundary_polyline(args[0], kEndPoint); },
          "The right side from the bottom corner up, with a point at every layer boundary.")
      .build();
}

}  // namespace hadrel::geo
