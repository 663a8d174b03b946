// Map polylines and lines: open lines through map points, drawn with the
// feature's colour and optional opacity, width and dashes.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Defines MapPolyline and its two-point subclass MapLine. MapPolyline checks and stores the points
// and the style, and MapLine only narrows the constructor to a start and an end before passing
// both on. The geometry and style properties are therefore written once, on MapPolyline, and work
// for both from the same stored _points. Colours and optional style values come from the shared
// stroke_and_fill, here without a fill.
const kit::InternedName kLineString("LineString");

}  // namespace

void define_map_polylines(const kit::Module& module) {
  kit::ClassBuilder(module, "MapPolyline")
      .base(name("MapFeature"))
      .doc("An open line through two or more map points, given one by one.")
      .method("__init__",
              "(self, *points: MapPoint, stroke_opacity: float = None, stroke_width: float = None, "
              "dash_size: float = None, gap_size: float = None, **kwargs)",
              [](const kit::Args& args) {
                // `points` gathers all positional arguments after self, so a caller holding a list
                // has to unpack it.
                auto [self, points, stroke_opacity, stroke_width, dash_size, gap_size, kwargs] = args.take<7>();
                name("MapFeature").attr("__init__")(self, **py::reinterpret_borrow<py::dict>(kwargs));
                // One point makes no line, and a GeoJSON LineString needs at least two positions.
                // MapLine meets this by always passing two.
                if (py::len(points) < 2) kit::raise(PyExc_ValueError, "MapPolyline should have at least two points.");
                // The null handle in the fill_opacity place tells check_style and store_style to
                // skip the fill. None would not do: it would be stored as a _fill_opacity
                // attribute.
                Style style{py::handle(), stroke_opacity, stroke_width, dash_size, gap_size};
                // Comes before the assignments, so a bad style value raises while neither points
                // nor style are on the object.
                check_style(style);
                self.attr("_points") = points;
                store_style(self, style);
                return py::object();
              },
              "points: the map points, in order, at least two.\n"
              "stroke_opacity: opacity of the line, 0.0 to 1.0.\n"
              "stroke_width: width of the line, at least 0.\n"
              "dash_size, gap_size: lengths of the dashes and gaps of a dashed line, relative to its width.\n"
              "kwargs: title, description, color, entity_links and identifier of the feature.")
      .class_method(
          "from_geo_polyline", "(cls, polyline: GeoPolyline, **kwargs) -> MapPolyline",
          [](const kit::Args& args) {
            auto [cls, polyline, kwargs] = args.take<3>();
            py::object from_geo_point = name("MapPoint").attr("from_geo_point");
            py::list points;
            // Each geographic point becomes a MapPoint with default marker settings, in the same
            // order.
            for (py::handle point : polyline.attr("points")) points.append(from_geo_point(point));
            // The list is unpacked because the constructor takes points one by one. When cls is
            // MapLine, exactly two points fit its signature.
            return cls(*points, **py::reinterpret_borrow<py::dict>(kwargs));
          },
          "A polyline of this class through the points of a geographic polyline; keywords go to the constructor.")
      .property(
          "points", [](const kit::Args& args) { return new_list(kPoints.of(args[0])); }, nullptr,
          "A new list of the points, in order.", "(self) -> List[MapPoint]")
      .property(
          "_geojson_properties", [](const kit::Args& args) { return py::object(stroke_and_fill(args[0], false)); },
          nullptr, "The line's colour, then the style values that are set.", "(self) -> dict")
      .property(
          "_geojson_geometry",
          [](const kit::Args& args) {
            py::object points = kPoints.of(args[0]);
            py::list coordinates;
            // Unlike a polygon's ring, the first point is not repeated at the end: points A, B, C
            // give three positions and the line stays open.
            for (py::handle point : points) coordinates.append(position(point));
            return kit::dict_of({{&kType, kLineString.text()}, {&kCoordinates, coordinates}});
          },
          nullptr, "A GeoJSON LineString through the points.", "(self) -> dict")
      .build();

  // Has to follow the build of MapPolyline above, which is looked up by name as the base class.
  kit::ClassBuilder(module, "MapLine")
      .base(name("MapPolyline"))
      .doc("A straight map line from a start point to an end point.")
      .method("__init__", "(self, start_point: MapPoint, end_point: MapPoint, **kwargs)",
              [](const kit::Args& args) {
                auto [self, start_point, end_point, kwargs] = args.take<4>();
                // The two points arrive in MapPolyline as its positional points, so _points holds
                // start and then end. The keywords go along untouched: MapPolyline takes the style
                // ones and passes the rest to MapFeature. Index 0 and index -1 of _points then
                // serve the two properties below.
                name("MapPolyline").attr("__init__")(self, start_point, end_point,
                                                     **py::reinterpret_borrow<py::dict>(kwargs));
                return py::object();
              },
              "start_point, end_point: the map points at the ends of the line.\n"
              "kwargs: the style arguments of MapPolyline and the arguments of MapFeature.")
      .property(
          "start_point", [](const kit::Args& args) { return py::object(kPoints.of(args[0])[py::int_(0)]); },
          nullptr, "The first point.", "(self) -> MapPoint")
      .property(
          "end_point", [](const kit::Args& args) { return py::object(kPoints.of(args[0])[py::int_(-1)]); }, nullptr,
          "The last point.", "(self) -> MapPoint")
      .build();
}

}  // namespace hadrel::views
