// Map features: the base of every shape on a map, its entity links, and the
// style checks and style properties that lines, polygons and circles share.
// A feature turns itself into one GeoJSON Feature.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Defines the Python classes MapEntityLink and MapFeature together with the validators and helpers
// that the shapes share. A styled shape's constructor fills a Style, passes it to check_style and
// then to store_style, which leaves the values in underscore attributes on the Python object. A
// later read of _geojson collects title, description and links from self and then asks the
// subclass for its style properties and geometry. For lines and polygons, stroke_and_fill answers
// the first request by reading the stored attributes back and handing them to the module's
// _geojson_style_properties. The attribute names written in the constructors therefore have to
// match the interned names used for reading.
const kit::InternedName kFeature("Feature"), kProperties("properties"),
    kEntityLinks("entity-links"), kName("name");
const kit::InternedName kTitleAttribute("_title"),
    kEntityLinksAttribute("_entity_links"), kIdentifierAttribute("_identifier"), kEntityIdAttribute("_entity_id"),
    kGeojsonProperties("_geojson_properties"),
    kGeojsonGeometry("_geojson_geometry");
const kit::InternedName kStroke("stroke"), kFill("fill");
const kit::InternedName kStrokeOpacity("stroke_opacity"), kStrokeWidth("stroke_width"),
    kFillOpacity("fill_opacity"), kDashSize("dash_size"), kGapSize("gap_size");
const kit::InternedName kStrokeOpacityAttribute("_stroke_opacity"), kStrokeWidthAttribute("_stroke_width"),
    kFillOpacityAttribute("_fill_opacity"), kDashSizeAttribute("_dash_size"), kGapSizeAttribute("_gap_size");

// The style keys, in the order of the arguments of _geojson_style_properties that hold them.
const kit::InternedName kStrokeOpacityKey("stroke-opacity"), kStrokeWidthKey("stroke-width"),
    kFillOpacityKey("fill-opacity"), kDashSizeKey("dash-size"), kGapSizeKey("gap-size");
// Indexed by argument position: args[2] is fill_opacity and pairs with "fill-opacity". A new key
// needs a matching parameter at the same position and a higher loop bound in
// _geojson_style_properties.
const kit::InternedName* const kStyleKeys[] = {&kStrokeOpacityKey, &kStrokeWidthKey, &kFillOpacityKey,
                                               &kDashSizeKey, &kGapSizeKey};

// A feature's stored style value and the keyword argument that hands it on.
struct StoredStyle {
  // The underscore name under which store_style put the value on the feature, such as
  // "_stroke_width".
  const kit::InternedName* attribute;
  // Must equal a parameter name of _geojson_style_properties, since the values are passed by
  // keyword only.
  const kit::InternedName* argument;
};
// There is no fill row because a line never gets a _fill_opacity attribute: store_style skips it
// when the Style holds a null handle.
const StoredStyle kLineStyle[] = {{&kStrokeOpacityAttribute, &kStrokeOpacity},
                                  {&kStrokeWidthAttribute, &kStrokeWidth},
                                  {&kDashSizeAttribute, &kDashSize},
                                  {&kGapSizeAttribute, &kGapSize}};
// The row order does not decide the order of the output, because the values are bound by keyword
// and the result follows kStyleKeys.
const StoredStyle kAreaStyle[] = {{&kStrokeOpacityAttribute, &kStrokeOpacity},
                                  {&kStrokeWidthAttribute, &kStrokeWidth},
                                  {&kFillOpacityAttribute, &kFillOpacity},
                                  {&kDashSizeAttribute, &kDashSize},
                                  {&kGapSizeAttribute, &kGapSize}};

// The keyword names of a style table as one tuple.
template <std::size_t N>
py::object keyword_names(const StoredStyle (&style)[N]) {
  py::tuple names(N);
  // Name i must belong to row i, since style_properties lays out its values in the same row order.
  for (std::size_t i = 0; i < N; ++i) names[i] = py::handle(style[i].argument->text());
  return std::move(names);
}
// Use this tuple only with kLineStyle. Its length tells the vector call how many values to read, 4
// here and 5 for the area style, so a mismatched pair would read past the array or drop a value.
kit::ModuleObject kLineStyleNames([]() -> py::object { return keyword_names(kLineStyle); });
kit::ModuleObject kAreaStyleNames([]() -> py::object { return keyword_names(kAreaStyle); });
const kit::ModuleName kStyleProperties(kModuleName, "_geojson_style_properties");

// _geojson_style_properties(<argument>=self.<attribute>, ...) of the module, looked up now;
// `names` are the keyword names of `style`.
template <std::size_t N>
py::object style_properties(py::handle self, const StoredStyle (&style)[N], PyObject* names) {
  // Holds the references that `arguments` merely borrows, so it has to stay alive until the call
  // has returned.
  py::object values[N];
  PyObject* arguments[N];
  for (std::size_t i = 0; i < N; ++i) {
    values[i] = style[i].attribute->of(self);
    arguments[i] = values[i].ptr();
  }
  // The count of positional arguments is 0, so each value in the array is matched to a name in
  // `names`. The call returns a new reference, which is taken over here without another increment.
  return kit::steal(PyObject_Vectorcall(kStyleProperties.get().ptr(), arguments, 0, names));
}

}  // namespace

// Longitude comes first, as GeoJSON demands: a point at latitude 52 and longitude 13 gives [13,
// 52]. Points, lines and polygon rings all build their coordinates here, and altitude is left out.
py::list position(py::handle point) {
  py::object lon = kLon.of(point);
  py::object lat = kLat.of(point);
  py::list pair(2);
  pair[0] = lon;
  pair[1] = lat;
  return pair;
}

// Shape constructors call this before store_style, so a refused value raises before the points or
// any style value is stored. The text beside each value ends up in the error: a stroke_width of -1
// is reported as 'stroke_width'.
void check_style(const Style& style) {
  py::object validate_opacity = name("_validate_opacity");
  py::object validate_non_negative = name("_validate_non_negative");
  // A null handle means that the shape has no interior, as with polylines. That differs from None,
  // which is a real object, reaches the validator and passes as "not set".
  if (style.fill_opacity) validate_opacity(style.fill_opacity, "fill_opacity");
  validate_opacity(style.stroke_opacity, "stroke_opacity");
  validate_non_negative(style.stroke_width, "stroke_width");
  validate_non_negative(style.dash_size, "dash_size");
  validate_non_negative(style.gap_size, "gap_size");
}

// `own` must end with a newline, because the shared text follows it directly. The result is
// returned by value, so a pointer from c_str() on it lasts only to the end of the caller's full
// expression.
std::string area_doc(const char* own) {
  return std::string(own) +
         "fill_opacity: opacity of the interior, 0.0 to 1.0.\n"
         "stroke_opacity: opacity of the border, 0.0 to 1.0.\n"
         "stroke_width: width of the border, at least 0.\n"
         "dash_size, gap_size: lengths of the dashes and gaps of a dashed border, relative to its width.\n"
         "kwargs: title, description, color, entity_links and identifier of the feature.";
}

// None is stored like any other value, so every attribute that the matching style table names
// exists when style_properties reads it.
void store_style(py::handle self, const Style& style) {
  if (style.fill_opacity) self.attr("_fill_opacity") = style.fill_opacity;
  self.attr("_stroke_opacity") = style.stroke_opacity;
  self.attr("_stroke_width") = style.stroke_width;
  self.attr("_dash_size") = style.dash_size;
  self.attr("_gap_size") = style.gap_size;
}

// Attributes are read at the time of the call, so the result reflects the feature's present state.
// A polygon with only stroke_width=2 yields stroke, fill and stroke-width, in that order.
py::dict stroke_and_fill(py::handle self, bool filled) {
  py::object hex = kHex.of(kColorAttribute.of(self));
  py::dict properties;
  kit::set_item(properties, kStroke, hex);
  if (filled) kit::set_item(properties, kFill, hex);

  // The table and its name tuple are chosen together. Asking for the area table on a line would
  // fail on the absent _fill_opacity.
  py::object style = filled ? style_properties(self, kAreaStyle, kAreaStyleNames.ptr())
                            : style_properties(self, kLineStyle, kLineStyleNames.ptr());
  // The style keys differ from "stroke" and "fill", so the colours set above survive the merge. A
  // nonzero result means that a Python error is already set and only has to be passed on.
  if (PyDict_Update(properties.ptr(), style.ptr()) != 0) throw py::error_already_set();
  return properties;
}

// Has to run before the functions that define points, polylines and polygons, as those look up
// MapFeature by name for their base class. The validators are fetched only when a shape is
// constructed.
void define_map_feature(const kit::Module& module) {
  kit::ClassBuilder(module, "MapEntityLink")
      .doc("A link from a map feature to an entity, offered when the feature is clicked.")
      .method("__init__", "(self, label: str, entity_id: int)",
              [](const kit::Args& args) {
                auto [self, label, entity_id] = args.take<3>();
                self.attr("_label") = label;
                self.attr("_entity_id") = entity_id;
                return py::object();
              },
              "label: text shown for the link.\nentity_id: id of the linked entity.")
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // The link's label goes out under the key "name", not under its attribute's name.
            return kit::dict_of({{&kId, kEntityIdAttribute.of(self)}, {&kName, kLabelAttribute.of(self)}});
          })
      .build();

  module.def(
      "_validate_opacity", "(value: float, name: str) -> None",
      [](const kit::Args& args) {
        // Both bounds are included: 0.0 and 1.0 pass, while -0.1 and 1.01 are refused.
        auto [value, name] = args.take<2>();
        if (is_none(value)) return py::object();
        // NaN fails the first comparison, an infinity one of the two.
        if (!compare(py::float_(0.0), Py_LE, value) || !compare(value, Py_LE, py::float_(1.0)))
          kit::raise(PyExc_ValueError, "'" + kit::str(name) + "' must be a number between 0.0 and 1.0");
        return py::object();
      },
      "Refuses an opacity outside 0.0 to 1.0 with a ValueError naming `name`; None passes.");

  module.def(
      "_validate_non_negative", "(value: float, name: str) -> None",
      [](const kit::Args& args) {
        // Zero passes, and there is no upper bound other than being finite.
        auto [value, name] = args.take<2>();
        if (is_none(value)) return py::object();
        // NaN and infinity would pass the comparison and make the GeoJSON invalid.
        if (compare(value, Py_LT, py::int_(0)) || is_non_finite(value))
          kit::raise(PyExc_ValueError, "'" + kit::str(name) + "' must be a number greater than or equal to 0");
        return py::object();
      },
      "Refuses a negative or non-finite number with a ValueError naming `name`; None passes.");

  module.def(
      "_geojson_style_properties",
      "(*, stroke_opacity: float = None, stroke_width: float = None, fill_opacity: float = None, "
      "dash_size: float = None, gap_size: float = None) -> dict",
      [](const kit::Args& args) {
        py::dict properties;
        // Position i in the signature selects key i, and None leaves its key out. With nothing set
        // the result is an empty dict, which changes nothing when stroke_and_fill merges it.
        for (std::size_t i = 0; i < 5; ++i)
          if (!is_none(args[i])) kit::set_item(properties, *kStyleKeys[i], args[i]);
        return properties;
      },
      "The style properties that are set (not None), in the order stroke-opacity, stroke-width, fill-opacity, "
      "dash-size, gap-size.");

  kit::ClassBuilder(module, "MapFeature")
      .abc()
      .doc("A shape on a map, emitted as a GeoJSON Feature. Its title and description are shown when it is "
           "clicked, with links to entities; its identifier lets a map interaction select it.")
      .method("__init__",
              "(self, *, title: str = None, description: str = None, color: Color = Color.hadrel_black(), "
              "entity_links: List[MapEntityLink] = None, identifier: Union[int, str] = None)",
              [](const kit::Args& args) {
                // The shape constructors call this explicitly with the keywords they do not handle
                // themselves, before storing anything of their own.
                auto [self, title, description, color, entity_links, identifier] = args.take<6>();
                self.attr("_title") = title;
                self.attr("_description") = description;
                // The colour object itself is kept; its hex text is taken only when the properties
                // are built.
                self.attr("_color") = color;
                // The feature's own list: later changes to the caller's list do not reach it.
                self.attr("_entity_links") = kit::truthy(entity_links) ? new_list(entity_links) : py::list();
                self.attr("_identifier") = identifier;
                return py::object();
              },
              "title: title shown when the feature is clicked.\n"
              "description: description shown when the feature is clicked.\n"
              "color: colour of the feature.\n"
              "entity_links: links to entities shown when the feature is clicked.\n"
              "identifier: identifier of the feature, an integer or a text.")
      .abstract_property(
          "_geojson_properties", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The feature's style properties, in their order.", "(self) -> dict")
      .abstract_property(
          "_geojson_geometry", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The feature's GeoJSON geometry.", "(self) -> dict")
      .property(
          "_geojson",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::dict properties;
            py::object title = kTitleAttribute.of(self);
            // None and an empty text are treated alike: the key is left out instead of being
            // written as null or "".
            if (kit::truthy(title)) kit::set_item(properties, kTitle, title);
            py::object description = kDescriptionAttribute.of(self);
            if (kit::truthy(description)) kit::set_item(properties, kDescription, description);
            py::object links = kEntityLinksAttribute.of(self);
            if (kit::truthy(links)) {
              py::list serialized;
              // Each link produces its own dict through a Python method call, so a subclass of
              // MapEntityLink can override it.
              for (py::handle link : links) serialized.append(kit::steal(PyObject_CallMethodNoArgs(link.ptr(), kSerialize.text())));
              kit::set_item(properties, kEntityLinks, serialized);
            }
            // Read through the Python attribute so that the subclass's property answers; the base
            // versions of this and of the geometry only raise NotImplementedError.
            py::object style = kGeojsonProperties.of(self);
            // The merge comes last, so style keys follow title, description and links, and a style
            // key with the same name as one of those would replace it.
            if (PyDict_Update(properties.ptr(), style.ptr()) != 0) throw py::error_already_set();
            py::dict feature;
            kit::set_item(feature, kType, py::handle(kFeature.text()));
            kit::set_item(feature, kProperties, properties);
            kit::set_item(feature, kGeometry, kGeojsonGeometry.of(self));
            py::object identifier = kIdentifierAttribute.of(self);
            if (kit::truthy(identifier)) kit::set_item(feature, kId, identifier);
            return feature;
          },
          nullptr, "The feature as a GeoJSON Feature, built anew on every read.", "(self) -> dict")
      .build();
}

}  // namespace hadrel::views
