// _Field, the root of fields and buttons, and Field, the base of every input
// and display field with the protocol through which containers drive it.
#include <string>
#include <utility>

#include "hadrel/parametrization/field_evaluation.hpp"
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

// The evaluation that most field kinds use as their _generate: the kind's own
// definition entry with the visibility for this request and its failures.
py::object default_generate(const kit::Args& args) {
  // Constructing the request already calls the kind's own `_generate_entity_type`, so the entry
  // exists before visibility is evaluated.
  FieldRequest request(args);
  // `visibility` may add a failure while these arguments are still being evaluated, in an order
  // C++ leaves open. That does no harm, because `failures` is passed as a reference to the one
  // list, which grows in place.
  set_evaluated(request.entry, request.visibility(request.self), request.failures);
  // Has to come last, as the summaries are made from the failures collected so far.
  return request.result();
}

}  // namespace

// Must run before `define_field`, which fetches `_Field` from the module as its base. The
// constructor stores its values unchecked; the checks on description and visibility are made in
// `Field`.
void define_field_root(const kit::Module& module) {
  kit::ClassBuilder(module, "_Field")
      .abc()
      .doc("Abstract base class of a field or a button.")
      .method("__init__",
              "(self, ui_name: str, visible: VisibleType, flex: Optional[int], description: Optional[str])",
              [](const kit::Args& args) {
                // `Field` passes these four by position, so a change in their order has to be made
                // in both constructors.
                auto [self, ui_name, visible, flex, description] = args.take<5>();
                self.attr("_ui_name") = ui_name;
                self.attr("_visible") = visible;
                self.attr("_description") = description;
                self.attr("_flex") = flex;
                return py::object();
              })
      .abstract_property(
          "_type", [](const kit::Args&) { return py::object(); }, nullptr, "(self) -> str")
      .build();
}

// The builder is kept in a variable because the evaluation helpers are added to the class body
// between the constructor and the abstract methods.
void define_field(const kit::Module& module) {
  kit::ClassBuilder field(module, "Field");
  field.base(module.module().attr("_Field"))
      .method("__init__",
              "(self, *, ui_name: str, name: str = None, prefix: str = None, suffix: str = None, "
              "default: Any = None, flex: int = None, visible: VisibleType = True, description: str = None)",
              [](const kit::Args& args) {
                // The nine names follow the order of the signature above; a parameter added there
                // needs its place here and a higher count.
                auto [self, ui_name, name, prefix, suffix, default_value, flex, visible, description] =
                    args.take<9>();
                // Both checks come before the first attribute is stored, so if one raises, the
                // object has none of these values yet.
                check_text_length(description, kMaxDescriptionLength, "description", "field", ui_name);
                check_callback_signature(visible, ui_name);
                // The lookup starts after `Field` itself, so it also works for instances of
                // subclasses; starting from the object's own type could lead back into this
                // constructor.
                kit::super(kField.get(), self).attr("__init__")(ui_name, visible, flex, description);
                self.attr("_name") = name;
                self.attr("_prefix") = prefix;
                self.attr("_suffix") = suffix;
                self.attr("_default") = default_value;
                return py::object();
              })
      .abstract_property(
          "_type", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); }, nullptr,
          "(self) -> str");
  add_visibility_evaluation(field);
  add_bound_evaluation(field);
  field
      .abstract_method("_generate_entity_type",
                       "(self, name: str, *, view_methods: Optional[OrderedDict] = None, "
                       "settings: Optional[_EntityTypeSettings] = None) -> dict",
                       [](const kit::Args&) { return py::object(); })
      .abstract_method("_generate",
                       "(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, "
                       "dynamic_array_name: str = None) -> dict[str, Union[dict, list]]",
                       [](const kit::Args&) { return py::object(); })
      .method("_default_generate",
              "(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, "
              "dynamic_array_name: str = None) -> dict",
              default_generate);
  // The two registrations take the finished class, so they cannot move up beside the calls that
  // add the helpers.
  py::object field_class = field.build();
  register_visibility_evaluation(field_class);
  register_bound_evaluation(field_class);
}

}  // namespace hadrel::parametrization
