// _Field, the root of fields and buttons, and Field, the base of every input
// and display field with the protocol through which containers drive it.
#include <string>

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {
namespace {

constexpr std::size_t kMaxDescriptionLength = 200;

}  // namespace

void define_field_root(const kit::Module& module) {
  keep_namespace(module);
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
  keep_namespace(module);
  kit::ClassBuilder(module, "Field")
      .base(module.module().attr("_Field"))
      .method("__init__",
              "(self, *, ui_name: str, name: str = None, prefix: str = None, suffix: str = None, "
              "default: Any = None, flex: int = None, visible: VisibleType = True, description: str = None)",
              [](const kit::Args& args) {
                static const ModuleName field("Field");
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
                kit::super(field.get(), self).attr("__init__")(ui_name, visible, flex, description);
                self.attr("_name") = name;
                self.attr("_prefix") = prefix;
                self.attr("_suffix") = suffix;
                self.attr("_default") = default_value;
                return py::object();
              })
      .abstract_property(
          "_type", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); }, nullptr,
          "(self) -> str")
      .abstract_method("_generate_entity_type",
                       "(self, name: str, *, view_methods: Optional[OrderedDict] = None, "
                       "settings: Optional[_EntityTypeSettings] = None) -> dict",
                       [](const kit::Args&) { return py::object(); })
      .abstract_method("_generate",
                       "(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, "
                       "dynamic_array_name: str = None) -> dict[str, Union[dict, list]]",
                       [](const kit::Args&) { return py::object(); })
      .build();
}

}  // namespace hadrel::parametrization
