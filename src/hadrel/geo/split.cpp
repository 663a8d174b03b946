// Splitting a 2-D soil layout along polylines into the parts below and above
// each line.
#include <string>

#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/profiles.hpp"

namespace hadrel::geo {
namespace {

// Cuts a 2-D layout along lines that run from left to right. For one line, the outline of the
// layout is built, the line is trimmed to its outermost crossings with it and extended along the
// top or bottom profile, and each layer is then clipped against the results to give a lower and an
// upper layout. A ValueError on the way means that the line does not cut this layout, and split
// then keeps it whole. Several lines are applied in turn, each to all parts left by the ones
// before.
const kit::InternedName kSplitPair("_split_into_top_and_bottom");

bool on(py::handle polyline, py::handle point) { return kit::truthy(kOnPolyline.of(polyline)(point)); }

// Element `index` of profile.split(point): 0 the part before the point, 1 the part after it.
py::object part(py::handle profile, py::handle point, int index) {
  return py::object(profile.attr("split")(point)[py::int_(index)]);
}

// Whether the point lies within the closed outline: an odd number of its
// crossings lie straight below the point.
bool inside(py::handle outline, py::handle point) {
  // For an outline from 0 to 10 at this x, a point at 5 has one crossing below it and is inside,
  // while a point at 12 has two and is outside. A crossing at the point's own height is not
  // counted.
  double y = y_of(point);
  std::size_t below = 0;
  for (py::handle crossing : outline.attr("intersections_with_x_location")(kX.of(point)))
    if (y_of(crossing) < y) ++below;
  return below % 2 == 1;
}

py::object split_into_top_and_bottom(py::handle layout, py::handle polyline) {
  if (!kit::truthy(polyline.attr("is_monotonic_ascending_x")(false)))
    kit::raise(PyExc_ValueError,
               "A SoilLayout2D can only be split by a polyline that is monotonic ascending in x direction");
  py::object top = kTopProfile.of(layout), bottom = kBottomProfile.of(layout);
  py::object left_side = layout.attr("get_left_boundary_polyline")();
  py::object right_side = layout.attr("get_right_boundary_polyline")();
  py::object concatenate = name("Polyline").attr("_concatenate");
  // One call per statement, so that the polylines' methods run left to right, as in Python.
  py::object bottom_and_right = concatenate(bottom, right_side);
  py::object up_to_top = concatenate(bottom_and_right, reversed(top));
  py::object own_boundary = concatenate(up_to_top, reversed(left_side));
  for (const kit::InternedName* end : {&kStartPoint, &kEndPoint})
    if (inside(own_boundary, end->of(polyline)))
      kit::raise(PyExc_ValueError, "Start point or end point of split line lies within the soil_layout to split");
  py::list intersections = polyline.attr("intersections_with_polyline")(own_boundary);
  std::size_t count = py::len(intersections);
  if (count < 2)
    kit::raise(PyExc_ValueError, "A SoilLayout2D can only be split by a polyline that has at least 2 intersections "
                                 "with its boundary; " + std::to_string(count) + " intersections found.");
  // Only the first and last crossings matter. With crossings at x = 0, 4, 7 and 10 the piece from
  // 0 to 10 is kept, even if it leaves the layout in between; the clipping below deals with that.
  py::object split_line =
      polyline.attr("get_polyline_between")(intersections[0], intersections[count - 1], true);

  // top_extended will be the upper limit of the lower part and bottom_extended the lower limit of
  // the upper part. Each begins as the trimmed line and is lengthened only where its part goes on
  // beyond the line.
  py::object top_extended = split_line, bottom_extended = split_line;
  py::object start = kStartPoint.of(split_line), end = kEndPoint.of(split_line);
  double left = as_double(kLeft.of(layout)), right = as_double(kRight.of(layout));
  if ((on(top, start) || on(left_side, start)) && (on(bottom, end) || on(right_side, end))) {
    // The line falls from the top or left to the bottom or right. If it goes from x = 3 on the top
    // to x = 8 on the bottom of a layout from 0 to 10, top_extended covers 0 to 8 and
    // bottom_extended 3 to 10. An end at the boundary needs no extension.
    if (x_of(start) > left) top_extended = combine(part(top, start, 0), split_line);
    if (x_of(end) < right) bottom_extended = combine(split_line, part(bottom, end, 1));
  } else if ((on(top, end) || on(right_side, end)) && (on(bottom, start) || on(left_side, start))) {
    // The mirrored case, a line that rises from the bottom or left to the top or right, so the two
    // limits change roles.
    if (x_of(start) > left) bottom_extended = combine(part(bottom, start, 0), split_line);
    if (x_of(end) < right) top_extended = combine(split_line, part(top, end, 1));
  } else if (on(top, start) && on(top, end)) {
    // Both ends are on the top, so the line cuts a piece out of the surface. The lower part keeps
    // the full width, and the upper part exists only between the two ends.
    py::object up_to_end = combine(part(top, start, 0), split_line);
    top_extended = combine(up_to_end, part(top, end, 1));
  } else {
    // Handles every remaining combination as a line with both ends on the bottom: here the upper
    // part keeps the full width.
    py::object up_to_end = combine(part(bottom, start, 0), split_line);
    bottom_extended = combine(up_to_end, part(bottom, end, 1));
  }

  py::object layer_type = name("SoilLayer2D");
  py::list bottom_layers, top_layers;
  for (py::handle layer : kLayers.of(layout)) {
    py::object layer_bottom = kBottomProfile.of(layer), layer_top = kTopProfile.of(layer);
    // Each profile is first limited by the line and then by the layout's own top or bottom,
    // because the line may run outside between its ends. With a level line at -3, a layer from -4
    // to -2 gives -3 to -2 above and -4 to -3 below.
    py::object upper_bottom = envelope(envelope(layer_bottom, bottom_extended, false), top, true);
    py::object upper_top = envelope(envelope(layer_top, bottom_extended, false), top, true);
    py::object lower_bottom = envelope(envelope(layer_bottom, top_extended, true), bottom, false);
    py::object lower_top = envelope(envelope(layer_top, top_extended, true), bottom, false);
    auto keep = [&](py::list& layers, py::handle part_top, py::handle part_bottom) {
      // A layer wholly on the other side is squeezed flat onto the limit, so its two profiles are
      // equal and it is left out of this part.
      if (kit::truthy(kIsEqualTo.of(part_bottom)(part_top))) return;
      layers.append(layer_type(kSoil.of(layer), part_top, part_bottom, kProperties.of(layer), kPiezoTop.of(layer),
                               kPiezoBottom.of(layer)));
    };
    keep(bottom_layers, lower_top, lower_bottom);
    keep(top_layers, upper_top, upper_bottom);
  }
  py::object layout_type = name("SoilLayout2D");
  // The loop kept the order from the bottom up that the constructor requires. A part without
  // layers makes it raise ValueError, which split takes as no cut.
  py::object bottom_layout = layout_type(bottom_layers);
  py::object top_layout = layout_type(top_layers);
  return py::make_tuple(bottom_layout, top_layout);
}

}  // namespace

void add_split(kit::ClassBuilder& layout) {
  layout
      .method(
          "split", "(self, *split_lines: Polyline) -> List[SoilLayout2D]",
          [](const kit::Args& args) {
            auto [self, split_lines] = args.take<2>();
            py::list layouts;
            layouts.append(self);
            for (py::handle line : split_lines) {
              py::list result;
              for (py::handle one : layouts) {
                try {
                  // Called by its Python name, so an override is used. Both halves exist before
                  // either is appended, so a failure cannot leave half a cut in the result.
                  auto [lower, upper] = kit::unpack_pair(kSplitPair.of(one)(line));
                  result.append(lower);
                  result.append(upper);
                } catch (py::error_already_set& error) {
                  if (!error.matches(PyExc_ValueError)) throw;
                  result.append(one);
                }
              }
              // The next line works on all the parts so far. Level lines at -3 and then -6 turn
              // one layout into two and then three, since the second line cuts only the lower
              // part.
              layouts = result;
            }
            return py::object(layouts);
          },
          "The layouts that the lines cut this one into, each cut part replaced by its part below and then its "
          "part above the line; a layout that a line cannot cut stays whole. Without lines: this layout.")
      .method(
          "_split_into_top_and_bottom", "(self, polyline: Polyline) -> Tuple[SoilLayout2D, SoilLayout2D]",
          [](const kit::Args& args) { return split_into_top_and_bottom(args[0], args[1]); },
          "The part of the layout below the line and the part above it.");
}

}  // namespace hadrel::geo
