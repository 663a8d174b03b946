// The entity fields, whose value is one or several entities of the platform,
// and the child-entity manager.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

const char* const kEntityParametersDoc =
    "ui_name: label shown in the interface.\n"
    "entity_type_names: the user can select only entities of the types in this list.\n"
    "name: position of the parameter in the stored params.\n"
    "visible: whether the field is shown; may depend on other fields.\n"
    "flex: width of the field, 0 to 100.\n"
    "description: tooltip text, at most 200 characters.";

const char* const kSelectedAmongTypes =
    "(self, ui_name: str, entity_type_names: list[str], *, name: str = None, visible: VisibleType = True, "
    "flex: int = None, description: str = None)";
const char* const kSelectedAmongRelatives =
    "(self, ui_name: str, name: str = None, visible: VisibleType = True, flex: int = None, *, "
    "entity_type_names: list[str] = None, description: str = None)";

kit::ClassBuilder abstract_entity_class(const kit::Module& module, const char* class_name, const char* base,
                                        const char* doc) {
  kit::ClassBuilder builder(module, class_name);
  builder.base(module.module().attr(base))
      .abc()
      .doc(doc)
      .abstract_property("_type", [](const kit::Args&) { return py::object(); }, nullptr, "(self) -> str");
  return builder;
}

}  // namespace

void define_entity_fields(const kit::Module& module) {
  kit::ClassBuilder(module, "_EntityField")
      .base(module.module().attr("Field"))
      .abc()
      .doc("Base class of the fields that select entities of the platform.")
      .method("__init__",
              "(self, *, ui_name: str, name: str = None, visible: VisibleType = True, flex: int = None, "
              "entity_type_names: list[str] = None, description: str = None)",
              handing_over("Field", {{"ui_name", Handover::ToBase},
                                     {"name", Handover::ToBase},
                                     {"visible", Handover::ToBase},
                                     {"flex", Handover::ToBase},
                                     {"entity_type_names", Handover::Keep},
                                     {"description", Handover::ToBase}}),
              kEntityParametersDoc)
      .abstract_property("_type", [](const kit::Args&) { return py::object(); },
                         "The type name of the field as the interface needs it.", "(self) -> str")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", shared_definition_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  abstract_entity_class(module, "_EntitySelectField", "_EntityField",
                        "Base class of the fields whose value is one entity.")
      .build();

  kit::ClassBuilder(module, "EntityOptionField")
      .base(module.module().attr("_EntitySelectField"))
      .doc("Field to select any entity of the given type or types; a single candidate is not selected "
           "automatically. Its parameter holds the selected Entity, or None.")
      .attr("_type", py::str("generic_entity"))
      .method("__init__", kSelectedAmongTypes,
              handing_over("_EntityField", all_to_base({"ui_name", "entity_type_names", "name", "visible",
                                                            "flex", "description"})),
              kEntityParametersDoc)
      .build();

  abstract_entity_class(module, "_EntityOptionField", "_EntitySelectField",
                        "Base class of the child and sibling single-entity fields.")
      .method("__init__", kSelectedAmongRelatives,
              handing_over("_EntityField", all_to_base({"ui_name", "name", "visible", "flex",
                                                            "entity_type_names", "description"})),
              kEntityParametersDoc)
      .build();

  kit::ClassBuilder(module, "ChildEntityOptionField")
      .base(module.module().attr("_EntityOptionField"))
      .doc("Field to select a child entity of the given type or types (all types when none are given); a "
           "single candidate is not selected automatically. Its parameter holds the selected Entity, or None.")
      .attr("_type", py::str("child_entity"))
      .build();

  kit::ClassBuilder(module, "SiblingEntityOptionField")
      .base(module.module().attr("_EntityOptionField"))
      .doc("Field to select a sibling entity of the given type or types (all types when none are given); a "
           "single candidate is not selected automatically. Its parameter holds the selected Entity, or None.")
      .attr("_type", py::str("sibling_entity"))
      .build();

  abstract_entity_class(module, "_EntityMultiField", "_EntityField",
                        "Base class of the fields whose value is a list of entities.")
      .build();

  abstract_entity_class(module, "_EntityMultiSelectField", "_EntityMultiField",
                        "Base class of the child and sibling multi-entity fields.")
      .method("__init__", kSelectedAmongRelatives,
              handing_over("_EntityField", all_to_base({"ui_name", "name", "visible", "flex",
                                                            "entity_type_names", "description"})),
              kEntityParametersDoc)
      .build();

  kit::ClassBuilder(module, "EntityMultiSelectField")
      .base(module.module().attr("_EntityMultiField"))
      .doc("Field to select zero or more entities of the given type or types. Its parameter holds the list of "
           "selected Entity objects.")
      .attr("_type", py::str("multi_generic_entity"))
      .method("__init__", kSelectedAmongTypes,
              handing_over("_EntityField", all_to_base({"ui_name", "entity_type_names", "name", "visible",
                                                            "flex", "description"})),
              kEntityParametersDoc)
      .build();

  kit::ClassBuilder(module, "ChildEntityMultiSelectField")
      .base(module.module().attr("_EntityMultiSelectField"))
      .doc("Field to select zero or more child entities of the given type or types (all types when none are "
           "given); the interface shows at most 5000 entities. Its parameter holds the list of selected Entity "
           "objects.")
      .attr("_type", py::str("multi_child_entity"))
      .build();

  kit::ClassBuilder(module, "ChildEntityManager")
      .base(module.module().attr("Field"))
      .doc("A manager in which the user creates, inspects and deletes child entities of one specific type.")
      .attr("_type", py::str("child_entity_manager"))
      .method("__init__", "(self, entity_type_name: str, *, visible: VisibleType = True)",
              [](const kit::Args& args) {
                auto [self, entity_type_name, visible] = args.take<3>();
                py::dict keywords;
                keywords["ui_name"] = "ChildEntityManager ('" + kit::str(entity_type_name) + "')";
                keywords["visible"] = visible;
                name("Field").attr("__init__")(self, **keywords);
                store(self, {{"_entity_type_name", entity_type_name}});
                return py::object();
              },
              "entity_type_name: the user can manage only entities of this type.\n"
              "visible: whether the manager is shown; may depend on other fields.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict[str, Any]", shared_definition_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  kit::ClassBuilder(module, "SiblingEntityMultiSelectField")
      .base(module.module().attr("_EntityMultiSelectField"))
      .doc("Field to select zero or more sibling entities of the given type or types (all types when none are "
           "given); the interface shows at most 5000 entities. Its parameter holds the list of selected Entity "
           "objects.")
      .attr("_type", py::str("multi_sibling_entity"))
      .build();
}

}  // namespace hadrel::parametrization
