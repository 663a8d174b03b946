// Map points: a marker at a latitude and longitude, and the vertex type of the
// other map features.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Defines MapPoint, which is both a marker feature and the vertex that lines and polygons read
// through its lat and lon. The constructor first lets MapFeature store the shared keywords, then
// checks icon and size against the name tables here and stores the rest. An unknown icon is
// replaced with a warning, while an unknown size raises. The two _geojson properties at the end
// supply what the base class needs to assemble the whole Feature.
constexpr const char* kIcons[] = {
    "arrow-down", "arrow-left", "arrow-right", "arrow-up", "chevron-down", "chevron-left", "chevron-right",
    "chevron-up", "circle", "circle-filled", "cross", "diamond", "diamond-horizontal", "drop",
    "exclamation-circle", "exclamation-circle-filled", "hadrel", "message", "minus", "minus-circle",
    "minus-circle-filled", "pin", "pin-add", "pin-edit", "plus", "plus-circle", "plus-circle-filled",
    "plus-thick", "question-circle", "question-circle-filled", "square", "square-filled", "star", "triangle",
    "triangle-down", "triangle-down-filled", "triangle-filled", "triangle-left", "triangle-left-filled",
    "triangle-right", "triangle-right-filled", "warning", "warning-filled", "wye"};

constexpr const char* kSizes[] = {"small", "medium", "large"};

const kit::InternedName kPoint("Point"), kMarkerColor("marker-color"),
    kMarkerSize("marker-size"), kIcon("icon");
// These are attribute names on the object; the keys written to the GeoJSON are kMarkerSize and
// kIcon.
const kit::InternedName kSize("_size"), kIconAttribute("_icon");

// A tuple of texts: `in` on it compares as Python does, so that an equal value
// of another type counts.
template <std::size_t N>
py::object texts(const char* const (&names)[N]) {
  py::tuple out(N);
  for (std::size_t i = 0; i < N; ++i) out[i] = py::str(names[i]);
  return std::move(out);
}
// Derived from kIcons, as is the class docstring, so a new icon needs adding only in that array.
kit::ModuleObject kIconTexts([]() -> py::object { return texts(kIcons); });
kit::ModuleObject kSizeTexts([]() -> py::object { return texts(kSizes); });

// PySequence_Contains gives 1, 0 or -1. The last means that a comparison raised, and that Python
// error is passed on instead of being taken for "not found".
bool contains(PyObject* names, py::handle value) {
  int found = PySequence_Contains(names, value.ptr());
  if (found < 0) throw py::error_already_set();
  return found == 1;
}

std::string icon_list() {
  std::string text;
  // The separator is left out while the text is still empty, giving "arrow-down, arrow-left, ..."
  // with no comma at either end.
  for (const char* icon : kIcons) text += std::string(text.empty() ? "" : ", ") + icon;
  return text;
}

// The interned name is made once, when the property is defined, and lives inside the returned
// closure. Each read then only fetches that attribute from self.
kit::Body read(const char* attribute) {
  return [attribute = kit::InternedName(attribute)](const kit::Args& args) { return attribute.of(args[0]); };
}

}  // namespace

void define_map_point(const kit::Module& module) {
  // Static storage keeps the text alive after this function returns, so the pointer given to doc()
  // stays valid.
  static const std::string doc =
      "A marker at a latitude and longitude in degrees; also the vertex of polylines, lines and polygons and "
      "the centre of circles.\n\nMarker icons: " +
      icon_list() + ". 'pin' is the default marker.";
  kit::ClassBuilder(module, "MapPoint")
      .base(name("MapFeature"))
      .doc(doc.c_str())
      .method("__init__", "(self, lat: float, lon: float, alt: float = 0, *, icon: str = None, size: str = 'medium', **kwargs)",
              [](const kit::Args& args) {
                auto [self, lat, lon, alt, icon, size, kwargs] = args.take<7>();
                // Runs first so that the title, colour and other shared attributes are set by the
                // base class.
                name("MapFeature").attr("__init__")(self, **py::reinterpret_borrow<py::dict>(kwargs));
                py::object marker = py::reinterpret_borrow<py::object>(icon);
                // An icon of None or "" skips the check and the warning and is stored unchanged.
                // An unknown name such as "flag" warns and becomes "pin".
                if (kit::truthy(icon) && !contains(kIconTexts.ptr(), icon)) {
                  kit::warn("'" + kit::str(icon) +
                            "' is not a valid icon (see docstring for all available icons). Icon is set to "
                            "default ('pin').");
                  marker = py::str("pin");
                }
                // The match is exact, so "Large" raises. The check precedes the assignments below,
                // so a refused size leaves no position on the object.
                if (!contains(kSizeTexts.ptr(), size))
                  kit::raise(PyExc_ValueError, "Marker size should be one of 'small', 'medium', 'large'");
                self.attr("_lat") = lat;
                self.attr("_lon") = lon;
                self.attr("_alt") = alt;
                self.attr("_icon") = marker;
                self.attr("_size") = size;
                return py::object();
              },
              "lat: latitude in degrees.\n"
              "lon: longitude in degrees.\n"
              "alt: altitude; kept, not shown.\n"
              "icon: name of the marker's icon (see the class docstring); another name warns and shows 'pin'.\n"
              "size: 'small', 'medium' or 'large'.\n"
              "kwargs: title, description, color, entity_links and identifier of the feature.")
      .class_method(
          "from_geo_point", "(cls, point: GeoPoint, *, icon: str = None, size: str = 'medium', **kwargs) -> MapPoint",
          [](const kit::Args& args) {
            auto [cls, point, icon, size, kwargs] = args.take<5>();
            py::object lat = point.attr("lat");
            py::object lon = point.attr("lon");
            // Altitude is not taken from the geographic point, so alt gets the constructor's
            // default of 0. Calling cls keeps the type of a subclass.
            return call_with_extra_keywords(cls, {{"lat", lat}, {"lon", lon}, {"icon", icon}, {"size", size}},
                                            kwargs);
          },
          "A map point of this class at a geographic point; further keywords go to the constructor.")
      .property("lat", read("_lat"), nullptr, "Latitude in degrees.", "(self) -> float")
      .property("lon", read("_lon"), nullptr, "Longitude in degrees.", "(self) -> float")
      .property("alt", read("_alt"), nullptr, "Altitude.", "(self) -> float")
      .property(
          "_geojson_properties",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // All three keys are always present, so an icon that was not given appears with the
            // value None.
            return kit::dict_of({{&kMarkerColor, kHex.of(kColorAttribute.of(self))},
                                 {&kMarkerSize, kSize.of(self)},
                                 {&kIcon, kIconAttribute.of(self)}});
          },
          nullptr, "The marker's colour, size and icon.", "(self) -> dict")
      .property(
          "_geojson_geometry",
          [](const kit::Args& args) {
            // The object is its own vertex here: position reads lat and lon from it just as it
            // does for the points of a line.
            return kit::dict_of({{&kType, kPoint.text()}, {&kCoordinates, position(args[0])}});
          },
          nullptr, "A GeoJSON Point at [longitude, latitude].", "(self) -> dict")
      .build();
}

}  // namespace hadrel::views
