// The option fields, whose value is chosen among distinct options, and the
// option element that separates an option's stored value from its label.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

#define HADREL_OPTIONS_ANNOTATION "Union[list[Union[float, str, 'OptionListElement']], Callable]"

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

bool is_exactly(py::handle value, PyTypeObject* type) { return Py_TYPE(value.ptr()) == type; }

// Numbers of either kind count as one kind of option value.
py::object kind_of(py::handle value) {
  if (PyLong_Check(value.ptr()) || PyFloat_Check(value.ptr()))
    return py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&PyFloat_Type));
  return py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(Py_TYPE(value.ptr())));
}

// The options as option elements, in order, without values of the wrong kind
// and without repeated values.
py::object sanitize_options(const kit::Args& args) {
  auto [options, field_name] = args.take<2>();
  py::object element_class = name("OptionListElement");
  py::list kept;
  py::set seen;
  py::set kinds;
  for (py::handle item : options) {
    py::object element = py::reinterpret_borrow<py::object>(item);
    if (!py::isinstance(item, element_class)) {
      try {
        element = element_class(item);
      } catch (py::error_already_set& error) {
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
    kinds.add(kind_of(value));
    seen.add(value);
    kept.append(element);
  }
  if (py::len(kinds) > 1)
    kit::warn("Mixed types are used in selection field " + kit::str(field_name) + ": " + kit::str(kinds));
  return std::move(kept);
}

// Fixed options become option elements now; a callable computes them per request.
py::object construct_select_field(const kit::Args& args) {
  auto [self, ui_name, field_name, prefix, suffix, options, default_, flex, visible, multiple, description] =
      args.take<11>();
  py::dict keywords;
  keywords["ui_name"] = ui_name;
  keywords["name"] = field_name;
  keywords["prefix"] = prefix;
  keywords["suffix"] = suffix;
  keywords["default"] = default_;
  keywords["flex"] = flex;
  keywords["visible"] = visible;
  keywords["description"] = description;
  name("Field").attr("__init__")(self, **keywords);
  store(self, {{"_multiple", multiple}});
  py::setattr(self, "_options", py::list());
  if (PyList_Check(options.ptr())) {
    py::setattr(self, "_dynamic_options", py::none());
    py::setattr(self, "_options", self.attr("_sanitize_and_check_options")(options, ui_name));
  } else if (PyCallable_Check(options.ptr())) {
    if (kit::str(name("signature")(options)).find("**kwargs") == std::string::npos)
      kit::raise(PyExc_TypeError, "Signature of callback function '" + kit::str(options.attr("__name__")) +
                                      "' in field '" + kit::str(ui_name) +
                                      "' should be of format func(..., **kwargs)");
    py::setattr(self, "_dynamic_options", options);
  } else {
    kit::raise(PyExc_TypeError, "Use explicit option list or function");
  }
  return py::object();
}

// The parameters that the option fields share, all for the select field base, then their own.
std::vector<Parameter> select_parameters(std::initializer_list<Parameter> own) {
  std::vector<Parameter> parameters =
      all_to_base({"ui_name", "options", "name", "prefix", "suffix", "default", "visible", "flex", "description"});
  parameters.insert(parameters.end(), own);
  return parameters;
}

py::object construct_option_element(const kit::Args& args) {
  auto [self, value, label, visible] = args.take<4>();
  if (value.equal(py::str("")))
    kit::raise(PyExc_ValueError, "Empty string is not allowed as value.");
  if (!is_exactly(value, &PyLong_Type) && !is_exactly(value, &PyFloat_Type) && !is_exactly(value, &PyUnicode_Type))
    kit::raise(PyExc_TypeError,
               "You are using an OptionListElement value which is not one of types 'int' | 'float' | 'str'.");
  if (!label.is_none() && !PyUnicode_Check(label.ptr()))
    kit::warn("You are using a an OptionListElement label ('" + kit::str(label) + "') which is not of type 'str'!");
  store(self, {{"_value", value}});
  py::setattr(self, "_label", label.is_none() ? py::str(value) : py::reinterpret_borrow<py::object>(label));
  store(self, {{"_visible", visible}});
  return py::object();
}

// An option equals a text only when both its value and its label are that
// text, and another option when value and label are equal; visibility is
// not compared.
py::object option_elements_equal(const kit::Args& args) {
  auto [self, other] = args.take<2>();
  bool text = is_exactly(other, &PyUnicode_Type);
  if (!text && Py_TYPE(other.ptr()) != reinterpret_cast<PyTypeObject*>(name("OptionListElement").ptr()))
    return py::bool_(false);
  auto equal = [](py::handle left, py::handle right) {
    PyObject* result = PyObject_RichCompare(left.ptr(), right.ptr(), Py_EQ);
    if (!result) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(result);
  };
  py::object same_value = equal(self.attr("_value"), text ? other : py::handle(other.attr("_value")));
  if (!kit::truthy(same_value)) return same_value;
  return equal(self.attr("_label"), text ? other : py::handle(other.attr("_label")));
}

}  // namespace

void define_select_fields(const kit::Module& module) {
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
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", shared_definition_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .static_method("_sanitize_and_check_options",
                     "(options: list[Union[float, str, 'OptionListElement']], field_name: str = '') "
                     "-> list['OptionListElement']",
                     sanitize_options,
                     "The options as OptionListElement objects. Of options with equal values only the first "
                     "remains; the others, and options that cannot be elements, are dropped with a warning. "
                     "Options that mix numbers and texts give a warning.")
      .build();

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
              handing_over("_SelectField",
                           select_parameters({{"variant", Handover::Keep}, {"autoselect_single_option", Handover::Keep}}),
                           {{"multiple", py::bool_(false)}}),
              (std::string(kSelectParametersDoc) +
               "\nvariant: 'standard' (dropdown list), 'radio' (radio buttons one below the other) or "
               "'radio-inline' (radio buttons side by side); the radio variants are ignored in a Table.\n"
               "autoselect_single_option: True to select the only option automatically whenever exactly one "
               "is offered.")
                  .c_str())
      .build();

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
                  handing_over("_SelectField", select_parameters({}), {{"multiple", py::bool_(true)}}),
                  kSelectParametersDoc)
          .build();
  add_alias(module, "MultipleSelectField", multi_select);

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
              handing_over("_SelectField", select_parameters({}), {{"multiple", py::bool_(false)}}),
              kSelectParametersDoc)
      .build();
}

void define_option_list_element(const kit::Module& module) {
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
      .method("_is_visible", "(self, params: Union[dict, Munch]) -> bool",
              [](const kit::Args& args) {
                auto [self, params] = args.take<2>();
                // An option is evaluated outside any request: its callbacks see a fixed context.
                return name("Field").attr("_get_valid_visible_evaluation")(
                    self.attr("_visible"), params, py::arg("entity_id") = 1, py::arg("entity_name") = "entity",
                    py::arg("workspace_id") = 1);
              })
      .method("_serialize", "(self, params: Union[dict, Munch]) -> dict",
              [](const kit::Args& args) {
                auto [self, params] = args.take<2>();
                return kit::dict({{"label", self.attr("_label")},
                                  {"value", self.attr("_value")},
                                  {"visible", self.attr("_is_visible")(params)}});
              })
      .method("__eq__", "(self, other: object) -> bool", option_elements_equal)
      .build();
}

}  // namespace hadrel::parametrization
