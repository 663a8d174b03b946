// Parametrization: the root of an app's form. It walks the public attributes of
// the app's form class in definition order, lets each element describe or
// evaluate itself, and checks the finished definition.
#include <vector>

#include "hadrel/parametrization/form_elements.hpp"

namespace hadrel::parametrization {
namespace {

// Turns a form class into its definition and into its evaluated values. Both passes walk the same
// names, taken from the class's `__fields__`, and fetch each element from the form instance, so
// their results follow one order. The definition pass collects one entry per element and then
// checks the finished list; the evaluation pass splits each element's result into its evaluated
// part and its callback exceptions.
const kit::InternedName kFields("__fields__");

// The public names of the form class, in definition order: a name that begins
// with "_" holds an app's helper value, never a form element.
std::vector<py::object> element_names(py::handle form) {
  std::vector<py::object> names;
  for (py::handle name : kFields.of(py::type::of(form))) {
    // The length is tested before the first character is read, since an empty name has none. A
    // name that is empty or not a str is kept.
    if (PyUnicode_Check(name.ptr()) && PyUnicode_GET_LENGTH(name.ptr()) > 0 &&
        PyUnicode_READ_CHAR(name.ptr(), 0) == '_')
      continue;
    // The vector owns a reference to each name, so the names stay valid while the callers run the
    // elements' Python code.
    names.push_back(py::reinterpret_borrow<py::object>(name));
  }
  return names;
}

py::object form_root_init(const kit::Args& args) {
  auto [self, width] = args.take<2>();
  if (!width.is_none()) {
    // The exact check refuses bool, a subclass of int, so True gives a TypeError and not a width
    // of 1. It also meets the precondition of is_width_in_range, which accepts both 20 and 80.
    if (!PyLong_CheckExact(width.ptr()))
      kit::raise(PyExc_TypeError, "Parametrization input argument 'width' should be of type 'int'.");
    if (!is_width_in_range(width))
      kit::raise(PyExc_ValueError, "Parametrization input argument 'width' should be between 20 and 80.");
  }
  // Set after the checks, so a refused width leaves no `_width` behind. None is stored as it is.
  py::setattr(self, "_width", width);
  return py::object();
}

py::object form_root_generate_entity_type(const kit::Args& args) {
  auto [self, view_methods, settings] = args.take<3>();
  py::list entries;
  for (const py::object& name : element_names(self))
    entries.append(element_definition(self.attr(name), name, view_methods, settings));
  // Both checks see the whole form, the names first.
  self.attr("_validate_field_name")(entries);
  // Called through `self`, so a static method redefined in a derived form class takes effect. An
  // error from either check ends the call before the list is returned.
  self.attr("_validate_field_types")(entries);
  return std::move(entries);
}

// {"source": "parametrization", **entry}
py::dict tagged(py::handle entry) {
  static const kit::InternedName source("source"), parametrization("parametrization");
  // The source goes in first, so an entry with a "source" key of its own overwrites it. The entry
  // itself is not changed.
  py::dict copy = kit::dict_of({{&source, parametrization.text()}});
  if (PyDict_Update(copy.ptr(), entry.ptr()) != 0) {
    // PyDict_Update reports an argument without `keys` as an AttributeError; it becomes the
    // TypeError that `**` raises in Python. Other errors pass through.
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
    PyErr_Clear();
    kit::raise(PyExc_TypeError, std::string("'") + Py_TYPE(entry.ptr())->tp_name + "' object is not a mapping");
  }
  return copy;
}

py::object form_root_generate(const kit::Args& args) {
  static const kit::InternedName parametrization("parametrization"), callback_exceptions("callback_exceptions");
  auto [self, params] = args.take<2>();
  // By the signature registered for `_generate`, these are entity_id, entity_name and
  // workspace_id.
  const Context context{args[2], args[3], args[4]};
  py::list evaluated, exceptions;
  for (const py::object& name : element_names(self)) {
    py::object result = element_evaluation(self.attr(name), name, params, context);
    evaluated.append(item_of(result, parametrization));
    // The exceptions of all elements go into one flat list: an element with two adds two entries,
    // an element with none adds nothing.
    for (py::handle entry : item_of(result, callback_exceptions)) exceptions.append(tagged(entry));
  }
  return py::make_tuple(evaluated, exceptions);
}

}  // namespace

void define_form_root(const kit::Module& module) {
  py::object form_root =
      kit::ClassBuilder(module, "Parametrization")
          .metaclass(module.module().attr("_OrderedClass"))
          .doc("The root of an app's input form. An app derives its form class from it; every class attribute "
               "whose name does not begin with an underscore is one element of the form (a tab, section, page, "
               "step, field, button or other element), in the order of definition. Values that the declarations "
               "need but that are no form elements belong outside the class or under names that begin with an "
               "underscore. Layouts nest at most three levels (tab, section, field).\n\n"
               "The editor shows the form on its input side, by default 40 percent of its width; a field's flex "
               "is a share of that side.")
          .method("__init__", "(self, *, width: int = None)", form_root_init,
                  "width: width of the input side as a percentage of the editor, an integer from 20 to 80; None "
                  "leaves the editor's default of 40. A page's or step's own width takes precedence.")
          .static_method("_validate_field_name", "(parametrization: list) -> None",
                         [](const kit::Args& args) {
                           validate_field_names(args[0]);
                           return py::object();
                         })
          .static_method("_validate_field_types", "(parametrization: list) -> None",
                         [](const kit::Args& args) {
                           validate_field_types(args[0]);
                           return py::object();
                         })
          .method("_generate_entity_type",
                  "(self, *, view_methods: Optional[OrderedDict] = None, "
                  "settings: Optional[_EntityTypeSettings] = None) -> list",
                  form_root_generate_entity_type)
          .method("_generate",
                  "(self, params: Munch, entity_id: int, entity_name: str, workspace_id: int) -> tuple[list, list]",
                  form_root_generate)
          .build();
  // The same class object under a second name, not a subclass, so isinstance gives the same answer
  // for both.
  add_alias(module, "HadrelParametrization", form_root);
}

}  // namespace hadrel::parametrization
