// Continuing a layer with zero thickness along the facing outline of a
// neighbouring layout, up to the new boundary of a combined layout; and the
// middle parts of the new profiles, taken from the layer's own.
#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/profiles.hpp"

namespace hadrel::geo {
namespace {

enum class Side { Left, Right };

// The first stretch where the two-point line from `from` to `to` runs along the guide path.
py::object along_guide(py::handle from, py::handle to, py::handle guide) {
  py::list points;
  points.append(from);
  points.append(to);
  py::object overlaps = kFindOverlaps.of(name("Polyline")(points))(guide);
  return py::object(overlaps[py::int_(0)]);
}

// The bottom and top extension of `layer` on one side: the followed stretch of
// the other layout's outline up to the seam's end, then along the layer's own
// boundary polyline (or the seam) to the corner where each of its profiles starts.
py::object extension(Side side, py::handle followed_path, py::handle own_boundary, py::handle layer,
                     py::handle seem) {
  py::object guide = combine(own_boundary, seem);
  if (side == Side::Left) {
    py::object stretch = py::object(followed_path.attr("split")(kStartPoint.of(seem))[py::int_(0)]);
    py::object ends[2];
    const kit::InternedName* profiles[2] = {&kBottomProfile, &kTopProfile};
    for (int i = 0; i < 2; ++i) {
      py::object corner = kStartPoint.of(profiles[i]->of(layer));
      py::object stretch_end = kEndPoint.of(stretch);
      ends[i] = equal(stretch_end, corner) ? stretch : combine(stretch, along_guide(stretch_end, corner, guide));
    }
    return py::make_tuple(ends[0], ends[1]);
  }
  py::object stretch = py::object(followed_path.attr("split")(kEndPoint.of(seem))[py::int_(1)]);
  py::object ends[2] = {empty_polyline(), empty_polyline()};
  const kit::InternedName* profiles[2] = {&kBottomProfile, &kTopProfile};
  for (int i = 0; i < 2; ++i) {
    py::object corner = kEndPoint.of(profiles[i]->of(layer));
    py::object stretch_start = kStartPoint.of(stretch);
    if (!equal(corner, stretch_start)) ends[i] = combine(ends[i], along_guide(corner, stretch_start, guide));
  }
  for (py::object& end : ends) end = combine(end, stretch);
  return py::make_tuple(ends[0], ends[1]);
}

py::object boundary(py::handle layout, Side side) {
  return layout.attr(side == Side::Left ? "get_left_boundary_polyline" : "get_right_boundary_polyline")();
}

// The layer's profile, combined with the one stretch where it runs along the seam.
py::object with_seam(py::handle profile, py::handle seem) {
  py::list overlaps = kFindOverlaps.of(profile)(seem);
  return py::len(overlaps) == 1 ? combine(profile, overlaps[0]) : py::reinterpret_borrow<py::object>(profile);
}

}  // namespace

void define_extension(const kit::Module& module) {
  module.def(
      "_follow_left_portion_of_top_profile",
      "(bottom_left_boundary: Polyline, top_soil_layout: SoilLayout2D, layer: SoilLayer2D, seem: Polyline) "
      "-> Tuple[Polyline, Polyline]",
      [](const kit::Args& args) {
        auto [own_boundary, other, layer, seem] = args.take<4>();
        py::object followed = combine(kBottomProfile.of(other), boundary(other, Side::Right));
        return extension(Side::Left, followed, own_boundary, layer, seem);
      },
      "The left extensions of a layer of the bottom layout along the top layout's bottom profile.");
  module.def(
      "_follow_right_portion_of_top_profile",
      "(bottom_right_boundary: Polyline, top_soil_layout: SoilLayout2D, layer: SoilLayer2D, seem: Polyline) "
      "-> Tuple[Polyline, Polyline]",
      [](const kit::Args& args) {
        auto [own_boundary, other, layer, seem] = args.take<4>();
        py::object followed = combine(reversed(boundary(other, Side::Left)), kBottomProfile.of(other));
        return extension(Side::Right, followed, own_boundary, layer, seem);
      },
      "The right extensions of a layer of the bottom layout along the top layout's bottom profile.");
  module.def(
      "_follow_left_portion_of_bottom_profile",
      "(top_left_boundary: Polyline, bottom_soil_layout: SoilLayout2D, layer: SoilLayer2D, seem: Polyline) "
      "-> Tuple[Polyline, Polyline]",
      [](const kit::Args& args) {
        auto [own_boundary, other, layer, seem] = args.take<4>();
        py::object followed = combine(kTopProfile.of(other), reversed(boundary(other, Side::Right)));
        return extension(Side::Left, followed, own_boundary, layer, seem);
      },
      "The left extensions of a layer of the top layout along the bottom layout's top profile.");
  module.def(
      "_follow_right_portion_of_bottom_profile",
      "(top_right_boundary: Polyline, bottom_soil_layout: SoilLayout2D, layer: SoilLayer2D, seem: Polyline) "
      "-> Tuple[Polyline, Polyline]",
      [](const kit::Args& args) {
        auto [own_boundary, other, layer, seem] = args.take<4>();
        py::object followed = combine(boundary(other, Side::Left), kTopProfile.of(other));
        return extension(Side::Right, followed, own_boundary, layer, seem);
      },
      "The right extensions of a layer of the top layout along the bottom layout's top profile.");
  module.def(
      "_follow_old_layer_profiles", "(layer: SoilLayer2D, seem: Polyline) -> Tuple[Polyline, Polyline]",
      [](const kit::Args& args) {
        auto [layer, seem] = args.take<2>();
        py::object bottom = with_seam(kBottomProfile.of(layer), seem);
        py::object top = with_seam(kTopProfile.of(layer), seem);
        return py::object(py::make_tuple(bottom, top));
      },
      "The layer's bottom and top profile, each combined with the one stretch where it runs along the seam.");
}

}  // namespace hadrel::geo
