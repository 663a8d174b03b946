// Fields whose value comes from a selection in one of the app's views: the
// geometry-selection fields (objects of a geometry or IFC view) and the
// geographic fields (points, polylines and polygons on a map or GeoJSON view).
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

const char* const kGeometryParametersDoc =
    "ui_name: label shown in the interface.\n"
    "name: position of the parameter in the stored params.\n"
    "default: value filled in as the default selection.\n"
    "visible: whether the field is shown; may depend on other fields.\n"
    "flex: width of the field in the form, 0 to 100.\n"
    "description: tooltip text shown on hover, at most 200 characters.\n"
    "view: name of the controller's view method to which the field is connected; None connects it to the "
    "first GeometryView or IFCView of the controller.";

const char* const kGeographicParametersDoc =
    "ui_name: label shown in the interface.\n"
    "name: position of the parameter in the stored params.\n"
    "default: value filled in by default.\n"
    "visible: whether the field is shown; may depend on other fields.\n"
    "description: tooltip text shown on hover, at most 200 characters.";

const std::vector<Parameter> kGeographicParameters = {{"ui_name", Handover::ToBase},
                                                      {"name", Handover::ToBase},
                                                      {"default", Handover::ToBase},
                                                      {"visible", Handover::ToBase},
                                                      {"description", Handover::ToBase}};

std::string geographic_signature(const char* default_annotation) {
  return std::string("(self, ui_name: str, *, name: str = None, default: ") + default_annotation +
         " = None, visible: VisibleType = True, description: str = None)";
}

struct GeographicKind {
  const char* name;
  const char* base;
  const char* type;
  const char* default_annotation;
  const char* doc;
};

}  // namespace

void define_geometry_select_fields(const kit::Module& module) {
  kit::ClassBuilder(module, "_GeometryField")
      .base(module.module().attr("Field"))
      .abc()
      .doc("Base class of the fields whose value is selected in a geometry or IFC view.")
      .method("__init__",
              "(self, ui_name: str, *, name: str = None, default: Union[str, list[str]] = None, "
              "visible: VisibleType = True, flex: int = None, description: str = None, view: str = None)",
              handing_over("Field", {{"ui_name", Handover::ToBase},
                                     {"name", Handover::ToBase},
                                     {"default", Handover::ToBase},
                                     {"visible", Handover::ToBase},
                                     {"flex", Handover::ToBase},
                                     {"description", Handover::ToBase},
                                     {"view", Handover::Keep}}),
              kGeometryParametersDoc)
      .abstract_property("_type", [](const kit::Args&) { return py::object(); },
                         "The type of selection field that the front end requires.", "(self) -> str")
      .method("_generate_entity_type",
              "(self, name: str, *, view_methods: Optional[OrderedDict] = None, **__: Any) -> dict",
              shared_definition_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict", default_evaluation)
      .build();

  kit::ClassBuilder(module, "GeometrySelectField")
      .base(module.module().attr("_GeometryField"))
      .doc("Lets the user select one geometry object in a view. Its parameter holds the object's identifying "
           "text, or None when nothing is selected.")
      .attr("_type", py::str("geometry_select"))
      .build();

  kit::ClassBuilder(module, "GeometryMultiSelectField")
      .base(module.module().attr("_GeometryField"))
      .doc("Lets the user select several geometry objects in a view. Its parameter holds the list of the "
           "objects' identifying texts.")
      .attr("_type", py::str("geometry_multi_select"))
      .method("__init__",
              "(self, ui_name: str, *, name: str = None, default: list[str] = None, visible: VisibleType = True, "
              "flex: int = None, description: str = None, view: str = None, min_select: int = 1, "
              "max_select: int = None)",
              handing_over("_GeometryField", {{"ui_name", Handover::ToBase},
                                              {"name", Handover::ToBase},
                                              {"default", Handover::ToBase},
                                              {"visible", Handover::ToBase},
                                              {"flex", Handover::ToBase},
                                              {"description", Handover::ToBase},
                                              {"view", Handover::ToBase},
                                              {"min_select", Handover::Keep},
                                              {"max_select", Handover::Keep}}),
              (std::string(kGeometryParametersDoc) +
               "\nmin_select: minimum number of objects that the user must select.\n"
               "max_select: maximum number of objects that the user may select; None sets no maximum.")
                  .c_str())
      .build();
}

void define_geo_fields(const kit::Module& module) {
  // The geographic fields have no width setting: their constructors take no flex.
  kit::ClassBuilder(module, "_GeoField")
      .base(module.module().attr("Field"))
      .doc("Base class of the geographic fields.")
      .abstract_method("__init__",
                       geographic_signature("Union['GeoPoint', 'GeoPolyline', 'GeoPolygon', list['GeoPoint'], "
                                            "list['GeoPolyline'], list['GeoPolygon']]")
                           .c_str(),
                       handing_over("Field", kGeographicParameters), kGeographicParametersDoc)
      .abstract_property("_type", [](const kit::Args&) { return py::object(); },
                         "The type name of the field as the interface needs it.", "(self) -> str")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", shared_definition_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  const GeographicKind single_kinds[] = {
      {"GeoPointField", "_GeoField", "geo_point", "'GeoPoint'",
       "Lets the user select one geographical location on a map view or GeoJSON view."},
      {"GeoPolylineField", "_GeoField", "geo_polyline", "'GeoPolyline'",
       "Lets the user draw one geographical (poly)line on a map view or GeoJSON view."},
      {"GeoPolygonField", "_GeoField", "geo_polygon", "'GeoPolygon'",
       "Lets the user draw one geographical polygon on a map view or GeoJSON view."},
  };
  const GeographicKind multi_kinds[] = {
      {"_GeoMultiPointField", "_GeoMultiField", "geo_multi_point", "list['GeoPoint']",
       "Lets the user select several geographical locations on a map view or GeoJSON view."},
      {"_GeoMultiPolylineField", "_GeoMultiField", "geo_multi_polyline", "list['GeoPolyline']",
       "Lets the user draw several (poly)lines on a map view or GeoJSON view."},
      {"_GeoMultiPolygonField", "_GeoMultiField", "geo_multi_polygon", "list['GeoPolygon']",
       "Lets the user draw several polygons on a map view or GeoJSON view."},
  };
  auto declare = [&](const GeographicKind& kind) {
    kit::ClassBuilder(module, kind.name)
        .base(module.module().attr(kind.base))
        .doc(kind.doc)
        .attr("_type", py::str(kind.type))
        .method("__init__", geographic_signature(kind.default_annotation).c_str(),
                handing_over(kind.base, kGeographicParameters), kGeographicParametersDoc)
        .build();
  };
  for (const GeographicKind& kind : single_kinds) declare(kind);
  kit::ClassBuilder(module, "_GeoMultiField")
      .base(module.module().attr("_GeoField"))
      .doc("Base class of the geographic fields whose value is a list of shapes.")
      .abstract_method(
          "__init__",
          geographic_signature("Union[list['GeoPoint'], list['GeoPolyline'], list['GeoPolygon']]").c_str(),
          handing_over("_GeoField", kGeographicParameters), kGeographicParametersDoc)
      .abstract_property("_type", [](const kit::Args&) { return py::object(); },
                         "The type name of the field as the interface needs it.", "(self) -> str")
      .build();
  for (const GeographicKind& kind : multi_kinds) declare(kind);
}

}  // namespace hadrel::parametrization
