// The value fields: text, toggle and text-area inputs, and the hidden field
// that keeps a value without showing it. The first value kinds of the
// catalogue (colour, date, number, integer, text) are declared here in order.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {

// The lines that document the constructor parameters of the value kinds. A kind
// that takes no prefix and suffix leaves their lines out.
#define HADREL_LABEL_PARAMETERS_DOC                                                                                  \
  "ui_name: label of the field shown in the user interface.\n"                                                       \
  "name: position of the value in the stored parameters; 'name' and 'filename' are reserved.\n"
#define HADREL_AFFIX_PARAMETERS_DOC                                                                                  \
  "prefix: text in front of the label, such as a currency sign (not yet effective for input fields).\n"              \
  "suffix: text behind the label, such as a unit.\n"
// The last line has no newline at its end, unlike those of the two macros above, so this block has
// to stay last when the pieces are joined.
#define HADREL_INPUT_PARAMETERS_DOC                                                                                  \
  "default: value filled in as the initial input.\n"                                                                 \
  "flex: width of the field on a scale of 0 to 100 (standard width 33).\n"                                           \
  "visible: a boolean, or a constraint when the visibility depends on other input fields.\n"                         \
  "description: tooltip text shown on hover, at most 200 characters."

// The macros expand to adjacent string literals, which the compiler joins into one, so the order
// here is the order of the lines in the documentation.
const char* const kValueParametersDoc =
    HADREL_LABEL_PARAMETERS_DOC HADREL_AFFIX_PARAMETERS_DOC HADREL_INPUT_PARAMETERS_DOC;
// Used by BooleanField and TextAreaField, whose constructors take no prefix or suffix.
const char* const kUnaffixedValueParametersDoc = HADREL_LABEL_PARAMETERS_DOC HADREL_INPUT_PARAMETERS_DOC;

// Returns the builder unbuilt. The caller must finish with build(), and can add steps before it,
// as BooleanField does with decorate(). The two bodies are taken by value and moved into the
// builder.
kit::ClassBuilder value_field(const kit::Module& module, const char* class_name, const char* type, const char* doc,
                              const char* signature, const char* parameters_doc, kit::Body constructor,
                              kit::Body definition, const char* evaluation_result) {
  kit::ClassBuilder builder(module, class_name);
  // Field must already exist in the module. The signature of _generate is put together in a
  // temporary string that lives until this chained statement ends, so its c_str() must not be kept
  // beyond it.
  builder.base(module.module().attr("Field"))
      .doc(doc)
      .attr("_type", py::str(type))
      .method("__init__", signature, std::move(constructor), parameters_doc)
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", std::move(definition))
      .method("_generate", (std::string(HADREL_EVALUATION_PARAMETERS " -> ") + evaluation_result).c_str(),
              default_evaluation);
  return builder;
}

namespace {

// `value` unless it is None.
py::handle unless_none(py::handle value, py::handle replacement) { return value.is_none() ? replacement : value; }

}  // namespace

// Colour, date and number kinds come from their own functions and run before TextField, which
// keeps the order of the catalogue. Moving a call changes the order in which the classes are
// declared.
void define_first_value_fields(const kit::Module& module) {
  define_color_and_date_fields(module);
  define_number_fields(module);

  value_field(module, "TextField", "text",
              "A single-line text input. Its parameter holds a text, the empty text when empty.",
              "(self, ui_name: str, name: str = None, prefix: str = None, *, suffix: str = None, "
              "default: str = None, visible: VisibleType = True, flex: int = None, description: str = None)",
              kValueParametersDoc,
              [](const kit::Args& args) {
                // The nine names follow the signature by position: self counts as the first and
                // the bare star takes no place. A parameter added to the signature must be added
                // here at the same position.
                auto [self, ui_name, field_name, prefix, suffix, default_, visible, flex, description] =
                    args.take<9>();
                // A default of None is stored as the empty text, so TextField("Name") keeps "" and
                // default="A" keeps "A". The other settings pass through as given, None included.
                // unless_none returns a borrowed handle, and the temporary py::str("") lives until
                // this call ends, so the choice must stay inside the call.
                init_base("Field", self,
                          {{"ui_name", ui_name}, {"name", field_name}, {"prefix", prefix}, {"suffix", suffix},
                           {"default", unless_none(default_, py::str(""))}, {"flex", flex}, {"visible", visible},
                           {"description", description}});
                return py::object();
              },
              kit::writer({HADREL_ENTRY_HEAD, {"prefix"}, {"suffix"}, {"options", kit::From::EmptyList},
                                {"default"}, {"flex"}, HADREL_ENTRY_TAIL}),
              "dict[str, Any]")
      .build();
}

// The argument_index of 6 counts self as 0: ui_name 1, name 2, default 3, visible 4, flex 5,
// always_available 6. It has to move together with the signature and with the args[6] and args[7]
// used in the constructor.
void define_boolean_field(const kit::Module& module) {
  // Made before the constructor, as a decorator line above it would be.
  py::object removed_argument = module.module().attr("_removed_argument_deprecation")(
      "always_available", py::arg("argument_index") = 6, py::arg("upgrade_id") = 88);
  // The class is kept in a variable because the alias below needs it.
  py::object cls =
      value_field(module, "BooleanField", "toggle", "An on/off toggle. Its parameter holds False or True.",
                  "(self, ui_name: str, name: str = None, *, default: bool = None, visible: VisibleType = True, "
                  "flex: int = None, always_available: bool = False, description: str = None)",
                  kUnaffixedValueParametersDoc,
                  [](const kit::Args& args) {
                    // always_available (args[6]) has no effect any more.
                    auto [self, ui_name, field_name, default_, visible, flex] = args.take<6>();
                    // take<6>() stops in front of always_available, so description is read by
                    // index as args[7]. A default of None becomes False: BooleanField("On") keeps
                    // False, while default=True is kept as it is. The entry still has an
                    // alwaysAvailable key, filled from kit::From::False and not from the argument.
                    init_base("Field", self,
                              {{"ui_name", ui_name}, {"name", field_name},
                               {"default", unless_none(default_, py::bool_(false))}, {"flex", flex},
                               {"visible", visible}, {"description", args[7]}});
                    return py::object();
                  },
                  kit::writer({HADREL_ENTRY_HEAD, {"options", kit::From::EmptyList}, {"default"}, {"flex"},
                                    {"alwaysAvailable", kit::From::False}, HADREL_ENTRY_TAIL}),
                  "dict[str, Any]")
          .decorate("__init__", removed_argument)
          .build();
  // Hands over the class that was just built, so ToggleButton is a second name and not a separate
  // class definition.
  add_alias(module, "ToggleButton", cls);
}

// Differs from TextField in the signature: flex starts at 100 instead of None, and description is
// the one parameter that must be passed by keyword.
void define_text_area_field(const kit::Module& module) {
  // The writer lists no prefix, suffix or options, so the entry of a text area has fewer keys than
  // that of a TextField.
  py::object cls =
      value_field(module, "TextAreaField", "textarea", "Multiple lines textual input. For one line use TextField.",
                  "(self, ui_name: str, name: str = None, default: str = None, visible: VisibleType = True, "
                  "flex: int = 100, *, description: str = None)",
                  kUnaffixedValueParametersDoc,
                  [](const kit::Args& args) {
                    // Seven values, self included, in the order of the signature.
                    auto [self, ui_name, field_name, default_, visible, flex, description] = args.take<7>();
                    // Prefix and suffix are set to None explicitly because the constructor does
                    // not accept them. An explicit visible=None is turned into True here, whereas
                    // TextField and BooleanField pass it on unchanged. An explicit flex=None stays
                    // None, since 100 applies just when the argument is left out.
                    init_base("Field", self,
                              {{"ui_name", ui_name}, {"name", field_name}, {"prefix", py::none()},
                               {"suffix", py::none()}, {"default", unless_none(default_, py::str(""))},
                               {"flex", flex}, {"visible", unless_none(visible, py::bool_(true))},
                               {"description", description}});
                    return py::object();
                  },
                  kit::writer({HADREL_ENTRY_HEAD, {"default"}, {"flex"}, HADREL_ENTRY_TAIL}),
                  "dict[str, Any]")
          .build();
  // Comes after build(), since the alias refers to the finished class.
  add_alias(module, "TextAreaInput", cls);
}

// Does not go through value_field: no base is set, so the class gets nothing from Field and has to
// define its constructor, definition and evaluation itself.
void define_hidden_field(const kit::Module& module) {
  kit::ClassBuilder(module, "HiddenField")
      .doc("Stores data in the parameters without showing it in the form.\n\n"
           "Do not store large amounts of data in it when that is not necessary: that makes the app slow and "
           "possibly unstable.")
      .attr("_type", py::str("hidden"))
      .method("__init__", "(self, ui_name: str, name: str = None)",
              [](const kit::Args& args) {
                // Takes self and the two names, with no default, flex, visible or description to
                // store.
                auto [self, ui_name, field_name] = args.take<3>();
                // The attribute names are spelled out with their underscore here, while init_base
                // in the other kinds is given the plain names.
                store(self, {{"_ui_name", ui_name}, {"_name", field_name}});
                return py::object();
              },
              "ui_name: user-defined name of the field.\n"
              "name: position of the value in the stored parameters.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict",
              kit::writer({{"name", kit::From::AttributeOrArgument}, {"parametrization_path", kit::From::Argument},
                           {"type"}, {"ui_name"}}))
      // Nothing of a hidden field depends on the request.
      .method("_generate", "(self, name: str, *args: Any, **kwargs: Any) -> dict",
              [](const kit::Args& args) {
                // Created on the first call and reused afterwards.
                static const kit::InternedName generate_entity_type("_generate_entity_type");
                // The method is looked up on the instance, so a subclass that replaces
                // _generate_entity_type is respected. It receives the name alone, and the
                // remaining arguments of _generate are ignored.
                py::object entry = generate_entity_type.of(args[0])(args[1]);
                // No setting is evaluated for this field, so there is nothing that could fail and
                // the list of callback exceptions is empty. A new list is made on each call.
                return kit::dict({{"parametrization", entry}, {"callback_exceptions", py::list()}});
              })
      .build();
}

}  // namespace hadrel::parametrization

#undef HADREL_LABEL_PARAMETERS_DOC
#undef HADREL_AFFIX_PARAMETERS_DOC
#undef HADREL_INPUT_PARAMETERS_DOC
