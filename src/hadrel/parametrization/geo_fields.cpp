// The geographic fields: points, polylines and polygons picked or drawn on a
// map or GeoJSON view, one shape or a list of shapes, and their stored form
// (objects with "lat" and "lon"; a polygon's ring closed by its first point).
#include "hadrel/parametrization/constraint_support.hpp"
#include "hadrel/parametrization/reference_values.hpp"

namespace hadrel::parametrization {
namespace {

// Registers the geographic fields and converts their values between geometry objects and plain
// stored data. A writer and a reader belong to each concrete field; those of lines and polygons
// use the point field's converters for each vertex, and the list fields use a single-shape field's
// converters for each shape. A point that cannot be read comes back as None, which makes its whole
// line or polygon None, and a list of shapes then leaves that shape out.
const char* const kGeographicParametersDoc =
    "ui_name: label shown in the interface.\n"
    "name: position of the parameter in the stored params.\n"
    "default: value filled in by default.\n"
    "visible: whether the field is shown; may depend on other fields.\n"
    "description: tooltip text shown on hover, at most 200 characters.";

// The annotation is pasted into the signature as it is, so it must be valid Python text with class
// names already in quotes, such as `'GeoPoint'`.
std::string geographic_signature(const char* default_annotation) {
  return std::string("(self, ui_name: str, *, name: str = None, default: ") + default_annotation +
         " = None, visible: VisibleType = True, description: str = None)";
}

// `lat` and `lon` serve twice: as attribute names of a point object and as keys of its stored
// dict.
const kit::InternedName lat("lat"), lon("lon"), points_attribute("_points"), serialize("_serialize_param"),
    deserialize("_deserialize_param");

// The default is entered in its stored form.
py::object geographic_entry(const kit::Args& args) {
  // The "default" key gets its place between head and tail here and its value further down, so the
  // order of keys is the same with and without a default.
  static const kit::Keys shape{HADREL_ENTRY_HEAD, {"default", kit::From::Null}, HADREL_ENTRY_TAIL};
  static const kit::InternedName default_key("default"), default_attribute("_default");
  auto [self, path] = args.take<2>();
  py::dict entry = shape(self, path);
  py::object default_value = default_attribute.of(self);
  // The writer is looked up on the field itself, so each subclass stores its default in its own
  // form: a point at lat 52, lon 4 becomes {"lat": 52, "lon": 4}. None is left out because the
  // writers read attributes of the value.
  if (!default_value.is_none()) kit::set_item(entry, default_key, serialize.of(self)(default_value));
  return std::move(entry);
}

// shape(*points), or None when the geometry module refuses the points.
py::object shape_or_none(const char* shape, const py::list& points) {
  try {
    return name(shape)(*points);
  } catch (py::error_already_set& error) {
    // Only a ValueError counts as a refusal; an error of another type goes on to the caller.
    if (!error.matches(PyExc_ValueError)) throw;
    return py::none();
  }
}

py::object write_point(const kit::Args& args) {
  py::handle point = args[0];
  return kit::dict_of({{&lat, lat.of(point)}, {&lon, lon.of(point)}});
}

// The stored points of a polyline or polygon, the first repeated at the end to close a ring.
py::list write_chain(py::handle shape, bool closed) {
  // Fetched once for all points, and from the point field rather than by calling write_point, so
  // both fields keep one stored form of a point.
  py::object write = serialize.of(kGeoPointField.get());
  py::list written;
  py::object points = points_attribute.of(shape);
  for (py::handle point : points) written.append(write(point));
  // A polygon with the points A, B, C is written as A, B, C, A. An empty one has no first point to
  // repeat and gives an empty list.
  if (closed && py::len(written) > 0) written.append(write(py::object(points[py::int_(0)])));
  return written;
}

py::object write_polyline(const kit::Args& args) { return write_chain(args[0], false); }
py::object write_polygon(const kit::Args& args) { return write_chain(args[0], true); }

py::object read_point(const kit::Args& args) {
  py::object value = py::reinterpret_borrow<py::object>(args[0]);
  if (value.is_none()) return py::none();
  // The latitude is tested before the longitude is looked up.
  py::object latitude = value[lat.text()];
  if (!is_number(latitude)) return py::none();
  py::object longitude = value[lon.text()];
  if (!is_number(longitude)) return py::none();
  try {
    return name("GeoPoint")(latitude, longitude);
  } catch (py::error_already_set& error) {
    // Numbers that `GeoPoint` refuses with a ValueError also count as unreadable; other errors go
    // on.
    if (!error.matches(PyExc_ValueError)) throw;
    return py::none();
  }
}

// Each stored point read in order; false as soon as one cannot be read.
bool read_points(py::handle items, py::list& points) {
  py::object read = deserialize.of(kGeoPointField.get());
  for (py::handle item : items) {
    py::object point = read(item);
    // On false, `points` still holds the points read so far, so a caller must drop the list, as
    // both callers do by returning None.
    if (point.is_none()) return false;
    points.append(point);
  }
  return true;
}

py::object read_polyline(const kit::Args& args) {
  py::handle value = args[0];
  // None means that nothing was drawn and is tested first, so that it does not reach the check for
  // an iterable.
  if (value.is_none()) return py::none();
  require_iterable(value, "GeoPolyline must be constructed from a sequence of GeoPoints.");
  py::list points;
  if (!read_points(value, points)) return py::none();
  return shape_or_none("GeoPolyline", points);
}

// Compares with Python's `==`, so 52 and 52.0 are the same place, but there is no tolerance:
// coordinates that differ in the last digit are two places.
bool same_place(py::handle first, py::handle second) {
  return lat.of(first).equal(lat.of(second)) && lon.of(first).equal(lon.of(second));
}

// A stored ring is closed by repeating its first point; that repetition is
// dropped, and a ring stored open keeps its last vertex.
py::object read_polygon(const kit::Args& args) {
  py::object value = py::reinterpret_borrow<py::object>(args[0]);
  if (value.is_none()) return py::none();
  py::object items;
  try {
    // The slice `value[:]` demands more than iteration: a number or a generator raises TypeError
    // here and gets the message below, whereas a polyline is read from any iterable.
    items = new_list(value[py::slice(py::none(), py::none(), py::none())]);
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_TypeError)) throw;
    kit::raise_from_none(PyExc_TypeError, "GeoPolygon must be constructed from a sequence of GeoPoints.", error);
  }
  py::list points;
  if (!read_points(items, points)) return py::none();
  std::size_t count = py::len(points);
  // A stored A, B, C, A becomes A, B, C, and write_chain adds the last A again. Only one
  // repetition goes: A, B, C, A, A keeps A, B, C, A. The count is tested first because a single
  // point equals itself and would be deleted, and because count - 1 would wrap around for an empty
  // list.
  if (count > 1 && same_place(py::object(points[0]), py::object(points[count - 1])) &&
      PySequence_DelItem(points.ptr(), count - 1) != 0)
    throw py::error_already_set();
  return shape_or_none("GeoPolygon", points);
}

// The reader of a list of shapes, by the single-shape field's own reader. An
// unreadable shape is left out with a warning, so that the readable rest stays
// apart from "nothing picked".
kit::Body read_shapes(const char* element_field, const char* kind) {
  // The lambda keeps the two pointers, not copies of the text, so the arguments must outlive the
  // registered class; string literals do.
  return [element_field, kind](const kit::Args& args) {
    py::handle value = args[0];
    require_iterable(value, list_problem(kind, "value is not a sequence."));
    // The field class is looked up when a value is read, not when the reader is made, so it may be
    // registered later than this reader.
    py::object read = deserialize.of(name(element_field));
    py::list shapes;
    std::size_t index = 0;
    for (py::handle item : value) {
      py::object shape = read(item);
      if (shape.is_none())
        kit::warn("Could not read element " + std::to_string(index) + " of a list of " + kind +
                  " objects: it is left out.");
      else
        shapes.append(shape);
      // Counts unreadable shapes too, so the warning gives the position in the stored list: if the
      // second of three is unreadable, it names element 1 and two shapes are returned.
      ++index;
    }
    return shapes;
  };
}


// One row of the tables below, from which `declare` builds a field class. The texts are literals
// that the row does not own.
struct GeographicKind {
  const char* name;
  // Name of a class that must already be on the module when the row is declared; it also decides
  // whether the reader's annotation is Optional.
  const char* base;
  const char* type;
  const char* value_annotation;  // of `default` and of the writer's value
  const char* doc;
  // Return annotation of the writer. It only describes the stored form, so it has to be kept in
  // step with what `writer` produces.
  const char* stored_annotation;
  kit::Body writer;
  kit::Body reader;
};

}  // namespace

// Registers base classes before the fields that derive from them: `_GeoField`, the single-shape
// fields, `_GeoMultiField`, then the list fields. `Field` must be on the module beforehand.
void define_geo_fields(const kit::Module& module) {
  // The geographic fields have no width setting: their constructors take no flex.
  const std::string any_shape = geographic_signature(
      "Union['GeoPoint', 'GeoPolyline', 'GeoPolygon', list['GeoPoint'], list['GeoPolyline'], list['GeoPolygon']]");
  // Gives the concrete fields their `_generate_entity_type` and `_generate`; `_type` and the two
  // converters come from the rows of the tables.
  kit::ClassBuilder(module, "_GeoField")
      .base(module.module().attr("Field"))
      .doc("Base class of the geographic fields.")
      .abstract_method("__init__", any_shape.c_str(),
                       kit::constructor(kModuleName, "Field", {any_shape.c_str(), {}, kit::Keep::Base}),
                       kGeographicParametersDoc)
      .abstract_property("_type", [](const kit::Args&) { return py::object(); }, kSelectTypeDoc, "(self) -> str")
      .static_method("_serialize_param", "(value: Any) -> Optional[Union[dict, list]]", not_implemented)
      .static_method("_deserialize_param", "(value: Any, **__: Any) -> Any", not_implemented)
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", geographic_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  auto declare = [&](const GeographicKind& kind) {
    // Kept in a local because the builder is given a pointer into the string, which must stay
    // valid until the chain has ended.
    const std::string signature = geographic_signature(kind.value_annotation);
    // A single-shape reader can return None, so 'GeoPoint' becomes Optional['GeoPoint']; a list
    // reader leaves bad shapes out and still returns a list. One side is made a std::string
    // because two char pointers would compare addresses, not text.
    std::string read_annotation = kind.base == std::string("_GeoField")
                                      ? std::string("Optional[") + kind.value_annotation + "]"
                                      : std::string(kind.value_annotation);
    kit::ClassBuilder(module, kind.name)
        .base(module.module().attr(kind.base))
        .doc(kind.doc)
        .attr("_type", py::str(kind.type))
        .init(kind.base, {signature.c_str(), {}, kit::Keep::Base, nullptr, kGeographicParametersDoc})
        .static_method("_serialize_param",
                       (std::string("(value: ") + kind.value_annotation + ") -> " + kind.stored_annotation).c_str(),
                       kind.writer, "The stored form of the value.")
        .static_method("_deserialize_param", ("(value: Any, **__: Any) -> " + read_annotation).c_str(), kind.reader,
                       "The value of its stored form.")
        .build();
  };
  // Within a row the texts stand in the order of the struct's fields, and several share the type
  // const char*, so two swapped texts would still compile.
  const GeographicKind single_kinds[] = {
      {"GeoPointField", "_GeoField", "geo_point", "'GeoPoint'",
       "Lets the user select one geographical location on a map view or GeoJSON view.", "dict", write_point,
       read_point},
      {"GeoPolylineField", "_GeoField", "geo_polyline", "'GeoPolyline'",
       "Lets the user draw one geographical (poly)line on a map view or GeoJSON view.", "list[dict]",
       write_polyline, read_polyline},
      {"GeoPolygonField", "_GeoField", "geo_polygon", "'GeoPolygon'",
       "Lets the user draw one geographical polygon on a map view or GeoJSON view.", "list[dict]", write_polygon,
       read_polygon},
  };
  for (const GeographicKind& kind : single_kinds) declare(kind);

  // A falsy default becomes a new empty list: the value of a multi field is always a list.
  kit::ClassBuilder(module, "_GeoMultiField")
      .base(module.module().attr("_GeoField"))
      .doc("Base class of the geographic fields whose value is a list of shapes.")
      .abstract_method(
          "__init__",
          geographic_signature("Union[list['GeoPoint'], list['GeoPolyline'], list['GeoPolygon']]").c_str(),
          [](const kit::Args& args) {
            auto [self, ui_name, field_name, default_value, visible, description] = args.take<6>();
            py::dict keywords;
            keywords["ui_name"] = ui_name;
            keywords["name"] = field_name;
            // The list is made on each call, so two fields without a default do not share one. As
            // it is not None, geographic_entry passes even an empty default through the writer.
            keywords["default"] = kit::truthy(default_value) ? py::reinterpret_borrow<py::object>(default_value)
                                                             : py::object(py::list());
            keywords["visible"] = visible;
            keywords["description"] = description;
            // Passed by keyword, so the call does not depend on the parameter order of
            // `_GeoField`.
            name("_GeoField").attr("__init__")(self, **keywords);
            return py::object();
          },
          kGeographicParametersDoc)
      .abstract_property("_type", [](const kit::Args&) { return py::object(); }, kSelectTypeDoc, "(self) -> str")
      .build();

  // Each row names its single-shape field twice, for writing and for reading, and the two must
  // agree. A list of polygons is thus read by read_polygon, one inner list at a time, which also
  // drops each ring's repeated point.
  const GeographicKind multi_kinds[] = {
      {"_GeoMultiPointField", "_GeoMultiField", "geo_multi_point", "list['GeoPoint']",
       "Lets the user select several geographical locations on a map view or GeoJSON view.", "list[dict]",
       element_writer("GeoPointField"), read_shapes("GeoPointField", "GeoPoint")},
      {"_GeoMultiPolylineField", "_GeoMultiField", "geo_multi_polyline", "list['GeoPolyline']",
       "Lets the user draw several (poly)lines on a map view or GeoJSON view.", "list[list[dict]]",
       element_writer("GeoPolylineField"), read_shapes("GeoPolylineField", "GeoPolyline")},
      {"_GeoMultiPolygonField", "_GeoMultiField", "geo_multi_polygon", "list['GeoPolygon']",
       "Lets the user draw several polygons on a map view or GeoJSON view.", "list[list[dict]]",
       element_writer("GeoPolygonField"), read_shapes("GeoPolygonField", "GeoPolygon")},
  };
  for (const GeographicKind& kind : multi_kinds) declare(kind);
}

}  // namespace hadrel::parametrization
