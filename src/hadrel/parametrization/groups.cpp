// _Group: the base of the layout groups (pages, steps, tabs and sections). A
// group holds the form elements assigned to it, in assignment order, and takes
// part in both passes over the form: its definition entry lists its members'
// entries, its evaluated entry their evaluated entries and its own visibility.
#include "hadrel/parametrization/array_members.hpp"
#include "hadrel/parametrization/attr_group.hpp"
#include "hadrel/parametrization/field_evaluation.hpp"
#include "hadrel/parametrization/field_kind.hpp"
#include "hadrel/parametrization/form_elements.hpp"

namespace hadrel::parametrization {
namespace {

const kit::InternedName kTitleKey("title"), kDescriptionKey("description");
const kit::InternedName kType("_type"), kDescription("_description"), kVisible("_visible");


py::object group_init(const kit::Args& args) {
  auto [self, title, description, visible] = args.take<4>();
  kAttrGroup.get().attr("__init__")(self);
  // The kind is named only in the message: the group base has none to name.
  if (!description.is_none() && length(description) > kMaxDescriptionLength)
    check_text_length(description, kMaxDescriptionLength, "description", kit::str(self.attr("_type")).c_str(), title);
  check_callback_signature(visible, title);
  store(self, {{"_title", title}, {"_description", description}, {"_visible", visible}});
  return py::object();
}

py::object group_generate_entity_type(const kit::Args& args) {
  auto [self, path, view_methods, settings] = args.take<4>();
  // The group's own check comes before any member is described.
  if (!view_methods.is_none()) self.attr("_validate")(path, py::arg("view_methods") = view_methods);
  py::list content;
  for (const Member& member : public_members(self))
    content.append(element_definition(member.field, member_path(path, member.key), view_methods, settings));
  return kit::dict_of({{&kTitleKey, setting(self, kTitle)},
                       {&kTypeKey, kType.of(self)},
                       {&kNameKey, path},
                       {&kDescriptionKey, setting(self, kDescription)},
                       {&kPathKey, path},
                       {&kContentKey, content},
                       {&kVisibleKey, py::none()}});
}

py::object group_generate(const kit::Args& args) {
  auto [self, path, params] = args.take<3>();
  const Context context = context_at(args, 3);
  // Members first, depth first; the group's own visibility callback last.
  py::list content, exceptions;
  for (const Member& member : public_members(self)) {
    py::object result = element_evaluation(member.field, member_path(path, member.key), params, context);
    content.append(item_of(result, kParametrizationKey));
    for (py::handle entry : item_of(result, kCallbackExceptionsKey)) exceptions.append(entry);
  }
  static const kit::InternedName definition("_generate_entity_type");
  py::object entry = kit::steal(PyObject_CallMethodOneArg(self.ptr(), definition.text(), path.ptr()));
  kit::set_item(entry, kContentKey, content);
  auto [visibility, failure] = kit::unpack_pair(
      call_handle_visible_constraint(kField.get(), setting(self, kVisible), params, py::none(), context));
  const bool failed = kit::truthy(failure);
  py::list failures;
  if (failed) failures.append(failure);
  kit::set_item(entry, kCallbackExceptionsKey, failures);
  kit::set_item(entry, kVisibleKey, visibility);
  if (failed)
    exceptions.append(
        kit::dict_of({{&kLabelKey, setting(self, kTitle)}, {&kPathKey, path}, {&kMessageKey, item_of(failure, kMessageKey)}}));
  return kit::dict_of({{&kParametrizationKey, entry}, {&kCallbackExceptionsKey, exceptions}});
}

}  // namespace

void define_group(const kit::Module& module) {
  kit::ClassBuilder(module, "_Group")
      .base(module.module().attr("_AttrGroup"))
      .doc("Base class of the layout groups: a title, a description and a visibility, and the form elements "
           "assigned to the group as attributes, in assignment order.")
      .method("__init__",
              "(self, title: str, description: str = None, visible: " HADREL_GROUP_VISIBILITY " = True)", group_init,
              "title: title shown in the interface.\n"
              "description: tooltip shown on hover, at most 200 characters.\n"
              "visible: visibility of the group; a constraint or callback when it depends on other input fields.")
      .abstract_property("_type", not_implemented, nullptr, "(self) -> str")
      .abstract_method("_validate", "(self, name: str, *, view_methods: OrderedDict) -> None", not_implemented)
      .method("_generate_entity_type", HADREL_ELEMENT_DEFINITION, group_generate_entity_type)
      .method("_generate",
              "(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> dict",
              group_generate)
      .build();
}

}  // namespace hadrel::parametrization
