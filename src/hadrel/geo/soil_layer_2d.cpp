// SoilLayer2D: one layer of a 2-D soil cross-section, the region between a top
// and a bottom profile, filled with one soil.
#include <cmath>
#include <string>

#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/profiles.hpp"
#include "hadrel/geometry/path_objects.hpp"

namespace hadrel::geo {
namespace {

// Defines the Python class SoilLayer2D. The constructor checks that the two profiles end at the
// same x and that the top is nowhere below the bottom, and the other methods read the attributes
// it stores. Reading from a mapping goes through the same constructor, so its checks cover that
// route too. The boundaries are taken from the bottom profile alone, which those end checks
// justify. Polygons come from cutting both profiles at their crossings, and the height at x from
// one lookup on each profile.
const kit::InternedName kAtX("intersections_with_x_location");

// The layer's own closeness of boundary x: relative 1e-9, no absolute part.
bool close_boundaries(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// Keeps the two x values as Python objects, so that the message shows them as the profiles hold
// them; the doubles serve only the comparison.
void check_ends(py::handle top, py::handle bottom, const kit::InternedName& end, const char* which) {
  py::object top_x = kX.of(end.of(top)), bottom_x = kX.of(end.of(bottom));
  // The tolerance grows with the values: 100 and 100.00000005 match, since 5e-8 is within 1e-7,
  // but 0 and 1e-12 do not, since the limit is then only 1e-21.
  if (!close_boundaries(as_double(top_x), as_double(bottom_x)))
    kit::raise(PyExc_ValueError, std::string("Top and bottom of soil layer 2D do not have identical ") + which +
                                     " points. top_profile." + end.name() + ".x: " + kit::str(top_x) +
                                     ", bottom_profile." + end.name() + ".x: " + kit::str(bottom_x));
}

// Where the top is nowhere below the bottom, the upper envelope of the two is the top itself, so
// one envelope point off the top profile proves a violation. With a level top at 0 and a bottom
// rising from -1 to 1, the envelope ends at 1, which is not on the top, and the layer is refused.
void check_top_not_below_bottom(py::handle top, py::handle bottom) {
  static const char* kMessage = "Top profile lies (partly) below bottom profile of layer";
  py::object upper = envelope(top, bottom, false);
  // The test on native paths stands in for the profile's own point test only while
  // keeps_polyline_method confirms that method; otherwise the loop below calls the method for each
  // point.
  if (geometry::keeps_polyline_method(top, kOnPolyline)) {
    geometry::path::Path points = geometry::path_of(upper);
    // An index equal to the number of points means that no point was found off the path.
    if (geometry::path::first_off_path(geometry::path_of(top), points) != points.size())
      kit::raise(PyExc_ValueError, kMessage);
    return;
  }
  py::object on_top = kOnPolyline.of(top);
  for (py::handle point : kPoints.of(upper))
    if (!kit::truthy(on_top(point))) kit::raise(PyExc_ValueError, kMessage);
}

// Gives the list of points that the profile's own method finds at x. Callers pick the first or the
// last of them, which differ where the profile is vertical at x.
py::object profile_intersections_at(py::handle layer, const kit::InternedName& profile, py::handle x) {
  return kAtX.of(profile.of(layer))(x);
}

}  // namespace

void define_soil_layer_2d(const kit::Module& module) {
  kit::ClassBuilder layer(module, "SoilLayer2D");
  layer.doc("One layer of a 2-D soil cross-section: the region between a top and a bottom profile, filled "
            "with one soil, with optional piezometric lines at its top and bottom.")
      .method("__init__",
              "(self, soil: Soil, top_profile: Polyline, bottom_profile: Polyline, "
              "properties: Union[dict, Munch] = None, piezo_line_top: PiezoLine = None, "
              "piezo_line_bottom: PiezoLine = None)",
              [](const kit::Args& args) {
                auto [self, soil, top, bottom, properties, piezo_top, piezo_bottom] = args.take<7>();
                // All checks run before the first assignment, so a layer that fails one gets none
                // of its attributes.
                check_ends(top, bottom, kStartPoint, "start");
                check_ends(top, bottom, kEndPoint, "end");
                check_top_not_below_bottom(top, bottom);
                self.attr("soil") = soil;
                self.attr("top_profile") = top;
                self.attr("bottom_profile") = bottom;
                self.attr("piezo_line_top") = piezo_top;
                self.attr("piezo_line_bottom") = piezo_bottom;
                self.attr("properties") = properties_from(properties);
                return py::object();
              })
      .method(
          "serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::dict out = kit::dict_of({{&kSoil, kSoil.of(self).attr("serialize")()},
                                         {&kTopProfile, kTopProfile.of(self).attr("serialize")()},
                                         {&kBottomProfile, kBottomProfile.of(self).attr("serialize")()},
                                         {&kProperties, unmunchify(kProperties.of(self))}});
            // A line that is None leaves no key at all, and from_dict relies on this: it takes a
            // missing key as no line.
            for (const kit::InternedName* line : {&kPiezoTop, &kPiezoBottom}) {
              py::object piezo = line->of(self);
              if (!is_none(piezo)) kit::set_item(out, *line, piezo.attr("serialize")());
            }
            return py::object(out);
          },
          "The layer as {\"soil\", \"top_profile\", \"bottom_profile\", \"properties\"}, with "
          "\"piezo_line_top\" and \"piezo_line_bottom\" only for the lines it has.")
      .class_method(
          "from_dict", "(cls, soil_layer_dict: Union[dict, Munch]) -> SoilLayer2D",
          [](const kit::Args& args) {
            auto [cls, d] = args.take<2>();
            py::object soil = name("Soil").attr("from_dict")(item(d, kSoil));
            py::object read_polyline = name("Polyline").attr("_deserialize");
            py::object top = read_polyline(item(d, kTopProfile));
            py::object bottom = read_polyline(item(d, kBottomProfile));
            // Read with get, so a mapping without this key gives None, which the constructor
            // accepts as its default.
            py::object properties = d.attr("get")(py::handle(kProperties.text()));
            py::object lines[2];
            const kit::InternedName* keys[2] = {&kPiezoTop, &kPiezoBottom};
            for (int i = 0; i < 2; ++i)
              lines[i] = PySequence_Contains(d.ptr(), keys[i]->text()) == 1
                             ? name("PiezoLine").attr("from_dict")(item(d, *keys[i]))
                             : py::none();
            // PySequence_Contains answers -1 with a Python error set, which the comparison with 1
            // treats like a missing key. The pending error is thrown here, before the constructor
            // is called.
            if (PyErr_Occurred()) throw py::error_already_set();
            // Calling cls rather than a fixed type lets a subclass read back as itself.
            return cls(soil, top, bottom, properties, lines[0], lines[1]);
          },
          "The layer that serialize() wrote; its checks run again.")
      .property(
          "left_boundary", [](const kit::Args& args) { return kX.of(kStartPoint.of(kBottomProfile.of(args[0]))); },
          nullptr, "x of the start of the bottom profile.", "(self) -> float")
      .property(
          "right_boundary", [](const kit::Args& args) { return kX.of(kEndPoint.of(kBottomProfile.of(args[0]))); },
          nullptr, "x of the end of the bottom profile.", "(self) -> float")
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                return kit::text("<SoilLayer type='" + kit::str(kName.of(kSoil.of(args[0]))) + "'>");
              });
  add_property_updates(layer);
  layer.method(
          "polygons", "(self) -> List[Polygon]",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::object top = kTopProfile.of(self), bottom = kBottomProfile.of(self);
            // The crossings are the places where the layer has no thickness, and so the cuts
            // between neighbouring polygons.
            py::list crossings = bottom.attr("intersections_with_polyline")(top);
            py::object polygon = name("Polygon");
            py::list out;
            // None stands for the outer end of the profiles: as start it means the left end, as
            // end the right one.
            py::object start = py::none();
            std::size_t count = py::len(crossings);
            // The bound is inclusive because n crossings leave n + 1 stretches. With one crossing,
            // the first pass runs from the left end to it and the second from it to the right end;
            // with none, a single pass covers the whole layer.
            for (std::size_t k = 0; k <= count; ++k) {
              py::object end = k < count ? py::object(crossings[k]) : py::object(py::none());
              // At an outer end each profile uses its own end point, since top and bottom may
              // differ in y there; at a crossing both are cut at the same point.
              auto slice = [&](py::handle profile) {
                return profile.attr("get_polyline_between")(is_none(start) ? kStartPoint.of(profile) : start,
                                                           is_none(end) ? kEndPoint.of(profile) : end,
                                                           py::arg("inclusive") = true);
              };
              // The ring follows the top from left to right and then the bottom backwards, so that
              // it goes round the stretch without crossing itself over.
              py::list ring = kPoints.of(slice(top));
              py::list lower = kPoints.of(slice(bottom));
              // The test comes before the decrement, so the body sees the last index down to 0 and
              // the unsigned counter ends the loop without an underflow in use.
              for (std::size_t i = py::len(lower); i-- > 0;) {
                py::object point = lower[i];
                // Shared corners would otherwise appear twice. For a top (0,0), (5,0) and a bottom
                // (0,-1), (5,0), the point (5,0) is skipped and (0,-1) added, which leaves a
                // triangle.
                if (!equal(point, ring[0]) && !equal(point, ring[py::len(ring) - 1])) ring.append(point);
              }
              // Two profiles that coincide along one straight piece leave only two points, which
              // enclose nothing.
              if (py::len(ring) > 2) {
                try {
                  out.append(polygon(ring));
                } catch (py::error_already_set& error) {
                  // A ring that Polygon refuses with a ValueError is left out, and the next
                  // stretch is still handled; other errors go to the caller.
                  if (!error.matches(PyExc_ValueError)) throw;
                }
              }
              start = end;
            }
            return py::object(out);
          },
          "One polygon for every stretch where the layer has thickness, from left to right.");
  add_layer_view(layer);
  layer.method(
          "height_at_x", "(self, x: float) -> float",
          [](const kit::Args& args) {
            // Both levels are asked of the object itself, so a subclass that overrides either of
            // them changes the height as well.
            auto [self, x] = args.take<2>();
            py::object top = self.attr("top_y_coordinate")(x);
            py::object bottom = self.attr("bottom_y_coordinate")(x);
            return kit::steal(PyNumber_Subtract(top.ptr(), bottom.ptr()));
          },
          "The thickness of the layer at x.")
      .method(
          "top_y_coordinate", "(self, x: float) -> float",
          [](const kit::Args& args) {
            py::list found = profile_intersections_at(args[0], kTopProfile, args[1]);
            // An empty list of points raises IndexError here.
            return kY.of(found[0]);
          },
          "y of the top profile at x; at a vertical section the first point met along it.")
      .method(
          "bottom_y_coordinate", "(self, x: float) -> float",
          [](const kit::Args& args) {
            py::list found = profile_intersections_at(args[0], kBottomProfile, args[1]);
            // The index is a Python integer because a negative one has to go through Python's own
            // indexing, where -1 means the last element.
            return kY.of(found[py::int_(-1)]);
          },
          "y of the bottom profile at x; at a vertical section the last point met along it.")
      .build();
}

}  // namespace hadrel::geo
