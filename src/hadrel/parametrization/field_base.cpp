// _Field, the root of fields and buttons, and Field, the base of every input
// and display field with the protocol through which containers drive it.
#include <string>
#include <utility>

#include "hadrel/parametrization/field_evaluation.hpp"

namespace hadrel::parametrization {
namespace {

constexpr std::size_t kMaxDescriptionLength = 200;

// The evaluation that most field kinds use as their _generate: the kind's own
// definition entry with the visibility for this request and its failures.
py::object default_generate(const kit::Args& args) {
  static const kit::InternedName generate_entity_type("_generate_entity_type");
  static const kit::InternedName visible("_visible");
  static const kit::InternedName ui_name("_ui_name");
  static const kit::InternedName visible_key("visible"), callback_exceptions_key("callback_exceptions"),
      parametrization_key("parametrization"), label_key("label"), path_key("parametrization_path"),
      message_key("message");
  auto [self, name, params] = args.take<3>();
  py::handle dynamic_array_name = args[6];
  py::object entry = generate_entity_type.of(self)(name);
  py::list failures;
  auto [visibility, failure] = kit::unpack_pair(
      call_handle_visible_constraint(self, visible.of(self), params, dynamic_array_name, context_at(args, 3)));
  if (kit::truthy(failure)) failures.append(failure);
  kit::set_item(entry, visible_key, visibility);
  kit::set_item(entry, callback_exceptions_key, failures);
  // Inside a dynamic array the records stay in the entry, where the array collects them.
  py::list summaries;
  if (dynamic_array_name.is_none()) {
    for (py::handle record : failures)
      summaries.append(kit::dict_of({{&label_key, ui_name.of(self)},
                                {&path_key, name},
                                {&message_key, py::object(record[message_key.text()])}}));
  }
  return kit::dict_of({{&parametrization_key, entry}, {&callback_exceptions_key, summaries}});
}

}  // namespace

void define_field_root(const kit::Module& module) {
  kit::ClassBuilder(module, "_Field")
      .abc()
      .doc("Abstract base class of a field or a button.")
      .method("__init__",
              "(self, ui_name: str, visible: VisibleType, flex: Optional[int], description: Optional[str])",
              [](const kit::Args& args) {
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

void define_field(const kit::Module& module) {
  kit::ClassBuilder field(module, "Field");
  field.base(module.module().attr("_Field"))
      .method("__init__",
              "(self, *, ui_name: str, name: str = None, prefix: str = None, suffix: str = None, "
              "default: Any = None, flex: int = None, visible: VisibleType = True, description: str = None)",
              [](const kit::Args& args) {
                static const kit::ModuleName field_class(kModuleName, "Field");
                auto [self, ui_name, name, prefix, suffix, default_value, flex, visible, description] =
                    args.take<9>();
                if (!description.is_none()) {
                  std::size_t size = length(description);
                  if (size > kMaxDescriptionLength)
                    kit::raise(PyExc_ValueError, "The 'description' in field '" + kit::str(ui_name) +
                                                     "' exceeds the maximum number of characters (" +
                                                     std::to_string(size) + " / 200)");
                }
                check_callback_signature(visible, ui_name);
                kit::super(field_class.get(), self).attr("__init__")(ui_name, visible, flex, description);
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
  py::object field_class = field.build();
  register_visibility_evaluation(field_class);
  register_bound_evaluation(field_class);
}

}  // namespace hadrel::parametrization
