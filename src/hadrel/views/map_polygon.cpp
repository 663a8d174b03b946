// Map polygons: an area outlined by map points, closed on output, with holes
// cut out of it.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Defines MapPolygon, whose outline and holes are kept as Python objects and become coordinate
// rings only when the geometry is read. The constructor runs the base class first, then checks the
// number of points, the holes and the style, and stores its own attributes last. On output, ring
// closes each outline and the shared stroke_and_fill supplies colours and style. A hole is itself
// a MapPolygon, of which only the outline is used.
const kit::InternedName kHoles("_holes");

// The closed ring of a polygon's outline: every point, then the first once more.
py::list ring(py::handle polygon) {
  py::object points = kPoints.of(polygon);
  py::list positions;
  for (py::handle point : points) positions.append(position(point));
  // GeoJSON wants a ring to end where it starts: points A, B, C give A, B, C, A. Taking element 0
  // relies on the constructor's minimum of three points, since an empty outline would raise here.
  positions.append(position(py::object(points[py::int_(0)])));
  return positions;
}

}  // namespace

void define_map_polygon(const kit::Module& module) {
  kit::ClassBuilder(module, "MapPolygon")
      .base(name("MapFeature"))
      .doc("An area outlined by three or more map points, with optional holes; the outline is closed on output.")
      .method("__init__",
              "(self, points: List[MapPoint], *, holes: List['MapPolygon'] = None, fill_opacity: float = None, "
              "stroke_opacity: float = None, stroke_width: float = None, dash_size: float = None, "
              "gap_size: float = None, **kwargs)",
              [](const kit::Args& args) {
                auto [self, points, holes, fill_opacity, stroke_opacity, stroke_width, dash_size, gap_size,
                      kwargs] = args.take<9>();
                name("MapFeature").attr("__init__")(self, **py::reinterpret_borrow<py::dict>(kwargs));
                // Counts entries without comparing them, so three equal points are accepted.
                if (py::len(points) < 3) kit::raise(PyExc_ValueError, "MapPolygon should have at least three points");
                // None and an empty list both become a new empty list, so later code can loop over
                // _holes without a None check. A list with entries is kept itself, not copied.
                py::object kept_holes = kit::truthy(holes) ? py::reinterpret_borrow<py::object>(holes) : py::list();
                for (py::handle hole : kept_holes) {
                  // Reads the hole's own _holes, so the entries have to be polygons that are
                  // already constructed.
                  if (kit::truthy(kHoles.of(hole))) {
                    kit::warn("The keyword argument 'holes' should not be used on a MapPolygon which is already a "
                              "hole itself.");
                    // One warning is enough however many holes are nested. The nested hole is
                    // still kept as a hole of this polygon.
                    break;
                  }
                }
                // The values are matched to the fields of Style by position, with fill_opacity
                // first. Passing it, even as None, marks the shape as one with an interior.
                Style style{fill_opacity, stroke_opacity, stroke_width, dash_size, gap_size};
                check_style(style);
                // Stored only after all checks have passed. The list is the caller's own, whereas
                // the points property hands out a new list on each read.
                self.attr("_points") = points;
                self.attr("_holes") = kept_holes;
                store_style(self, style);
                return py::object();
              },
              area_doc("points: the outline, a list of at least three map points; it is closed on output.\n"
                       "holes: polygons whose outlines are cut out of this one.\n")
                  .c_str())
      .class_method(
          "from_geo_polygon", "(cls, polygon: GeoPolygon, **kwargs) -> MapPolygon",
          [](const kit::Args& args) {
            auto [cls, polygon, kwargs] = args.take<3>();
            py::object from_geo_point = name("MapPoint").attr("from_geo_point");
            py::list points;
            // The vertices are made with the default marker settings; the keywords describe the
            // polygon and go only to its constructor.
            for (py::handle point : polygon.attr("points")) points.append(from_geo_point(point));
            return cls(points, **py::reinterpret_borrow<py::dict>(kwargs));
          },
          "A polygon of this class outlined by the points of a geographic polygon; keywords go to the "
          "constructor.")
      .property(
          "points", [](const kit::Args& args) { return new_list(kPoints.of(args[0])); }, nullptr,
          "A new list of the outline's points, in order, not closed.", "(self) -> List[MapPoint]")
      .property(
          "holes", [](const kit::Args& args) { return new_list(kHoles.of(args[0])); }, nullptr,
          "A new list of the holes, in order.", "(self) -> List['MapPolygon']")
      .property(
          "_geojson_properties", [](const kit::Args& args) { return py::object(stroke_and_fill(args[0], true)); },
          nullptr, "Border and fill colour, then the style values that are set.", "(self) -> dict")
      .property(
          "_geojson_geometry",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::list rings;
            // The outline has to be the first ring, because GeoJSON reads the first as the outer
            // border and the following ones as holes.
            rings.append(ring(self));
            // Only each hole's outline is used. Its colour, its style and any holes of its own do
            // not reach the output.
            for (py::handle hole : kHoles.of(self)) rings.append(ring(hole));
            return kit::dict_of({{&kType, kPolygon.text()}, {&kCoordinates, rings}});
          },
          nullptr, "A GeoJSON Polygon: the outline's ring, then one ring per hole.", "(self) -> dict")
      .build();
}

}  // namespace hadrel::views
