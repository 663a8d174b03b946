// Map results: map features turned into one GeoJSON FeatureCollection, after
// which a map result is the GeoJSON result it derives from. The collection is
// a snapshot, rebuilt only when `features` is assigned.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// The first name is the key of the GeoJSON output, the second the attribute that holds the
// features as given, the third the static method through which both result classes convert them.
const kit::InternedName kFeatures("features"), kFeaturesAttribute("_features"),
    kFeaturesToGeojson("_features_to_geojson");

// Iterates `features` once and reads the ready GeoJSON of each feature, so the features must have
// built theirs beforehand. An empty list gives a collection whose "features" is an empty list;
// None is not iterable and raises.
py::object feature_collection(py::handle features) {
  py::list geojson;
  for (py::handle feature : features) geojson.append(kGeojsonAttribute.of(feature));
  return kit::dict_of({{&kType, py::str("FeatureCollection")}, {&kFeatures, geojson}});
}

// `features` and `geojson` of both map results: `converter` is the class whose
// _features_to_geojson builds the collection (null: the result's own).
void map_properties(kit::ClassBuilder& builder, const char* converter) {
  // The setter lambda captures just the `converter` pointer, so the text must live as long as the
  // class does. The callers pass a string literal or null.
  builder
      .property(
          "features", [](const kit::Args& args) { return kFeaturesAttribute.of(args[0]); },
          [converter](const kit::Args& args) {
            auto [self, features] = args.take<2>();
            self.attr("_features") = features;
            // Looked up at each assignment, not when the class is built. With null, the method is
            // found through the instance, so a subclass that overrides _features_to_geojson has
            // its version used.
            py::object owner = converter ? name(converter) : py::reinterpret_borrow<py::object>(self);
            self.attr("_geojson") = owner.attr(kFeaturesToGeojson.text())(features);
            return py::object();
          },
          "The map features; assigning a list rebuilds the GeoJSON from it.", "(self) -> List[MapFeature]")
      .property(
          "geojson", [](const kit::Args& args) { return kGeojsonAttribute.of(args[0]); },
          [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The FeatureCollection of the features; it changes only through `features`.", "(self) -> dict");
}

constexpr char kFeaturesDoc[] =
    "features: the map features: points, polylines, lines, polygons and circles.\n"
    "labels: texts placed on the map.\n"
    "legend: the map's legend.\n"
    "interaction_groups: named groups of features (MapFeature objects with an identifier, or identifiers) that "
    "a map-select interaction can offer for selection.";

}  // namespace

void map_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__",
              "(self, features: List[MapFeature], labels: List[MapLabel] = None, legend: MapLegend = None, *, "
              "interaction_groups: Dict[str, Sequence[Union[int, str, MapFeature]]] = None)",
              [](const kit::Args& args) {
                auto [self, features, labels, legend, interaction_groups] = args.take<5>();
                // The base __init__ takes finished GeoJSON, so the conversion has to come first.
                // It can run on an instance that is not yet initialised because
                // _features_to_geojson is static.
                py::object geojson = self.attr(kFeaturesToGeojson.text())(features);
                kit::super(name("MapResult"), self)
                    .attr("__init__")(geojson, labels, legend, py::arg("interaction_groups") = interaction_groups);
                // Written to the underlying attribute, not through the `features` property, whose
                // setter would convert the same features a second time.
                self.attr("_features") = features;
                return py::object();
              },
              kFeaturesDoc)
      .static_method(
          "_features_to_geojson", "(features: List[MapFeature]) -> dict",
          [](const kit::Args& args) { return feature_collection(args[0]); },
          "A FeatureCollection of the features' GeoJSON, in order.");
  // Null makes the setter use the result's own converter, the static method declared just above.
  map_properties(builder, nullptr);
}

void map_and_data_result(kit::ClassBuilder& builder) {
  builder.method("__init__",
                 "(self, features: List[MapFeature], data: DataGroup, labels: List[MapLabel] = None, "
                 "legend: MapLegend = None, *, "
                 "interaction_groups: Dict[str, Sequence[Union[int, str, MapFeature]]] = None)",
                 [](const kit::Args& args) {
                   auto [self, features, data, labels, legend, interaction_groups] = args.take<6>();
                   // This builder declares no converter, so the one of MapResult is fetched by
                   // name. The lookup happens when a result is constructed, by which time
                   // MapResult must be bound.
                   py::object geojson = name("MapResult").attr(kFeaturesToGeojson.text())(features);
                   kit::super(name("MapAndDataResult"), self)
                       .attr("__init__")(geojson, data, labels, legend,
                                         py::arg("interaction_groups") = interaction_groups);
                   self.attr("_features") = features;
                   return py::object();
                 },
                 (std::string(kFeaturesDoc) + "\ndata: the data items to show beside the map.").c_str());
  // Names the same class as __init__ does, so an assignment to `features` converts exactly as
  // construction did.
  map_properties(builder, "MapResult");
}

}  // namespace hadrel::views
