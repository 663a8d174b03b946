// hadrel.parametrization: loading binds the imports, then the frame, then the
// catalogue's classes in order, then the key-path functions, the type registry
// and the converters of parameter values.
// It does no input or output and creates no instance.
#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {
namespace {

void import_names(const kit::Module& module) {
  for (const char* standard : {"copy", "datetime", "json", "logging", "math", "numbers", "warnings"})
    module.add(standard, py::module_::import(standard));
  module.import_from("abc", {"ABC", "abstractmethod"});
  module.import_from("collections", {"OrderedDict"});
  module.import_from("inspect", {"getfullargspec", "signature"});
  module.import_from("typing", {"Any", "Callable", "cast", "Optional", "Union", "Sequence", "Literal"});
  module.import_from("hadrel.platform_api", {"Entity", "_API", "API", "FileResource", "ChatConversation"});
  module.import_from("hadrel.core",
                     {"ISCLOSE_ATOL", "_OrderedClass", "Color", "_removed_argument_deprecation", "_EntityTypeSettings"});
  module.import_from("hadrel.errors", {"_ParamNotFoundError", "UserError"});
  module.import_from("hadrel.external.autodesk", {"AutodeskFile"});
  module.import_from("hadrel.geometry", {"GeoPoint", "GeoPolyline", "GeoPolygon"});
  // numpy and munch may warn while they load; those warnings are not the app's concern.
  module.add("np", kit::import_quietly("numpy"));
  py::module_ munch = kit::import_quietly("munch");
  module.add("Munch", munch.attr("Munch"));
  module.add("munchify", munch.attr("munchify"));
}

}  // namespace
}  // namespace hadrel::parametrization

KIT_MODULE(parametrization, m) {
  using namespace hadrel::parametrization;
  kit::Module module(m);
  m.doc() = "Declarations of an app's input form: fields, buttons, layout groups and constraints.";
  import_names(module);
  define_frame(module);
  define_attr_group(module);
  define_interactions(module);
  define_field_root(module);
  define_action_buttons(module);
  define_lookups(module);
  define_bool_operators(module);
  define_dynamic_array_constraint(module);
  define_dynamic_array(module);
  define_field(module);
  define_first_value_fields(module);
  define_output_and_line_break(module);
  define_boolean_field(module);
  define_select_fields(module);
  define_entity_fields(module);
  define_file_fields(module);
  define_geometry_select_fields(module);
  define_table(module);
  define_geo_fields(module);
  define_text_area_field(module);
  define_text_and_image(module);
  define_chat(module);
  define_autodesk_file_field(module);
  define_hidden_field(module);
  define_option_list_element(module);
  define_form_root(module);
  define_group(module);
  define_page(module);
  define_step(module);
  define_tab_and_section(module);
  define_key_paths(module);
  define_field_type_mapping(module);
  define_params_serialization(module);
  define_params_deserialization(module);
}
