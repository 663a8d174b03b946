// Map circles: GeoJSON has no circle, so a circle is written as the polygon of
// the points at its radius from the centre on a spherical Earth, at equal
// bearings clockwise from north.
#include <cmath>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr long kEarthRadius = 6378137;  // metres

const kit::InternedName kCenter("center"),
    kRadius("radius"), kNumEdges("_num_edges");

double as_double(py::handle value) {
  double number = PyFloat_AsDouble(value.ptr());
  if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  return number;
}

py::list degrees_position(double lon, double lat) {
  PyObject* pair = PyList_New(2);
  if (!pair) throw py::error_already_set();
  py::list owner = py::reinterpret_steal<py::list>(pair);
  PyObject* x = PyFloat_FromDouble(lon);
  if (!x) throw py::error_already_set();
  PyList_SET_ITEM(pair, 0, x);
  PyObject* y = PyFloat_FromDouble(lat);
  if (!y) throw py::error_already_set();
  PyList_SET_ITEM(pair, 1, y);
  return owner;
}

// The n + 1 positions of the ring, the last computed at the bearing 2π rather
// than copied from the first. Each expression keeps the order of operations
// of its formula, so that the positions are reproducible to the last digit.
py::list circle_ring(py::handle self) {
  py::object center = kCenter.of(self);
  // A true division of the radius as given: an integer radius is divided exactly.
  double d = as_double(kit::steal(PyNumber_TrueDivide(kRadius.of(self).ptr(), py::int_(kEarthRadius).ptr())));
  double lat1 = as_double(kLat.of(center)) * (kPi / 180);
  double lon1 = as_double(kLon.of(center)) * (kPi / 180);
  Py_ssize_t n = PyNumber_AsSsize_t(kit::steal(PyNumber_Index(kNumEdges.of(self).ptr())).ptr(), PyExc_OverflowError);
  if (n == -1 && PyErr_Occurred()) throw py::error_already_set();
  double sin_lat1 = std::sin(lat1), cos_lat1 = std::cos(lat1), sin_d = std::sin(d), cos_d = std::cos(d);
  py::list ring(n + 1);
  for (Py_ssize_t i = 0; i <= n; ++i) {
    double theta = 2 * kPi * static_cast<double>(i) / static_cast<double>(n);
    double lat2 = std::asin(sin_lat1 * cos_d + cos_lat1 * sin_d * std::cos(theta));
    double lon2 = lon1 + std::atan2(std::sin(theta) * sin_d * cos_lat1, cos_d - sin_lat1 * std::sin(lat2));
    ring[static_cast<std::size_t>(i)] = degrees_position(lon2 * (180 / kPi), lat2 * (180 / kPi));
  }
  return ring;
}

}  // namespace

void define_map_circle(const kit::Module& module) {
  kit::ClassBuilder(module, "MapCircle")
      .base(name("MapFeature"))
      .doc("A circle of a radius in metres around a map point, shown as a polygon of `num_edges` edges.")
      .method("__init__",
              "(self, center: MapPoint, radius: float, *, num_edges: int = 64, fill_opacity: float = None, "
              "stroke_opacity: float = None, stroke_width: float = None, dash_size: float = None, "
              "gap_size: float = None, **kwargs)",
              [](const kit::Args& args) {
                auto [self, center, radius, num_edges, fill_opacity, stroke_opacity, stroke_width, dash_size,
                      gap_size, kwargs] = args.take<10>();
                name("MapFeature").attr("__init__")(self, **py::reinterpret_borrow<py::dict>(kwargs));
                // NaN and infinity would pass the comparison and make the GeoJSON invalid.
                if (compare(radius, Py_LE, py::int_(0)) || is_non_finite(radius))
                  kit::raise(PyExc_ValueError, "MapCircle radius must be larger than 0");
                if (compare(num_edges, Py_LT, py::int_(3)))
                  kit::raise(PyExc_ValueError, "MapCircle should have at least 3 edges");
                Style style{fill_opacity, stroke_opacity, stroke_width, dash_size, gap_size};
                check_style(style);
                self.attr("center") = center;
                self.attr("radius") = radius;
                self.attr("_num_edges") = num_edges;
                store_style(self, style);
                return py::object();
              },
              area_doc("center: the map point at the centre.\n"
                       "radius: radius in metres, larger than 0.\n"
                       "num_edges: number of edges of the polygon, at least 3.\n")
                  .c_str())
      .property(
          "_geojson_properties", [](const kit::Args& args) { return py::object(stroke_and_fill(args[0], true)); },
          nullptr, "Border and fill colour, then the style values that are set.", "(self) -> dict")
      .property(
          "_geojson_geometry",
          [](const kit::Args& args) {
            py::list rings;
            rings.append(circle_ring(args[0]));
            return kit::dict_of({{&kType, kPolygon.text()}, {&kCoordinates, rings}});
          },
          nullptr, "A GeoJSON Polygon of one closed ring, starting due north and running clockwise.",
          "(self) -> dict")
      .build();
}

}  // namespace hadrel::views
