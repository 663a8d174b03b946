// Combining 2-D soil layouts that meet along one seam into one layout whose
// layers all span the new boundaries.
#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/profiles.hpp"

namespace hadrel::geo {
namespace {

// Merges soil layouts two at a time, from left to right through the arguments. For each pair it
// decides which is the top one, finds the single stretch where their outlines coincide, and
// rebuilds the layers of both so that they reach the outer left and right of the pair. The public
// class method does the folding, the pair method finds the seam, and the two module functions
// rebuild the layers through one shared loop. New layers and a new layout are made at each step.
const kit::InternedName kCombinePair("_combine_top_bottom_layouts");

std::size_t overlap_count(py::handle a, py::handle b) { return py::len(kFindOverlaps.of(a)(b)); }

// The new layers of the walked layout: each layer's profiles continued, where
// the layout stops short of a new boundary, along the other layout's outline.
py::list loop_through(py::handle bottom, py::handle top, py::handle seem, bool walk_top) {
  py::handle walked = walk_top ? top : bottom, other = walk_top ? bottom : top;
  double bottom_left = as_double(kLeft.of(bottom)), top_left = as_double(kLeft.of(top));
  double bottom_right = as_double(kRight.of(bottom)), top_right = as_double(kRight.of(top));
  // The outer limits of the pair. With the bottom layout from 0 to 10 and the top one from 5 to 20
  // they are 0 and 20: walking the bottom then adds a right part only, walking the top a left part
  // only.
  double left = bottom_left < top_left ? bottom_left : top_left;
  double right = bottom_right > top_right ? bottom_right : top_right;
  double own_left = walk_top ? top_left : bottom_left, own_right = walk_top ? top_right : bottom_right;
  py::object follow_left = name(walk_top ? "_follow_left_portion_of_bottom_profile" : "_follow_left_portion_of_top_profile");
  py::object follow_right =
      name(walk_top ? "_follow_right_portion_of_bottom_profile" : "_follow_right_portion_of_top_profile");
  py::object follow_old = name("_follow_old_layer_profiles"), layer_type = name("SoilLayer2D");
  py::list out;
  for (py::handle layer : kLayers.of(walked)) {
    // Both lines are built up from left to right, so the left part, the layer's own profiles and
    // the right part have to be added in that order.
    py::object new_bottom = empty_polyline(), new_top = empty_polyline();
    auto add = [&](py::object parts) {
      auto [part_bottom, part_top] = kit::unpack_pair(parts);
      new_bottom = combine(new_bottom, part_bottom);
      new_top = combine(new_top, part_top);
    };
    // The comparison is strict, so a layout that already reaches the outer boundary gets no extra
    // part on that side.
    if (own_left > left) add(follow_left(walked.attr("get_left_boundary_polyline")(), other, layer, seem));
    add(follow_old(layer, seem));
    if (own_right < right) add(follow_right(walked.attr("get_right_boundary_polyline")(), other, layer, seem));
    // SoilLayer2D takes the top line before the bottom line, the reverse of the pairs unpacked
    // above. Soil, properties and piezo lines are handed on from the old layer as they are.
    out.append(layer_type(kSoil.of(layer), new_top, new_bottom, kProperties.of(layer), kPiezoTop.of(layer),
                          kPiezoBottom.of(layer)));
  }
  return out;
}

// Both functions take the bottom layout first, whereas `_combine_top_bottom_layouts` takes the top
// one first. The two arguments are of one type, so a swap is not caught by the signature.
void define_loop(const kit::Module& module, const char* function, bool walk_top, const char* doc) {
  module.def(
      function, "(bottom_soil_layout: SoilLayout2D, top_soil_layout: SoilLayout2D, seem: Polyline) -> List[SoilLayer2D]",
      [walk_top](const kit::Args& args) {
        auto [bottom, top, seem] = args.take<3>();
        return py::object(loop_through(bottom, top, seem, walk_top));
      },
      doc);
}

}  // namespace

void define_combine_loops(const kit::Module& module) {
  define_loop(module, "_loop_through_bottom_layout", false,
              "The new layers of the bottom layout, continued along the top layout's bottom to the new boundaries.");
  define_loop(module, "_loop_through_top_layout", true,
              "The new layers of the top layout, continued along the bottom layout's top to the new boundaries.");
}

void add_combine(kit::ClassBuilder& layout) {
  layout.class_method(
      "combine_soil_layouts_2d", "(cls, *soil_layouts_2d: SoilLayout2D) -> SoilLayout2D",
      [](const kit::Args& args) {
        auto [cls, layouts] = args.take<2>();
        if (py::len(layouts) < 2)
          kit::raise(PyExc_ValueError, "Combine soil_layouts_2d needs at least 2 SoilLayout2D instances");
        // Looked up on `cls`, so a subclass can replace the pairing step.
        py::object pair = kCombinePair.of(cls);
        py::object combined = layouts[py::int_(0)];
        // Each layout has to meet the combination of those before it. For A, B, C in a row, the
        // order A, C, B fails at C, although all three are connected.
        for (std::size_t i = 1; i < py::len(layouts); ++i) {
          py::object added = layouts[py::int_(i)];
          if (overlap_count(kTopProfile.of(combined), kBottomProfile.of(added)) == 1) {
            combined = pair(added, combined);
          } else if (overlap_count(kBottomProfile.of(combined), kTopProfile.of(added)) == 1) {
            // Layouts side by side have no natural top. Passing `added` as the top puts its layers
            // after those already combined. This test compares x only; the pair method still
            // demands a shared seam.
            combined = pair(combined, added);
          } else if (close_by_sdk_tolerances(as_double(kRight.of(combined)), as_double(kLeft.of(added))) ||
                     close_by_sdk_tolerances(as_double(kLeft.of(combined)), as_double(kRight.of(added)))) {
            combined = pair(added, combined);
          } else {
            kit::raise(PyExc_ValueError, "Combined soil layout 2d's have no intersection");
          }
        }
        return combined;
      },
      "One layout of layouts that each meet the ones before them along one seam; every layer is continued "
      "with zero thickness to the new boundaries.");
}

void add_combine_pair(kit::ClassBuilder& layout) {
  layout.class_method(
      "_combine_top_bottom_layouts", "(cls, top_soil_layout: SoilLayout2D, bottom_soil_layout: SoilLayout2D) -> SoilLayout2D",
      [](const kit::Args& args) {
        auto [cls, top, bottom] = args.take<3>();
        // One call per statement: the layouts' methods run left to right, as in Python.
        py::object bottom_left_and_top = combine(bottom.attr("get_left_boundary_polyline")(), kTopProfile.of(bottom));
        // The outline runs up the left side, along the top and down the right side. The top
        // layout's outline below runs down, along its bottom and up, so both go from left to
        // right. Including the sides lets a seam be found between neighbours that touch there.
        py::object bottom_half_round =
            combine(bottom_left_and_top, reversed(bottom.attr("get_right_boundary_polyline")()));
        py::object top_left_and_bottom =
            combine(reversed(top.attr("get_left_boundary_polyline")()), kBottomProfile.of(top));
        py::object top_half_round = combine(top_left_and_bottom, top.attr("get_right_boundary_polyline")());
        py::list seams = kFindOverlaps.of(bottom_half_round)(top_half_round);
        // No overlap means that the layouts do not touch; several would leave open which one to
        // follow.
        if (py::len(seams) != 1)
          kit::raise(PyExc_ValueError, "Two soil layouts to combine should have exactly one intersection.");
        py::object seem = seams[0];
        // Both loops receive the original layouts and the same seam. The order is kept in the
        // result: bottom layers a, b and top layer c give a, b, c.
        py::list layers = name("_loop_through_bottom_layout")(bottom, top, seem);
        for (py::handle layer : name("_loop_through_top_layout")(bottom, top, seem)) layers.append(layer);
        return cls(layers);
      },
      "The layout of the bottom layout's layers and then the top layout's, joined along their one seam.");
}

}  // namespace hadrel::geo
