// hadrel.parametrization: the form module.
//
// Each define_* function declares one run of classes of the module's catalogue;
// module.cpp calls them in catalogue order, which is also the order in which
// the classes come into existence. Class bodies refer to module names through
// `name()` at call time, never through C++ statics, so that an app's subclass
// or a test's patch wins.
#pragma once

#include <cstddef>
#include <string>

#include "kit/kit.hpp"
#include "kit/module_state.hpp"

namespace hadrel::parametrization {

// ---- Module frame (frame.cpp) ------------------------------------------------------
void define_frame(const kit::Module& module);  // __all__, logger, type aliases, constants

// ---- The catalogue, in order --------------------------------------------------------
void define_attr_group(const kit::Module& module);                // _AttrGroup
void define_interactions(const kit::Module& module);              // Interaction, MapSelectInteraction
void define_field_root(const kit::Module& module);                // _Field
void define_action_buttons(const kit::Module& module);            // _ActionButton ... SetParamsButton
void define_lookups(const kit::Module& module);                   // Lookup, FunctionLookup, RowLookup
void define_bool_operators(const kit::Module& module);            // BoolOperator ... IsNotNone, _check_string_in_params
void define_dynamic_array_constraint(const kit::Module& module);  // DynamicArrayConstraint
void define_dynamic_array(const kit::Module& module);             // DynamicArray
void define_field(const kit::Module& module);                     // Field
void define_first_value_fields(const kit::Module& module);        // ColorField ... TextField
void define_output_and_line_break(const kit::Module& module);     // OutputField, LineBreak
void define_boolean_field(const kit::Module& module);             // BooleanField
void define_select_fields(const kit::Module& module);             // _SelectField ... AutocompleteField
void define_entity_fields(const kit::Module& module);             // _EntityField ... SiblingEntityMultiSelectField
void define_file_fields(const kit::Module& module);               // _FileField, FileField, MultiFileField
void define_geometry_select_fields(const kit::Module& module);     // _GeometryField ... GeometryMultiSelectField
void define_table(const kit::Module& module);                     // Table
void define_geo_fields(const kit::Module& module);                // _GeoField ... _GeoMultiPolygonField
void define_text_area_field(const kit::Module& module);           // TextAreaField
void define_text_and_image(const kit::Module& module);            // Text, Image
void define_chat(const kit::Module& module);                      // Chat
void define_autodesk_file_field(const kit::Module& module);       // AutodeskFileField
void define_hidden_field(const kit::Module& module);              // HiddenField
void define_option_list_element(const kit::Module& module);       // OptionListElement
void define_form_root(const kit::Module& module);                 // Parametrization
void define_group(const kit::Module& module);                     // _Group
void define_page(const kit::Module& module);                      // Page
void define_step(const kit::Module& module);                      // Step
void define_tab_and_section(const kit::Module& module);           // Tab, Section

// ---- After the catalogue -------------------------------------------------------------
void define_key_paths(const kit::Module& module);          // _get_key_recursive, _set_key_recursive, _add_key_recursive
void define_field_type_mapping(const kit::Module& module);  // _FIELD_TYPE_MAPPING
void define_params_serialization(const kit::Module& module);    // _serialize_params
void define_params_deserialization(const kit::Module& module);  // _deserialize_params, _deserialize_summary

// ---- Shared by the files of the module -------------------------------------------------

// The name under which the module's own names are read (kit::ModuleName).
inline constexpr char kModuleName[] = "hadrel.parametrization";

// Classes of the module that several files make or test values against.
inline const kit::ModuleName kLookup(kModuleName, "Lookup"), kFunctionLookup(kModuleName, "FunctionLookup"),
    kRowLookup(kModuleName, "RowLookup"), kBoolOperator(kModuleName, "BoolOperator"),
    kAttrGroup(kModuleName, "_AttrGroup"), kField(kModuleName, "Field"), kActionButton(kModuleName, "_ActionButton"),
    kSelectField(kModuleName, "_SelectField"), kDynamicArray(kModuleName, "DynamicArray"), kPage(kModuleName, "Page"),
    kApi(kModuleName, "API"), kParamNotFoundError(kModuleName, "_ParamNotFoundError");
// The classes of typed values that the module converts, which several files make.
inline const kit::ModuleName kAutodeskFile(kModuleName, "AutodeskFile"), kColor(kModuleName, "Color"),
    kFileResource(kModuleName, "FileResource"), kGeoPointField(kModuleName, "GeoPointField");
// Other names of the module that several files read.
inline const kit::ModuleName kKeyReader(kModuleName, "_get_key_recursive"), kNumpy(kModuleName, "np"),
    kDatetime(kModuleName, "datetime"), kNumbers(kModuleName, "numbers");

// Key and attribute names that several files of the module read.
inline const kit::InternedName kCallbackExceptionsKey("callback_exceptions"), kContentKey("content"),
    kLabelKey("label"), kMessageKey("message"), kNameKey("name"), kParametrizationKey("parametrization"),
    kPathKey("parametrization_path"), kTitle("_title"), kTypeKey("type"), kVisibleKey("visible");
// The separator of the parts of a dotted path.
inline const kit::InternedName kDot(".");

// The module's attribute `attribute`, looked up now (its own names and those it
// imported). A name read often is better a kit::ModuleName at namespace scope,
// whose key is interned once.
py::object name(const char* attribute);

// mapping[key], with the mapping's own error.
inline py::object item(py::handle mapping, py::handle key) {
  return kit::steal(PyObject_GetItem(mapping.ptr(), key.ptr()));
}

// A method body that raises NotImplementedError.
inline py::object not_implemented(const kit::Args&) { kit::raise(PyExc_NotImplementedError); }

// Binds `alias` as a second module name of the class `cls`.
void add_alias(const kit::Module& module, const char* alias, py::handle cls);

// ---- Declaration checks and app callbacks (callbacks.cpp) ---------------------------------

// The most characters of a field's or a button's description.
inline constexpr std::size_t kMaxDescriptionLength = 200;

// Refuses a text of more than `limit` characters with the ValueError "The
// '<setting>' in <holder> '<ui_name>' exceeds the maximum number of characters
// (<length> / <limit>)"; None passes.
void check_text_length(py::handle text, std::size_t limit, const char* setting, const char* holder,
                       py::handle ui_name);


// Whether the text of the callable's signature shows "**kwargs": the form of
// every app callback, which receives the evaluation context by keyword.
bool shows_kwargs(py::handle callable);

// Refuses a callable setting whose signature text lacks "**kwargs" with the
// TypeError "Signature of callback function '<name>' in field '<ui_name>'
// should be of format func(..., **kwargs)"; other values pass.
void check_callback_signature(py::handle setting, py::handle ui_name);

// The failure record {"origin": origin, "message": ...} of an app callback or
// constraint that raised `error` (an Exception, not a BaseException only), whose
// message is the error's text for a UserError and None otherwise; the error is
// then logged through the module logger at error level, with an empty message
// and its traceback.
py::dict callback_failure(const char* origin, const py::error_already_set& error);

}  // namespace hadrel::parametrization
