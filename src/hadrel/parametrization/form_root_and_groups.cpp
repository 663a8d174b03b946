// The form root, from which an app derives its form class, and the layout
// groups (pages, steps, tabs and sections) that arrange the form's elements.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

// Registers the form root and the layout groups as Python classes. `Page`, `Tab` and `Section`
// derive from `_Group`, and `Step` derives from `Page`. A group's constructor first passes the
// shared arguments to its base and then keeps those that the base does not know, as attributes
// with a leading underscore. The constructors written out here look their base up by name when
// they run, while the class builders need it at registration.
#define HADREL_GROUP_VISIBILITY "Union[bool, BoolOperator, Lookup, FunctionLookup, Callable]"

// Body of the abstract members of `_Group`: a call that reaches it raises NotImplementedError
// without a message. kit::raise does not come back, so no return follows.
py::object not_implemented(const kit::Args&) { kit::raise(PyExc_NotImplementedError); }

}  // namespace

// Each `.base(...)` reads the class from the module at once, so the order of the blocks matters:
// `_Group` before `Page`, `Tab` and `Section`, and `Page` before `Step`. `_OrderedClass` and
// `_AttrGroup` are not built here and must be on the module before this call.
void define_form_root_and_groups(const kit::Module& module) {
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
          .method("__init__", "(self, *, width: int = None)",
                  [](const kit::Args& args) {
                    auto [self, width] = args.take<2>();
                    // The width is handed on as given, including the None that stands for the
                    // editor's default.
                    store(self, {{"_width", width}});
                    return py::object();
                  },
                  "width: width of the input side as a percentage of the editor, an integer from 20 to 80; None "
                  "leaves the editor's default of 40. A page's or step's own width takes precedence.")
          .build();
  // Binds a second name to the class just built; it needs the finished object, which is why the
  // builder's result is kept in a variable.
  add_alias(module, "HadrelParametrization", form_root);

  // Holds what the groups have in common. `_type` is abstract here, and each concrete group below
  // replaces it with a plain string attribute of the class, which can be read without an instance.
  kit::ClassBuilder(module, "_Group")
      .base(module.module().attr("_AttrGroup"))
      .doc("Base class of the layout groups: a title, a description and a visibility, and the form elements "
           "assigned to the group as attributes, in assignment order.")
      .method("__init__",
              "(self, title: str, description: str = None, visible: " HADREL_GROUP_VISIBILITY " = True)",
              [](const kit::Args& args) {
                auto [self, title, description, visible] = args.take<4>();
                // The base constructor runs before the group's own attributes are stored, as
                // super().__init__() would in Python. The class is looked up on each call, so the
                // lambda captures nothing.
                name("_AttrGroup").attr("__init__")(self);
                store(self, {{"_title", title}, {"_description", description}, {"_visible", visible}});
                return py::object();
              },
              "title: title shown in the interface.\n"
              "description: tooltip shown on hover, at most 200 characters.\n"
              "visible: visibility of the group; a constraint or callback when it depends on other input fields.")
      .abstract_property("_type", not_implemented, nullptr, "(self) -> str")
      .abstract_method("_validate", "(self, name: str, *, view_methods: OrderedDict) -> None", not_implemented)
      .build();

  // Adds two things to `_Group`: the views shown beside the fields and a width of its own.
  kit::ClassBuilder(module, "Page")
      .base(module.module().attr("_Group"))
      .doc("A page groups input fields with the result views of the app's controller shown beside it: none, "
           "one or several. Each page can set its own width.")
      .attr("_type", py::str("page"))
      .method("__init__",
              "(self, title: str, *, views: Union[str, Sequence[str]] = None, description: str = None, "
              "visible: " HADREL_GROUP_VISIBILITY " = True, width: int = None)",
              [](const kit::Args& args) {
                // The names take the arguments in the order of the signature string, self first,
                // and keyword-only parameters count as well: six here. A parameter added to the
                // signature needs a name at the same position and a higher count.
                auto [self, title, views, description, visible, width] = args.take<6>();
                // Passed by position, which `_Group` allows because its signature has no `*`. The
                // order must stay title, description, visible.
                name("_Group").attr("__init__")(self, title, description, visible);
                // `views` is kept in the form it was given, a single name or a sequence, so a
                // reader of `_views` has to handle both, and None too.
                store(self, {{"_width", width}, {"_views", views}});
                return py::object();
              },
              "title: title shown in the interface.\n"
              "views: name of the view method shown on this page, or a sequence of such names.\n"
              "description: tooltip shown on hover, at most 200 characters.\n"
              "visible: visibility of the page; a constraint or callback when it depends on other input fields.\n"
              "width: width of the input side of this page as a percentage of the editor, an integer from 20 "
              "to 80; takes precedence over the form's width.")
      .build();

  // Being a subclass of `Page`, a step also passes an isinstance test for pages; `_type` is what
  // tells the two apart, "step" against "page".
  kit::ClassBuilder(module, "Step")
      .base(module.module().attr("Page"))
      .doc("A page within a fixed order of steps, browsed with a previous and a next button. A disabled step is "
           "skipped; a callback can run when the user moves on to the next step, for instance to check the "
           "step's input and raise UserError to stop the user.")
      .attr("_type", py::str("step"))
      .method("__init__",
              "(self, title: str, *, views: Union[str, Sequence[str]] = None, description: str = None, "
              "enabled: " HADREL_GROUP_VISIBILITY " = True, previous_label: str = None, next_label: str = None, "
              "on_next: Callable = None, width: int = None)",
              [](const kit::Args& args) {
                auto [self, title, views, description, enabled, previous_label, next_label, on_next, width] =
                    args.take<9>();
                // `Page` takes everything after the title by keyword only, so these values cannot
                // be passed by position. `visible` is left out on purpose of the signature: a step
                // has no such parameter, `Page` falls back to True, and the step's condition is
                // kept in `_enabled` alone.
                py::dict keywords;
                keywords["views"] = views;
                keywords["description"] = description;
                keywords["width"] = width;
                name("Page").attr("__init__")(self, title, **keywords);
                // What `Page` has no parameter for is stored here. Title, description, views and
                // width have already been stored further up, by the constructors of `_Group` and
                // `Page`.
                store(self, {{"_previous_label", previous_label},
                             {"_next_label", next_label},
                             {"_on_next", on_next},
                             {"_enabled", enabled}});
                return py::object();
              },
              "title: title shown in the interface.\n"
              "views: name of the view method shown in this step, or a sequence of such names.\n"
              "description: tooltip shown on hover, at most 200 characters.\n"
              "enabled: whether the step is enabled; a constraint or callback when it depends on other input "
              "fields. A disabled step is skipped.\n"
              "previous_label: text of the previous button, at most 30 characters; ignored for the first step.\n"
              "next_label: text of the next button, at most 30 characters; ignored for the last step.\n"
              "on_next: callback run when the user moves to the next step.\n"
              "width: width of the input side of this step as a percentage of the editor, an integer from 20 "
              "to 80; takes precedence over the form's width.")
      .build();

  // Needs no constructor code of its own: all three arguments are marked for the base, whose
  // signature has the same three names. The tab differs from the other groups only in its `_type`.
  kit::ClassBuilder(module, "Tab")
      .base(module.module().attr("_Group"))
      .doc("A tab of the form.")
      .attr("_type", py::str("tab"))
      .method("__init__",
              "(self, title: str, *, description: str = None, visible: " HADREL_GROUP_VISIBILITY " = True)",
              handing_over("_Group", {{"title", Handover::ToBase},
                                      {"description", Handover::ToBase},
                                      {"visible", Handover::ToBase}}),
              "title: title shown in the interface.\n"
              "description: tooltip shown on hover, at most 200 characters.\n"
              "visible: visibility of the tab; a constraint or callback when it depends on other input fields.")
      .build();

  // `initially_expanded` is marked Keep because the constructor of `_Group` has no such parameter
  // and would refuse it. None is a third state beside True and False, so code that reads it must
  // not treat None as False.
  kit::ClassBuilder(module, "Section")
      .base(module.module().attr("_Group"))
      .doc("A collapsible section of the form.")
      .attr("_type", py::str("section"))
      .method("__init__",
              "(self, title: str, *, description: str = None, initially_expanded: Optional[bool] = None, "
              "visible: " HADREL_GROUP_VISIBILITY " = True)",
              handing_over("_Group", {{"title", Handover::ToBase},
                                      {"description", Handover::ToBase},
                                      {"initially_expanded", Handover::Keep},
                                      {"visible", Handover::ToBase}}),
              "title: title shown in the interface.\n"
              "description: tooltip shown on hover, at most 200 characters.\n"
              "initially_expanded: whether the section is expanded when the editor is entered; None: the section "
              "sets no expansion of its own.\n"
              "visible: visibility of the section; a constraint or callback when it depends on other input "
              "fields.")
      .build();
}

}  // namespace hadrel::parametrization
