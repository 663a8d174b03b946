// The option fields, whose value is chosen among distinct options, and the
// option element that separates an option's stored value from its label.
#include <string>

#include "hadrel/parametrization/field_evaluation.hpp"
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

// A macro rather than a constant because it is joined with the neighbouring string literals at
// compile time; the four constructor signatures below paste it in, and it is undefined again at
// the end.
#define HADREL_OPTIONS_ANNOTATION "Union[list[Union[float, str, 'OptionListElement']], Callable]"

// Parameter help shared by the three concrete option fields; OptionField appends the text for its
// two extra parameters.
const char* const kSelectParametersDoc =
    "ui_name: label shown in the interface.\n"
    "options: a list of numbers, texts or OptionListElement objects, or a callable that returns such a list "
    "for the current parameter values (dynamic options).\n"
    "name: position of the parameter in the stored params.\n"
    "prefix: text shown in front of the label, such as a currency sign.\n"
    "suffix: text shown behind the label, such as a unit.\n"
    "default: the selection when the form opens.\n"
    "visible: whether the field is shown; may depend on other fields.\n"
    "flex: width of the field in the form, 0 to 100.\n"
    "description: tooltip text shown on hover, at most 200 characters.";

// Compares the type itself, so instances of subclasses fail: True is not exactly an int, although
// PyLong_Check would accept it.
bool is_exactly(py::handle value, PyTypeObject* type) { return Py_TYPE(value.ptr()) == type; }

// Numbers of either kind count as one kind of option value.
py::object kind_of(py::handle value) {
  // An int is reported as the float type, so options such as 1 and 2.5 give one kind, while 1 and
  // "a" give two. Bools count as numbers here too, since PyLong_Check accepts subclasses.
  if (PyLong_Check(value.ptr()) || PyFloat_Check(value.ptr()))
    return py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&PyFloat_Type));
  return py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(Py_TYPE(value.ptr())));
}

// The options as option elements, in order, without values of the wrong kind
// and without repeated values.
py::list sanitize_options(py::handle options, py::handle field_name) {
  // The class is looked up on each call and not when the fields are defined, so OptionListElement
  // only has to exist by the time options are sanitized.
  py::object element_class = name("OptionListElement");
  py::list kept;
  // Holds the values already kept, not the elements. Membership follows Python's hash and
  // equality, so 1 and 1.0 are the same option: for [1, 1.0, 2] the second entry is dropped with a
  // warning and 1 and 2 remain.
  py::set seen;
  // Gathers kinds only from options that are kept; dropped options cannot cause the mixed types
  // warning.
  py::set kinds;
  for (py::handle item : options) {
    py::object element = py::reinterpret_borrow<py::object>(item);
    // Existing elements, including those of subclasses, pass through as the same object. That
    // keeps their label and visibility, and lets a list that was sanitized before go through again
    // unchanged.
    if (!py::isinstance(item, element_class)) {
      try {
        element = element_class(item);
      } catch (py::error_already_set& error) {
        // These two exception types are the ones the element constructor raises for a value it
        // refuses, so one bad option costs only itself. Other exceptions end the sanitizing and
        // reach the caller.
        if (!error.matches(PyExc_ValueError) && !error.matches(PyExc_TypeError)) throw;
        kit::warn("Cannot convert option to `OptionListElement` (will be ignored): " + kit::str(error.value()));
        continue;
      }
    }
    py::object value = element.attr("value");
    if (seen.contains(value)) {
      kit::warn("There is a duplicate option in selection field " + kit::str(field_name) + ": " + kit::str(value) +
                ", only the first option is used.");
      continue;
    }
    // Reached only by an option that stays, so kinds, seen and kept grow together and kept retains
    // the input order.
    kinds.add(kind_of(value));
    seen.add(value);
    kept.append(element);
  }
  // Mixing kinds only warns; the options of both kinds stay in the result.
  if (py::len(kinds) > 1)
    kit::warn("Mixed types are used in selection field " + kit::str(field_name) + ": " + kit::str(kinds));
  return kept;
}

// Fixed options become option elements now; a callable computes them per request.
py::object construct_select_field(const kit::Args& args) {
  // The names are bound by position, so their order has to match the signature registered for
  // _SelectField.__init__, which differs from the order of the concrete fields' constructors.
  auto [self, ui_name, field_name, prefix, suffix, options, default_, flex, visible, multiple, description] =
      args.take<11>();
  init_base("Field", self,
            {{"ui_name", ui_name}, {"name", field_name}, {"prefix", prefix}, {"suffix", suffix},
             {"default", default_}, {"flex", flex}, {"visible", visible}, {"description", description}});
  store(self, {{"_multiple", multiple}});
  // Set before the kind of options is known, so a field with a callable also has _options, as an
  // empty list. After construction either _dynamic_options is None and _options holds the
  // elements, or _dynamic_options is the callable.
  py::setattr(self, "_options", py::list());
  if (PyList_Check(options.ptr())) {
    py::setattr(self, "_dynamic_options", py::none());
    // Called through the attribute so that a subclass that overrides the sanitizing takes part
    // here as well. The label is passed as the field name and appears in the warnings.
    py::setattr(self, "_options", self.attr("_sanitize_and_check_options")(options, ui_name));
  } else if (is_callable(options)) {
    // The signature is checked at construction, while the callable itself first runs when a
    // request is evaluated.
    check_callback_signature(options, ui_name);
    py::setattr(self, "_dynamic_options", options);
  } else {
    // Other iterables, such as a tuple, end up here too: only a list or a callable is accepted.
    kit::raise(PyExc_TypeError, "Use explicit option list or function");
  }
  return py::object();
}

// What the option fields' constructors give the select field base, in the
// order of their shared parameters.
struct SelectArguments {
  // The members are filled by position from braces and all have the same type, so two swapped
  // arguments would still compile. They are handles, which own nothing: the caller keeps the
  // objects alive until init_select_field returns.
  py::handle ui_name, options, name, prefix, suffix, default_, visible, flex, description;
};

// Hands the shared arguments to the _SelectField constructor by keyword, so the different
// parameter order there does not matter. Only `multiple` is decided by the concrete field: true
// for MultiSelectField, false for the other two.
void init_select_field(py::handle self, const SelectArguments& given, bool multiple) {
  init_base("_SelectField", self,
            {{"ui_name", given.ui_name}, {"name", given.name}, {"prefix", given.prefix}, {"suffix", given.suffix},
             {"options", given.options}, {"default", given.default_}, {"flex", given.flex},
             {"visible", given.visible}, {"multiple", py::bool_(multiple)}, {"description", given.description}});
}

py::object select_definition(const kit::Args& args) {
  // Built once, on the first call, and reused for each field. Options are marked as an empty list
  // here, unlike the neighbouring keys; the options of a request are written under the same key by
  // evaluate_select_field.
  static const kit::Keys shape{HADREL_ENTRY_HEAD, {"prefix"},   {"suffix"}, {"options", kit::From::EmptyList},
                               {"default"},       {"multiple"}, {"flex"},   HADREL_ENTRY_TAIL};
  return shape(args[0], args[1]);
}

// An option's visibility for this request: element._is_visible(params, **context).
py::object option_visibility(py::handle element, py::handle params, const Context& context) {
  static const kit::InternedName is_visible("_is_visible"), visible("_visible");
  py::object method = is_visible.of(element);
  // If the method found is the registered one, its evaluation is done directly and the Python call
  // is saved. The arguments must stay the same as in the _is_visible method of OptionListElement,
  // or the two ways would give different answers. A subclass's own _is_visible is called as Python
  // code.
  if (is_own(method, Own::IsOptionVisible))
    return call_valid_visible_evaluation(kField.get(), visible.of(element), params, context);
  return call_with_context(method, {params}, context);
}

// The record of an option for this request: its label, value and visibility.
py::object option_record(py::handle element, py::handle params, const Context& context) {
  static const kit::InternedName label("_label"), value("_value"), label_key("label"), value_key("value"),
      visible_key("visible");
  py::object visible = option_visibility(element, params, context);
  // Label and value are read from the underscore attributes, so overriding the `label` or `value`
  // property in a subclass does not change the record; overriding _serialize does.
  return kit::dict_of({{&label_key, label.of(element)}, {&value_key, value.of(element)}, {&visible_key, visible}});
}

// The records of `options` once sanitized: label, value and visibility of
// each option for this request.
py::list option_records(py::handle self, py::handle options, py::handle params, const Context& context) {
  static const kit::InternedName sanitize("_sanitize_and_check_options"), ui_name("_ui_name"),
      serialize("_serialize");
  // Sanitizing runs for each request because a callback's list arrives raw, with plain numbers and
  // texts. Fixed options were already made into elements at construction and come through as they
  // are. An overridden sanitizer is called instead of the direct function.
  py::object sanitizer = sanitize.of(self);
  py::object elements = is_own(sanitizer, Own::SanitizeOptions) ? sanitize_options(options, ui_name.of(self))
                                                                 : sanitizer(options, ui_name.of(self));
  py::list records;
  for (py::handle element : elements) {
    py::object serializer = serialize.of(element);
    // The choice is made per element, as one list may mix plain elements with those of a subclass
    // that has its own _serialize. An override receives the params and the request's context and
    // its result is used as the record.
    records.append(is_own(serializer, Own::SerializeOption) ? option_record(element, params, context)
                                                           : call_with_context(serializer, {params}, context));
  }
  return records;
}

// The options of this request: one list of records, or inside a dynamic array
// one list per row when the callback gives one per row.
py::object handle_options_constraint(py::handle self, py::handle params, py::handle dynamic_array_name,
                                     const Context& context) {
  static const kit::InternedName dynamic_options("_dynamic_options"), fixed_options("_options");
  // Stays an empty list if the callback raises. The field is then evaluated with no options and
  // the failure is returned next to them.
  py::object options = py::list();
  py::object failure = py::none();
  py::object callback = dynamic_options.of(self);
  try {
    // _dynamic_options is None for fixed options, which selects the stored elements. Only this
    // step is inside the try: an error while sanitizing or serializing the result is not turned
    // into a failure and reaches the caller.
    options = kit::truthy(callback) ? call_callback(callback, params, context) : fixed_options.of(self);
  } catch (py::error_already_set& error) {
    // KeyboardInterrupt and SystemExit do not derive from Exception, so they pass through instead
    // of being reported as a failure of the field.
    if (!error.matches(PyExc_Exception)) throw;
    failure = callback_failure("options", error);
  }
  // Only the first entry decides. Inside a dynamic array, [["a", "b"], ["c"]] means one list per
  // row, while ["a", "b"] is one list shared by the rows. The truthiness test comes before the
  // index because an empty list has no entry 0; it also sends a failed callback down the shared
  // path.
  const bool per_row = !dynamic_array_name.is_none() && kit::truthy(options) &&
                       is_list(py::object(options[py::int_(0)]));
  if (!per_row) return py::make_tuple(option_records(self, options, params, context), failure);

  py::object rows = read_path(params, dynamic_array_name);
  // An array that holds no value yet has no rows.
  const std::size_t row_count = rows.is_none() ? 0 : length(rows);
  // Each row's options are sanitized on their own, so the same value may appear in several rows
  // without counting as a duplicate.
  py::list per_row_records;
  for (py::handle row_options : options) per_row_records.append(option_records(self, row_options, params, context));
  // The count is compared only for a callable, whose name the warning needs. With two rows in the
  // array and three lists from the callback, 3 differs from 2 and the first list's records serve
  // for each row. An array without a value counts as 0 rows, so it takes this way too.
  if (is_callable(callback) && per_row_records.size() != row_count) {
    kit::warn("Callback function '" + kit::str(callback.attr("__name__")) +
              "' used to set the options of a selection field within a dynamic array does not evaluate to the "
              "correct amount of rows. Options of first row will be set for each row.");
    // Index 0 exists because per_row requires a non-empty result. No earlier failure is lost by
    // the new one: a callback that raised leaves options empty and has already returned above. The
    // shape is now a single list of records, not one per row.
    return py::make_tuple(per_row_records[0], kit::dict({{"origin", py::str("options")}, {"message", py::none()}}));
  }
  return py::make_tuple(per_row_records, failure);
}

// The names pair by position with the values that evaluate_select_field passes to an overridden
// handler, so both lists must change together.
kit::KeywordNames kOptionsKeywords{"entity_id", "entity_name", "dynamic_array_name", "workspace_id"};

py::object evaluate_select_field(const kit::Args& args) {
  static const kit::InternedName handle_options("_handle_options_constraint"), options_key("options");
  FieldRequest request(args);
  // Looked up on the field itself so that a subclass may replace how its options are worked out;
  // the direct call is used only when the registered member is found.
  py::object handle = handle_options.of(request.self);
  const Context& context = request.context;
  // Both branches give a pair of options and failure, which request.take receives; an override of
  // _handle_options_constraint has to return the same pair.
  py::object options = request.take(
      is_own(handle, Own::HandleOptionsConstraint)
          ? handle_options_constraint(request.self, request.params, request.dynamic_array_name, context)
          : call_with_keywords(handle, {request.params}, kOptionsKeywords,
                               {context.entity_id, context.entity_name, request.dynamic_array_name,
                                context.workspace_id}));
  // Both are evaluated on every request, whatever the other gives.
  py::object visibility = request.visibility(request.self);
  kit::set_item(request.entry, options_key, options);
  // Comes after options and visibility have both been evaluated, so that the failures handed over
  // cover both.
  set_evaluated(request.entry, visibility, request.failures);
  return request.result();
}

py::object option_field_definition(const kit::Args& args) {
  static const kit::InternedName generate_entity_type("_generate_entity_type"), variant("_variant"),
      autoselect("_autoselect_single_option"), variant_key("variant"), autoselect_key("autoselect_single_option");
  auto [self, path] = args.take<2>();
  // The method is taken from the select field class and given self explicitly, like a super()
  // call. Looking it up on self would find this very function again and never end.
  py::object entry = generate_entity_type.of(kSelectField.get())(self, path);
  // _variant and _autoselect_single_option are set by OptionField's constructor after the base has
  // been initialized; a subclass that skips that constructor has neither.
  kit::set_item(entry, variant_key, variant.of(self));
  kit::set_item(entry, autoselect_key, autoselect.of(self));
  return entry;
}

py::object construct_option_element(const kit::Args& args) {
  auto [self, value, label, visible] = args.take<4>();
  if (value.equal(py::str("")))
    kit::raise(PyExc_ValueError, "Empty string is not allowed as value.");
  // Exact types are required, so True and members of a str-based enum are refused although they
  // are an int and a str by inheritance. The checks that raise come before the first attribute is
  // stored.
  if (!is_exactly(value, &PyLong_Type) && !is_exactly(value, &PyFloat_Type) && !is_exactly(value, &PyUnicode_Type))
    kit::raise(PyExc_TypeError,
               "You are using an OptionListElement value which is not one of types 'int' | 'float' | 'str'.");
  // A label of another type only gives a warning and is then stored unchanged, not converted to
  // text.
  if (!label.is_none() && !PyUnicode_Check(label.ptr()))
    kit::warn("You are using a an OptionListElement label ('" + kit::str(label) + "') which is not of type 'str'!");
  store(self, {{"_value", value}});
  // Without a label, the value 2.5 is shown as "2.5"; the stored value remains the number.
  py::setattr(self, "_label", label.is_none() ? py::str(value) : py::reinterpret_borrow<py::object>(label));
  store(self, {{"_visible", visible}});
  return py::object();
}

// An option equals a text only when both its value and its label are that
// text, and another option when value and label are equal; visibility is
// not compared.
py::object option_elements_equal(const kit::Args& args) {
  // Element "a" without a label equals the text "a", since its label is "a" as well; with the
  // label "A" it does not. Element 1 does not equal "1": the labels agree but the values do not.
  auto [self, other] = args.take<2>();
  bool text = is_exactly(other, &PyUnicode_Type);
  // Anything that is neither exactly a str nor exactly an OptionListElement gives False, so an
  // element never equals a bare number, even its own value, and an instance of a subclass as
  // `other` is unequal too.
  if (!text && Py_TYPE(other.ptr()) != reinterpret_cast<PyTypeObject*>(name("OptionListElement").ptr()))
    return py::bool_(false);
  auto equal = [](py::handle left, py::handle right) {
    return kit::steal(PyObject_RichCompare(left.ptr(), right.ptr(), Py_EQ));
  };
  py::object same_value = equal(self.attr("_value"), text ? other : py::handle(other.attr("_value")));
  // Works like Python's `and`: an unequal value is returned at once and the labels are compared
  // only when the values agree.
  if (!kit::truthy(same_value)) return same_value;
  return equal(self.attr("_label"), text ? other : py::handle(other.attr("_label")));
}

}  // namespace

// Field must already be in the module, and _SelectField has to be built first here because the
// three concrete classes fetch it from the module as their base.
void define_select_fields(const kit::Module& module) {
  py::object select_field =
      kit::ClassBuilder(module, "_SelectField")
      .base(module.module().attr("Field"))
      .abc()
      .doc(" Base-class for fields with distinct choices. ")
      .method("__init__",
              "(self, *, ui_name: str, name: Optional[str], prefix: Optional[str], suffix: Optional[str], "
              "options: " HADREL_OPTIONS_ANNOTATION ", "
              "default: Optional[Union[list[Union[float, str]], float, str]], flex: Optional[int], "
              "visible: VisibleType, multiple: bool = True, description: str = None)",
              construct_select_field,
              "multiple: whether several options can be selected.\n"
              "The other parameters are those of the option fields.")
      .abstract_property("_type", [](const kit::Args&) { return py::object(); },
                         "The type name of the field as the interface needs it.", "(self) -> str")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", select_definition)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", evaluate_select_field)
      .static_method("_sanitize_and_check_options",
                     "(options: list[Union[float, str, 'OptionListElement']], field_name: str = '') "
                     "-> list['OptionListElement']",
                     [](const kit::Args& args) { return sanitize_options(args[0], args[1]); },
                     "The options as OptionListElement objects. Of options with equal values only the first "
                     "remains; the others, and options that cannot be elements, are dropped with a warning. "
                     "Options that mix numbers and texts give a warning.")
      .method("_handle_options_constraint",
              "(self, params: Munch, dynamic_array_name: str = None, *, entity_id: int, entity_name: str, "
              "workspace_id: int) -> tuple[Union[list[dict], list[list[dict]]], Optional[dict]]",
              [](const kit::Args& args) {
                // The context starts at position 3, behind self, params and dynamic_array_name; a
                // parameter added before entity_id would shift it.
                return handle_options_constraint(args[0], args[1], args[2], context_at(args, 3));
              })
      .build();
  // Registers the two members that option_records and evaluate_select_field test with is_own
  // before taking their direct path. The names must match those of the methods built above.
  register_own_member(select_field, "_sanitize_and_check_options", Own::SanitizeOptions);
  register_own_member(select_field, "_handle_options_constraint", Own::HandleOptionsConstraint);

  // Adds a display variant and automatic selection to the base, which is why it needs its own
  // _generate_entity_type to put both into the definition.
  kit::ClassBuilder(module, "OptionField")
      .base(module.module().attr("_SelectField"))
      .doc("Presents a list of options from which the user selects one, as a dropdown list or as radio "
           "buttons. For a selection of several options use MultiSelectField; to store a value that differs "
           "from the label shown, give the options as OptionListElement objects.\n\n"
           "With autoselect_single_option the only option is selected automatically whenever exactly one is "
           "offered, for fixed and for dynamic options. With dynamic options that can shrink to one, the "
           "selected option may then change without the user being aware of it.")
      .attr("_type", py::str("select"))
      .method("__init__",
              "(self, ui_name: str, options: " HADREL_OPTIONS_ANNOTATION ", name: str = None, prefix: str = None, "
              "suffix: str = None, default: Union[float, str] = None, visible: VisibleType = True, "
              "flex: int = None, *, description: str = None, variant: str = 'standard', "
              "autoselect_single_option: bool = False)",
              [](const kit::Args& args) {
                auto [self, ui_name, options, field_name, prefix, suffix, default_, visible, flex, description,
                      variant, autoselect_single_option] = args.take<12>();
                // The base is initialized before the variant is checked, so a wrong kind of
                // options is reported ahead of an unknown variant.
                init_select_field(self, {ui_name, options, field_name, prefix, suffix, default_, visible, flex,
                                         description},
                                  false);
                bool known = false;
                // The assignment inside the condition keeps the last comparison: "radio" fails
                // against "standard", matches next and leaves the loop with known true; a text
                // that matches none leaves it false after the third try.
                for (const char* allowed : {"standard", "radio", "radio-inline"})
                  if ((known = equals(variant, py::str(allowed)))) break;
                if (!known)
                  kit::raise(PyExc_ValueError, "OptionField '" + kit::str(variant) + "' is not a valid variant.");
                store(self, {{"_variant", variant}, {"_autoselect_single_option", autoselect_single_option}});
                return py::object();
              },
              (std::string(kSelectParametersDoc) +
               "\nvariant: 'standard' (dropdown list), 'radio' (radio buttons one below the other) or "
               "'radio-inline' (radio buttons side by side); the radio variants are ignored in a Table.\n"
               "autoselect_single_option: True to select the only option automatically whenever exactly one "
               "is offered.")
                  .c_str())
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", option_field_definition)
      .build();

  // Has the same _type as OptionField; in the entry, `multiple` tells the two apart. The built
  // class is kept in a variable because the alias below needs it.
  py::object multi_select =
      kit::ClassBuilder(module, "MultiSelectField")
          .base(module.module().attr("_SelectField"))
          .doc("Presents a dropdown list in which several options can be selected; a single option is not "
               "selected automatically. Options given as OptionListElement objects store their values, not "
               "their labels. Its parameter holds the list of selected values.")
          .attr("_type", py::str("select"))
          .method("__init__",
                  "(self, ui_name: str, options: " HADREL_OPTIONS_ANNOTATION ", name: str = None, "
                  "prefix: str = None, suffix: str = None, default: list[Union[float, str]] = None, "
                  "visible: VisibleType = True, flex: int = None, *, description: str = None)",
                  [](const kit::Args& args) {
                    auto [self, ui_name, options, field_name, prefix, suffix, default_, visible, flex,
                          description] = args.take<10>();
                    // No selection is an empty list of values.
                    py::object defaults = kit::truthy(default_) ? py::reinterpret_borrow<py::object>(default_)
                                                                : py::object(py::list());
                    // `defaults` must be a named object in this scope: the arguments hold only a
                    // borrowed handle to it, and a newly made empty list has no other owner until
                    // the base has taken it.
                    init_select_field(self, {ui_name, options, field_name, prefix, suffix, defaults, visible, flex,
                                             description},
                                      true);
                    return py::object();
                  },
                  kSelectParametersDoc)
          .build();
  add_alias(module, "MultipleSelectField", multi_select);

  // Differs from OptionField in its _type and in having no variant or automatic selection, so the
  // base's _generate_entity_type serves it unchanged.
  kit::ClassBuilder(module, "AutocompleteField")
      .base(module.module().attr("_SelectField"))
      .doc("Works as OptionField, except that the user can type to search for an option and that a single "
           "option is not preselected. Options given as OptionListElement objects store their values, not "
           "their labels.")
      .attr("_type", py::str("autocomplete"))
      .method("__init__",
              "(self, ui_name: str, options: " HADREL_OPTIONS_ANNOTATION ", name: str = None, prefix: str = None, "
              "suffix: str = None, default: Union[float, str] = None, visible: VisibleType = True, "
              "flex: int = None, *, description: str = None)",
              [](const kit::Args& args) {
                auto [self, ui_name, options, field_name, prefix, suffix, default_, visible, flex, description] =
                    args.take<10>();
                init_select_field(self, {ui_name, options, field_name, prefix, suffix, default_, visible, flex,
                                         description},
                                  false);
                return py::object();
              },
              kSelectParametersDoc)
      .build();
}

void define_option_list_element(const kit::Module& module) {
  py::object element =
      kit::ClassBuilder(module, "OptionListElement")
      .doc("One option of an option field: the value stored in the params when it is chosen, the label shown "
           "to the user (the value as text when no label is given) and its visibility.")
      .method("__init__",
              "(self, value: Union[float, str], label: str = None, "
              "visible: Union[bool, 'BoolOperator', 'Lookup', 'FunctionLookup'] = True)",
              construct_option_element,
              "value: the identifier stored in the params when this option is chosen.\n"
              "label: the text shown to the user; without a label the value is shown, as text.\n"
              "visible: whether the option is offered; mostly given as a constraint.")
      .property("label", [](const kit::Args& args) { return py::object(args[0].attr("_label")); }, nullptr,
                "The label shown to the user.", "(self) -> str")
      .property("value", [](const kit::Args& args) { return py::object(args[0].attr("_value")); }, nullptr,
                "The value stored in the params.", "(self) -> Union[float, str]")
      .method("_is_visible",
              "(self, params: Union[dict, Munch], *, entity_id: int = 1, entity_name: str = 'entity', "
              "workspace_id: int = 1) -> bool",
              [](const kit::Args& args) {
                static const kit::InternedName visible("_visible");
                auto [self, params] = args.take<2>();
                // The same evaluation as the direct path in option_visibility, which skips this
                // method when it is not overridden; a change to one has to be made in the other.
                // The context begins at position 2, behind self and params.
                return call_valid_visible_evaluation(kField.get(), visible.of(self), params, context_at(args, 2));
              },
              "Whether the option is offered for these params. A visibility callback receives the request's "
              "entity and workspace; without them it sees entity 1 named 'entity' in workspace 1.")
      .method("_serialize",
              "(self, params: Union[dict, Munch], *, entity_id: int = 1, entity_name: str = 'entity', "
              "workspace_id: int = 1) -> dict",
              [](const kit::Args& args) { return option_record(args[0], args[1], context_at(args, 2)); })
      .method("__eq__", "(self, other: object) -> bool", option_elements_equal)
      .build();
  // Lets option_visibility and option_records recognize these methods and call their C++ functions
  // directly; for a subclass that overrides one, the override is called.
  register_own_member(element, "_is_visible", Own::IsOptionVisible);
  register_own_member(element, "_serialize", Own::SerializeOption);
}

}  // namespace hadrel::parametrization

#undef HADREL_OPTIONS_ANNOTATION
