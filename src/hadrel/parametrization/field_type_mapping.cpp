// _FIELD_TYPE_MAPPING: from the type name of each field kind whose stored
// value is converted to a typed value, to its class.
#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_field_type_mapping(const kit::Module& module) {
  py::dict mapping;
  for (const char* class_name :
       {"GeoPointField", "GeoPolylineField", "GeoPolygonField", "_GeoMultiPointField", "_GeoMultiPolylineField",
        "_GeoMultiPolygonField", "ColorField", "DateField", "EntityOptionField", "ChildEntityOptionField",
        "SiblingEntityOptionField", "EntityMultiSelectField", "ChildEntityMultiSelectField",
        "SiblingEntityMultiSelectField", "FileField", "MultiFileField", "Chat", "AutodeskFileField"}) {
    // Keyed by the class's own type name, so the two can never disagree.
    py::object cls = module.module().attr(class_name);
    mapping[cls.attr("_type")] = cls;
  }
  module.add("_FIELD_TYPE_MAPPING", mapping);
}

}  // namespace hadrel::parametrization
