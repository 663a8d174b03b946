// Map legends and map labels: what a map shows beside its features. Both are
// written as JSON with the result and rebuilt from it when a result is read back.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Defines MapLegend and MapLabel, two plain value holders that do not derive from MapFeature. Each
// has a _serialize method that turns its attributes into JSON-ready data and a _from_data class
// method that feeds such data back through the constructor. The two directions use the same key
// constants, so a key changed or added on one side has to be handled on the other.
const kit::InternedName kScale("scale"), kFixedSize("fixed_size");
const kit::InternedName kLatAttribute("_lat"), kLonAttribute("_lon"),
    kScaleAttribute("_scale"), kFixedSizeAttribute("_fixed_size");

}  // namespace

void define_map_overlays(const kit::Module& module) {
  kit::ClassBuilder(module, "MapLegend")
      .doc("The legend of a map: colour swatches with their labels, in order.")
      .method("__init__", "(self, entries: List[Tuple[Color, str]])",
              [](const kit::Args& args) {
                // The caller's list is stored itself, not a copy, so a later change to that list
                // shows in the next _serialize.
                args[0].attr("_entries") = args[1];
                return py::object();
              },
              "entries: (colour, label) pairs, in display order.")
      .method(
          "_serialize", "(self) -> List[dict]",
          [](const kit::Args& args) {
            py::list serialized;
            for (py::handle entry : args[0].attr("_entries")) {
              auto [color, label] = kit::unpack_pair(entry);
              // Only the hex text of the colour is written; _from_data turns it back into a Color
              // with from_hex.
              serialized.append(kit::dict_of({{&kColor, kHex.of(color)}, {&kLabel, label}}));
            }
            return serialized;
          },
          "The legend's JSON: one {\"color\", \"label\"} object per entry.")
      .class_method(
          "_from_data", "(cls, data: List[dict]) -> MapLegend",
          [](const kit::Args& args) {
            auto [cls, data] = args.take<2>();
            py::object from_hex = name("Color").attr("from_hex");
            py::list entries;
            for (py::handle element : data) {
              py::object color = from_hex(element[kColor.text()]);
              // Builds the same (colour, label) pair that the constructor takes and _serialize
              // unpacks, in the order of the data.
              entries.append(py::make_tuple(color, element[kLabel.text()]));
            }
            // Calling cls instead of MapLegend gives a subclass an instance of its own type,
            // provided its constructor also accepts the entries alone.
            return cls(entries);
          },
          "A legend of this class rebuilt from its JSON.")
      .build();

  kit::ClassBuilder(module, "MapLabel")
      .doc("A text on a map at a latitude and longitude.")
      .method("__init__", "(self, lat: float, lon: float, text: str, scale: float, *, fixed_size: bool = False)",
              [](const kit::Args& args) {
                // The values are stored as given, with no range check on position or scale.
                auto [self, lat, lon, text, scale, fixed_size] = args.take<6>();
                self.attr("_lat") = lat;
                self.attr("_lon") = lon;
                self.attr("_text") = text;
                self.attr("_scale") = scale;
                self.attr("_fixed_size") = fixed_size;
                return py::object();
              },
              "lat, lon: position of the text in degrees.\n"
              "text: the text shown.\n"
              "scale: size of the text on an exponential scale: 0 to 5 about countries, 6 to 10 cities, 11 to 15 "
              "neighbourhoods and streets, 16 to 18 houses.\n"
              "fixed_size: keep the text's size at every zoom level.")
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // All five keys are written every time, even when fixed_size has its default, and
            // _from_data counts on that.
            return kit::dict_of({{&kLat, kLatAttribute.of(self)},
                                 {&kLon, kLonAttribute.of(self)},
                                 {&kText, kTextAttribute.of(self)},
                                 {&kScale, kScaleAttribute.of(self)},
                                 {&kFixedSize, kFixedSizeAttribute.of(self)}});
          },
          "The label's JSON.")
      .class_method(
          "_from_data", "(cls, data: dict) -> MapLabel",
          [](const kit::Args& args) {
            auto [cls, data] = args.take<2>();
            // Plain indexing makes each key required: a dict without one of them raises KeyError
            // and no default steps in.
            py::object lat = data[kLat.text()], lon = data[kLon.text()], text = data[kText.text()],
                       scale = data[kScale.text()], fixed_size = data[kFixedSize.text()];
            // fixed_size is keyword-only in the constructor, so it cannot follow the other four as
            // a positional argument.
            return cls(lat, lon, text, scale, py::arg("fixed_size") = fixed_size);
          },
          "A label of this class rebuilt from its JSON.")
      .build();
}

}  // namespace hadrel::views
