// Page: the top layout level of a form. It names the controller's views shown
// beside it and may set the width of the form side while it is open.
#include <memory>

#include "hadrel/parametrization/array_members.hpp"
#include "hadrel/parametrization/attr_group.hpp"
#include "hadrel/parametrization/field_kind.hpp"
#include "hadrel/parametrization/form_elements.hpp"

namespace hadrel::parametrization {
namespace {

// Supplies the behaviour of a Python class whose methods are the functions below. Construction
// passes the title, description and visibility to `_Group`, checks the width and view names, and
// stores those two as `_width` and `_views`. Validation compares `_views` with the controller's
// methods, and the definition step adds both settings to the entry built by the base class. Both
// steps read what construction stored, so `__init__` must have run first.
const kit::ModuleName kGroup(kModuleName, "_Group");

// Names without an underscore are keys of the generated entry; those with one are attributes of
// the page object.
const kit::InternedName kViewsKey("views"), kWidthKey("width"), kViews("_views"), kWidth("_width");

// The view names as a new list: one text, or the items of any iterable.
py::list view_names(py::handle views) {
  if (views.is_none()) return py::list();
  // Tested before iteration because a str is itself iterable: "plot" must give ["plot"], not ["p",
  // "l", "o", "t"].
  if (PyUnicode_CheckExact(views.ptr())) {
    py::list single;
    single.append(views);
    return single;
  }
  PyObject* iterator = PyObject_GetIter(views.ptr());
  if (!iterator) {
    // Only a TypeError is reworded as a wrong `views` type; any other error from the value's own
    // `__iter__` reaches the caller unchanged.
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
    PyErr_Clear();
    kit::raise(PyExc_TypeError, "Page/Step input 'views' should be of type 'str' or 'Sequence[str]', got " +
                                    kit::str(py::type::of(views)));
  }
  // Reads on from the iterator already obtained, so a generator is consumed just once.
  return kit::steal(PySequence_List(kit::steal(iterator).ptr()));
}

py::object page_init(const kit::Args& args) {
  auto [self, title, views, description, visible, width] = args.take<6>();
  // The group takes description and visible right after the title, an order that differs from this
  // function's own arguments.
  kGroup.get().attr("__init__")(self, title, description, visible);
  if (!width.is_none()) {
    // The exact type test also refuses True and False, since bool is a subclass of int.
    if (!PyLong_CheckExact(width.ptr()))
      kit::raise(PyExc_TypeError, "Page/Step input argument 'width' should be of type 'int'.");
    if (!is_width_in_range(width))
      kit::raise(PyExc_ValueError, "Page/Step input argument 'width' should be between 20 and 80.");
  }
  // Runs before the store, so a bad `views` value leaves neither setting written.
  py::list names = view_names(views);
  store(self, {{"_width", width}, {"_views", names}});
  return py::object();
}

// The views must exist in the controller, and pages do not nest.
py::object validate(const kit::Args& args) {
  auto [self, path, view_methods] = args.take<3>();
  std::string kind = kit::str(py::type::of(self).attr("__name__"));
  for (py::handle view : setting(self, kViews)) {
    // Gives 1 when found, 0 when absent and -1 when the lookup itself raised, as with an
    // unhashable name in a dict.
    int found = PySequence_Contains(view_methods.ptr(), view.ptr());
    if (found < 0) throw py::error_already_set();
    if (found == 0)
      kit::raise(PyExc_ValueError, "View method " + kit::repr(view) + " is defined in " + kind + " " +
                                       kit::repr(path) + ", but could not be found in controller.");
  }
  for (const Member& member : public_members(self))
    if (is_instance(member.field, kPage))
      kit::raise(PyExc_TypeError, "Not allowed to add a Page/Step as attribute of " + kind + " ('" +
                                      kit::str(member_path(path, member.key)) + "')");
  return py::object();
}

}  // namespace

// `page` is an empty cell that the definition lambda captures and that is filled once the class is
// built. The lambda needs this class for `super`: with the type of `self`, a subclass would find
// the same method again and recurse without end. `_Group` is read from the module here, so it must
// already be defined.
void define_page(const kit::Module& module) {
  auto page = std::make_shared<py::object>();
  *page =
      kit::ClassBuilder(module, "Page")
          .base(module.module().attr("_Group"))
          .doc("A page groups input fields with the result views of the app's controller shown beside it: none, "
               "one or several. Each page can set its own width.")
          .attr("_type", py::str("page"))
          .method("__init__",
                  "(self, title: str, *, views: Union[str, Sequence[str]] = None, description: str = None, "
                  "visible: " HADREL_GROUP_VISIBILITY " = True, width: int = None)",
                  page_init,
                  "title: title shown in the interface.\n"
                  "views: name of the view method shown on this page, or a sequence of such names.\n"
                  "description: tooltip shown on hover, at most 200 characters.\n"
                  "visible: visibility of the page; a constraint or callback when it depends on other input "
                  "fields.\n"
                  "width: width of the input side of this page as a percentage of the editor, an integer from 20 "
                  "to 80; takes precedence over the form's width.")
          .method("_validate", "(self, name: str, *, view_methods: OrderedDict) -> None", validate)
          .method("_generate_entity_type", HADREL_ELEMENT_DEFINITION,
                  [page](const kit::Args& args) {
                    auto [self, path, view_methods, settings] = args.take<4>();
                    py::object entry = element_definition(kit::super(*page, self), path, view_methods, settings);
                    // A copy: the entry leaves the form, the page's own list stays with the page.
                    kit::set_item(entry, kViewsKey, kit::steal(PySequence_List(setting(self, kViews).ptr())));
                    // Set without a test for None, so the entry has the key even when no width was
                    // given.
                    kit::set_item(entry, kWidthKey, setting(self, kWidth));
                    return entry;
                  })
          .build();
}

}  // namespace hadrel::parametrization
