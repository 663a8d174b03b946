// The GeoJSON of a map view, with map labels, a legend and named groups of
// feature identifiers that a map-select interaction can offer for selection.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Turns the GeoJSON of a map result into the payload for its view and reads such a payload back.
// The result classes only store their arguments; reading `_sub_results` wraps the attributes held
// at that moment in a new _GeoJSONSubResult, and its `_serialize` turns labels, legend and groups
// into JSON. The results keep the GeoJSON under `_geojson` behind a property, while the sub-result
// keeps it under `geojson`, so each side is read through its own interned name.
const kit::InternedName kGeojson("geojson"), kLegend("legend"),
    kInteractionGroups("interaction_groups"), kIdentifier("_identifier");

// PyObject_CallMethodNoArgs returns a new reference, so the result is taken over with kit::steal
// and not borrowed.
py::object serialized(py::handle value) {
  return kit::steal(PyObject_CallMethodNoArgs(value.ptr(), kSerialize.text()));
}

// Each group's members as identifiers: a map feature stands for its identifier, which it must have.
py::dict identifier_groups(py::handle groups) {
  py::dict out;
  // None and an empty mapping both end here, so the payload holds an empty dict for them and never
  // None.
  if (!kit::truthy(groups)) return out;
  py::object feature_class = name("MapFeature");
  for (py::handle entry : groups.attr("items")()) {
    auto [group, members] = kit::unpack_pair(entry);
    py::list identifiers;
    for (py::handle member : members) {
      // Anything that is not a MapFeature is taken as an identifier already and passed on
      // unchanged: {"walls": [7, f]}, where f has the identifier "a", becomes {"walls": [7, "a"]}.
      if (!py::isinstance(member, feature_class)) {
        identifiers.append(member);
        continue;
      }
      py::object identifier = kIdentifier.of(member);
      // The test is for truth and not for None alone, so an empty text is refused as well.
      if (!kit::truthy(identifier))
        kit::raise(PyExc_ValueError,
                   "MapFeature added to interaction group '" + kit::str(group) + "' does not have its identifier set.");
      identifiers.append(identifier);
    }
    // A new list goes into a new dict, so the groups stored on the result keep their MapFeature
    // objects and can be serialized again.
    out[group] = identifiers;
  }
  return out;
}

py::object serialize_geojson(py::handle self) {
  // The groups come first: a feature without an identifier raises before any label or legend is
  // serialized.
  py::dict groups = identifier_groups(kInteractionGroups.of(self));
  py::list labels;
  py::object given_labels = kLabels.of(self);
  // Labels left at None give an empty list, which `_deserialize` can loop over without a special
  // case.
  if (kit::truthy(given_labels))
    for (py::handle label : given_labels) labels.append(serialized(label));
  py::object legend = kLegend.of(self);
  // A missing legend is replaced by one built from an empty list, so the payload has a serialized
  // legend in either case and MapLegend._from_data can read it back.
  if (!kit::truthy(legend)) legend = name("MapLegend")(py::list());
  return kit::dict_of({{&kGeojson, kGeojson.of(self)},
                       {&kLabels, labels},
                       {&kLegend, serialized(legend)},
                       {&kInteractionGroups, groups}});
}

// Hands the attributes over as they are, groups included; the conversion to identifiers waits
// until the sub-result is serialized.
py::object geojson_sub_result_of(py::handle self) {
  return name("_GeoJSONSubResult")(kGeojsonAttribute.of(self), kLabels.of(self), kLegend.of(self),
                                   kInteractionGroups.of(self));
}

// Shared by both result constructors. It writes `_geojson` directly, the attribute that the
// `geojson` property reads. Labels, legend and groups left at None are stored as None, and
// serialize_geojson supplies the empty forms.
void store_geojson(py::handle self, py::handle geojson, py::handle labels, py::handle legend,
                   py::handle interaction_groups) {
  self.attr("_geojson") = geojson;
  self.attr("labels") = labels;
  self.attr("legend") = legend;
  self.attr("interaction_groups") = interaction_groups;
}

// The GeoJSON held in `_geojson`, replaced without a check or a copy.
void geojson_property(kit::ClassBuilder& builder) {
  builder.property(
      "geojson", [](const kit::Args& args) { return kGeojsonAttribute.of(args[0]); },
      [](const kit::Args& args) {
        args[0].attr("_geojson") = args[1];
        // A setter has no value to give, so an empty object is returned.
        return py::object();
      },
      "The GeoJSON object.", "(self) -> dict");
}

constexpr char kMapDoc[] =
    "geojson: a GeoJSON object, as a rule a FeatureCollection. A feature's properties \"icon\" (points only), "
    "\"marker-color\", \"description\", \"stroke\" and \"fill\" style it on the map; colours are '#rgb' or "
    "'#rrggbb' text; a feature's \"id\" is its identifier for interaction.\n"
    "labels: texts placed on the map.\n"
    "legend: the map's legend.\n"
    "interaction_groups: named groups of features (identifiers or MapFeature objects with an identifier) that "
    "a map-select interaction can offer for selection.";

}  // namespace

void geojson_sub_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__",
              "(self, geojson: dict, labels: List[MapLabel] = None, legend: MapLegend = None, "
              "interaction_groups: Dict[str, Sequence[Union[int, str, MapFeature]]] = None)",
              [](const kit::Args& args) {
                auto [self, geojson, labels, legend, interaction_groups] = args.take<5>();
                self.attr("geojson") = geojson;
                self.attr("labels") = labels;
                self.attr("legend") = legend;
                self.attr("interaction_groups") = interaction_groups;
                return py::object();
              })
      .method(
          "_serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_geojson(args[0]); },
          "The GeoJSON with the labels', the legend's and the interaction groups' JSON.")
      .static_method(
          "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> dict",
          [](const kit::Args& args) {
            py::handle data = args[0];
            py::list labels;
            py::object read_label = name("MapLabel").attr("_from_data");
            // The new list is completed before it replaces the entry, so a label that fails to
            // load leaves the payload's labels as they were.
            for (py::handle label : py::object(data[kLabels.text()])) labels.append(read_label(label));
            // From here on the entry holds rebuilt labels and no longer their JSON, so the same
            // dict cannot be passed through this method a second time.
            data[kLabels.text()] = labels;
            data[kLegend.text()] = name("MapLegend").attr("_from_data")(data[kLegend.text()]);
            // args only lends the dict; borrowing adds the reference that the returned object
            // needs.
            return py::reinterpret_borrow<py::object>(data);
          },
          "The stored payload with the labels and the legend rebuilt; changed in place.");
}

void geojson_result(kit::ClassBuilder& builder) {
  builder.method("__init__",
                 "(self, geojson: dict, labels: List[MapLabel] = None, legend: MapLegend = None, *, "
                 "interaction_groups: Dict[str, Sequence[Union[int, str, MapFeature]]] = None)",
                 [](const kit::Args& args) {
                   // The values arrive in the order of the signature with self first, so the
                   // keyword-only interaction_groups is simply the fifth. A change to the
                   // signature must be matched here.
                   auto [self, geojson, labels, legend, interaction_groups] = args.take<5>();
                   init_view_result("GeoJSONResult", self);
                   store_geojson(self, geojson, labels, legend, interaction_groups);
                   return py::object();
                 },
                 kMapDoc);
  geojson_property(builder);
  // Built anew at each read, so a geojson, labels or legend assigned after construction is what
  // gets serialized.
  builder.property(
      "_sub_results", [](const kit::Args& args) { return list_of({geojson_sub_result_of(args[0])}); }, nullptr,
      "The GeoJSON sub-result.", "(self) -> List[_SubResult]");
}

void geojson_and_data_result(kit::ClassBuilder& builder) {
  builder.method("__init__",
                 "(self, geojson: dict, data: DataGroup, labels: List[MapLabel] = None, legend: MapLegend = None, *, "
                 "interaction_groups: Dict[str, Sequence[Union[int, str, MapFeature]]] = None)",
                 [](const kit::Args& args) {
                   // data stands before labels here, unlike in GeoJSONResult, so a second
                   // positional argument means something different in the two classes.
                   auto [self, geojson, data, labels, legend, interaction_groups] = args.take<6>();
                   init_view_result("GeoJSONAndDataResult", self);
                   store_geojson(self, geojson, labels, legend, interaction_groups);
                   self.attr("data") = data;
                   return py::object();
                 },
                 (std::string(kMapDoc) + "\ndata: the data items to show beside the map.").c_str());
  geojson_property(builder);
  builder.property(
      "_sub_results",
      [](const kit::Args& args) {
        // The data part is made from the DataGroup itself, while the GeoJSON part reads its
        // attributes from the result.
        return list_of({geojson_sub_result_of(args[0]), data_sub_result_of(kData.of(args[0]))});
      },
      nullptr, "The GeoJSON sub-result, then the data sub-result.", "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
