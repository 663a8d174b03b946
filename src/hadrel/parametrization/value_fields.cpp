// The value fields: colour, date, number, integer, text, toggle and text-area
// inputs, and the hidden field that keeps a value without showing it.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

const char* const kSharedParametersDoc =
    "ui_name: label of the field shown in the user interface.\n"
    "name: position of the value in the stored parameters; 'name' and 'filename' are reserved.\n"
    "prefix: text in front of the label, such as a currency sign (not yet effective for input fields).\n"
    "suffix: text behind the label, such as a unit.\n"
    "default: value filled in as the initial input.\n"
    "flex: width of the field on a scale of 0 to 100 (standard width 33).\n"
    "visible: a boolean, or a constraint when the visibility depends on other input fields.\n"
    "description: tooltip text shown on hover, at most 200 characters.";

// A concrete field kind whose constructor hands everything to `Field` and that
// takes part in the form through the shared entry and the common evaluation.
kit::ClassBuilder value_field(const kit::Module& module, const char* class_name, const char* type,
                              const char* doc, const char* signature, std::vector<Parameter> parameters,
                              const char* evaluation_result) {
  kit::ClassBuilder builder(module, class_name);
  builder.base(module.module().attr("Field"))
      .doc(doc)
      .attr("_type", py::str(type))
      .method("__init__", signature, handing_over("Field", std::move(parameters)), kSharedParametersDoc)
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", shared_definition_entry)
      .method("_generate", (std::string(HADREL_EVALUATION_PARAMETERS " -> ") + evaluation_result).c_str(),
              default_evaluation);
  return builder;
}

}  // namespace

void define_first_value_fields(const kit::Module& module) {
  value_field(module, "ColorField", "color", "A colour input. Its parameter holds a Color, or None when empty.",
              "(self, ui_name: str, name: str = None, *, default: Color = None, flex: int = None, "
              "visible: VisibleType = True, description: str = None)",
              all_to_base({"ui_name", "name", "default", "flex", "visible", "description"}), "dict")
      .build();
  value_field(module, "DateField", "date",
              "A date input. Its parameter holds a datetime.date, or None when empty.",
              "(self, ui_name: str, name: str = None, *, default: datetime.date = None, flex: int = None, "
              "visible: VisibleType = True, description: str = None)",
              all_to_base({"ui_name", "name", "default", "flex", "visible", "description"}), "dict")
      .build();

  value_field(module, "NumberField", "number",
              "A numeric input with spinner buttons, optional bounds and number of decimals, shown as an input "
              "box or as a slider. Its parameter holds an integer or a float, or None when empty.",
              "(self, ui_name: str, name: str = None, prefix: str = None, *, suffix: str = None, "
              "default: float = None, step: float = None, min: MinMaxType = None, max: MinMaxType = None, "
              "num_decimals: int = None, visible: VisibleType = True, flex: int = None, variant: str = 'standard', "
              "description: str = None)",
              {{"ui_name", Handover::ToBase},
               {"name", Handover::ToBase},
               {"prefix", Handover::ToBase},
               {"suffix", Handover::ToBase},
               {"default", Handover::ToBase},
               {"step", Handover::Keep},
               {"min", Handover::Keep},
               {"max", Handover::Keep},
               {"num_decimals", Handover::Keep},
               {"visible", Handover::ToBase},
               {"flex", Handover::ToBase},
               {"variant", Handover::Keep},
               {"description", Handover::ToBase}},
              "dict[str, Union[dict, list]]")
      .build();

  // The whole-number variant: no decimals and never a slider.
  kit::ClassBuilder(module, "IntegerField")
      .base(module.module().attr("NumberField"))
      .doc("A whole-number input. Its parameter holds an integer, or None when empty.")
      .attr("_type", py::str("integer"))
      .method("__init__",
              "(self, ui_name: str, name: str = None, prefix: str = None, *, suffix: str = None, "
              "default: int = None, step: int = None, min: MinMaxType = None, max: MinMaxType = None, "
              "visible: VisibleType = True, flex: int = None, description: str = None)",
              handing_over("NumberField",
                           all_to_base({"ui_name", "name", "prefix", "suffix", "default", "step", "min", "max", "visible",
                                     "flex", "description"}),
                           {{"num_decimals", py::int_(0)}, {"variant", py::none()}}),
              kSharedParametersDoc)
      .build();

  value_field(module, "TextField", "text",
              "A single-line text input. Its parameter holds a text, the empty text when empty.",
              "(self, ui_name: str, name: str = None, prefix: str = None, *, suffix: str = None, "
              "default: str = None, visible: VisibleType = True, flex: int = None, description: str = None)",
              all_to_base({"ui_name", "name", "prefix", "suffix", "default", "visible", "flex", "description"}),
              "dict[str, Any]")
      .build();
}

void define_boolean_field(const kit::Module& module) {
  // Made before the constructor, as a decorator line above it would be.
  py::object removed_argument = module.module().attr("_removed_argument_deprecation")(
      "always_available", py::arg("argument_index") = 6, py::arg("upgrade_id") = 88);
  py::object cls = value_field(module, "BooleanField", "toggle",
                               "An on/off toggle. Its parameter holds False or True.",
                               "(self, ui_name: str, name: str = None, *, default: bool = None, "
                               "visible: VisibleType = True, flex: int = None, always_available: bool = False, "
                               "description: str = None)",
                               {{"ui_name", Handover::ToBase},
                                {"name", Handover::ToBase},
                                {"default", Handover::ToBase},
                                {"visible", Handover::ToBase},
                                {"flex", Handover::ToBase},
                                {"always_available", Handover::Ignore},
                                {"description", Handover::ToBase}},
                               "dict[str, Any]")
                       .decorate("__init__", removed_argument)
                       .build();
  add_alias(module, "ToggleButton", cls);
}

void define_text_area_field(const kit::Module& module) {
  py::object cls = value_field(module, "TextAreaField", "textarea",
                               "Multiple lines textual input. For one line use TextField.",
                               "(self, ui_name: str, name: str = None, default: str = None, "
                               "visible: VisibleType = True, flex: int = 100, *, description: str = None)",
                               all_to_base({"ui_name", "name", "default", "visible", "flex", "description"}),
                               "dict[str, Any]")
                       .build();
  add_alias(module, "TextAreaInput", cls);
}

void define_hidden_field(const kit::Module& module) {
  kit::ClassBuilder(module, "HiddenField")
      .doc("Stores data in the parameters without showing it in the form.\n\n"
           "Do not store large amounts of data in it when that is not necessary: that makes the app slow and "
           "possibly unstable.")
      .attr("_type", py::str("hidden"))
      .method("__init__", "(self, ui_name: str, name: str = None)",
              [](const kit::Args& args) {
                auto [self, ui_name, field_name] = args.take<3>();
                store(self, {{"_ui_name", ui_name}, {"_name", field_name}});
                return py::object();
              },
              "ui_name: user-defined name of the field.\n"
              "name: position of the value in the stored parameters.")
      .build();
}

}  // namespace hadrel::parametrization
