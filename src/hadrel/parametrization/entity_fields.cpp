// The entity fields, whose value is one or several entities of the platform,
// and the child-entity manager.
#include "hadrel/parametrization/reference_values.hpp"

namespace hadrel::parametrization {
namespace {

// One text serves four constructor declarations whose signatures order these parameters
// differently, so each line goes by parameter name and says nothing about position.
const char* const kEntityParametersDoc =
    "ui_name: label shown in the interface.\n"
    "entity_type_names: the user can select only entities of the types in this list.\n"
    "name: position of the parameter in the stored params.\n"
    "visible: whether the field is shown; may depend on other fields.\n"
    "flex: width of the field, 0 to 100.\n"
    "description: tooltip text, at most 200 characters.";

// `entity_type_names` must stay the second parameter after `self`, since `selected_among_types`
// takes the first three arguments by position. In the signature below, that place belongs to
// `name`, and the types are optional and keyword-only.
const char* const kSelectedAmongTypes =
    "(self, ui_name: str, entity_type_names: list[str], *, name: str = None, visible: VisibleType = True, "
    "flex: int = None, description: str = None)";
const char* const kSelectedAmongRelatives =
    "(self, ui_name: str, name: str = None, visible: VisibleType = True, flex: int = None, *, "
    "entity_type_names: list[str] = None, description: str = None)";

// Returns an unfinished builder: the caller adds its own members and must call `build()`. The base
// is looked up on the module right here, so its class has to be built before this runs.
kit::ClassBuilder abstract_entity_class(const kit::Module& module, const char* class_name, const char* base,
                                        const char* doc) {
  kit::ClassBuilder builder(module, class_name);
  builder.base(module.module().attr(base))
      .abc()
      .doc(doc)
      .abstract_property("_type", [](const kit::Args&) { return py::object(); }, kSelectTypeDoc, "(self) -> str");
  return builder;
}

// The attribute that the entry of `_EntityField` writes out under the key `allowed_types`.
const kit::InternedName entity_type_names_attribute("_entity_type_names");

// The entity field base's entry, asked of the class's base as a subclass would
// with super(), plus one key of the kind.
kit::Body entry_of_base_with(const char* cls, const char* added_key,
                             py::object (*added_value)(py::handle self)) {
  // The class is looked up by name on each call because this body is made before `build()` has
  // created the class. The lookup starts after `cls` in the method order, not after the type of
  // `self`. For a `ChildEntityOptionField`, `cls` is `_EntityOptionField`, so the search goes on
  // to the entry of `_EntityField`; starting from the object's own type would find this same body
  // again and never end. `cls` is kept as a bare pointer, so it has to be a string literal or live
  // as long.
  return [cls, added = kit::InternedName(added_key), added_value](const kit::Args& args) {
    auto [self, path] = args.take<2>();
    // Only the path is handed on; further keywords accepted by the signature's `**__` are dropped
    // here.
    py::object entry = kit::super(name(cls), self).attr("_generate_entity_type")(path);
    // The key is not among those that the base writes, so it lands at the end of the entry, after
    // `callback_exceptions`.
    kit::set_item(entry, added, added_value(self));
    return entry;
  };
}

// Reads an attribute that `selected_among_types` sets, so it suits only the classes built with
// that constructor.
py::object common_ancestor_type(py::handle self) { return self.attr("_common_ancestor_type"); }

// The test is for None and not for emptiness: an attribute that holds an empty list still counts
// as a restriction and gives False.
py::object allow_all_types(py::handle self) {
  return py::bool_(entity_type_names_attribute.of(self).is_none());
}

// The constructor of the fields that select among entity types: the type list
// must name at least one type.
kit::Body selected_among_types(const char* class_name) {
  // The `_EntityField` constructor is prepared once, when the class is defined, and kept in the
  // closure. `class_name` is needed only for the error text.
  return [class_name, construct = kit::constructor(kModuleName, "_EntityField",
                                                   {kSelectedAmongTypes, {}, kit::Keep::Base})](const kit::Args& args) {
    // The base constructor runs before the check below, so its own errors come first, and a field
    // refused for its empty type list has already been through the base constructor.
    construct(args);
    auto [self, ui_name, entity_type_names] = args.take<3>();
    // An empty list on a field labelled Beam gives "EntityOptionField 'Beam' should specify at
    // least 1 'entity_type_names'." None does not reach that message: it has no length, so
    // `py::len` throws Python's TypeError.
    if (py::len(entity_type_names) == 0)
      kit::raise(PyExc_ValueError, std::string(class_name) + " '" + kit::format(ui_name, "") +
                                       "' should specify at least 1 'entity_type_names'.");
    // The entry reads this attribute without a fallback, so it has to exist on every instance; its
    // value here is None.
    py::setattr(self, "_common_ancestor_type", py::none());
    return py::object();
  };
}

// The base of the child and sibling fields of one value kind: the entity types
// are optional, and the entry tells whether all types are allowed.
void define_relatives_base(const kit::Module& module, const char* class_name, const char* base,
                           const char* doc) {
  // `init` names `_EntityField` and not the direct base, as the class between the two defines no
  // constructor. One added to `_EntitySelectField` or `_EntityMultiField` would have to be taken
  // into account here.
  abstract_entity_class(module, class_name, base, doc)
      .init("_EntityField", {kSelectedAmongRelatives, {}, kit::Keep::Base, nullptr, kEntityParametersDoc})
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict",
              entry_of_base_with(class_name, "allow_all_types", allow_all_types))
      .build();
}

// A stored entity id as a lazy Entity handle, made without a request.
py::object read_entity(const kit::Args& args) {
  // None is answered before the type check, so an empty field needs neither an id nor a client.
  auto [value, workspace_id, api] = args.take<3>();
  if (value.is_none()) return py::none();
  // The check is exact, so subclasses of int are refused too: True raises the TypeError although
  // Python counts it as an integer, and so does the string "12".
  if (!PyLong_CheckExact(value.ptr()))
    kit::raise(PyExc_TypeError, "Entity cannot be instantiated from a non-integer entity_id.");
  // Without an `api` argument a client is created for this call. The borrowed reference gives both
  // branches the same owning type.
  py::object client = kit::truthy(api) ? py::reinterpret_borrow<py::object>(api) : kApi.get()();
  // `workspace_id` is passed on even when it is None, unlike in the reader of the file fields,
  // which insists on one.
  return client.attr("get_entity")(value, py::arg("workspace_id") = workspace_id);
}

// Expects an entity: None has no `id` and would raise an AttributeError, so empty values have to
// be dealt with before this point.
py::object write_entity(const kit::Args& args) { return args[0].attr("id"); }

}  // namespace

// The order of the blocks matters: each class fetches its base from the module, so bases come
// before the classes derived from them, and `Field` must be defined before this function is
// called. Two branches grow from `_EntityField`, one for a single entity and one for lists. In
// both, the public class that requires entity types derives directly from the branch's root, while
// the child and sibling classes go through a relatives base.
void define_entity_fields(const kit::Module& module) {
  // Holds the definition entry that the whole family builds on. `visible` and
  // `callback_exceptions` are written as null and an empty list only to hold their places;
  // `set_evaluated` fills them for each request.
  kit::ClassBuilder(module, "_EntityField")
      .base(module.module().attr("Field"))
      .abc()
      .doc("Base class of the fields that select entities of the platform.")
      .init("Field",
            {"(self, *, ui_name: str, name: str = None, visible: VisibleType = True, flex: int = None, "
             "entity_type_names: list[str] = None, description: str = None)",
             {{"entity_type_names", kit::Keep::Private}}, kit::Keep::Base, nullptr, kEntityParametersDoc})
      .abstract_property("_type", [](const kit::Args&) { return py::object(); }, kSelectTypeDoc, "(self) -> str")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict",
              kit::writer({HADREL_ENTRY_NAMES, {"ui_name"}, {"flex"}, {"type"},
                                {"allowed_types", "_entity_type_names"}, HADREL_ENTRY_TAIL}))
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  // The converters are static, so a stored value can be read or written without a field object.
  // The single-entity kinds below inherit them unchanged.
  abstract_entity_class(module, "_EntitySelectField", "_EntityField",
                        "Base class of the fields whose value is one entity.")
      .static_method("_serialize_param", "(value: Entity) -> int", write_entity,
                     "The stored form of an entity: its id.")
      .static_method("_deserialize_param", HADREL_READER_PARAMETERS " -> Optional[Entity]", read_entity,
                     "The entity of a stored id, as a handle that requests nothing until it is used; None for "
                     "None.")
      .build();

  // Derives from `_EntitySelectField` and not from the similarly named `_EntityOptionField`, so
  // its entry carries `common_ancestor_type` and has no `allow_all_types`.
  kit::ClassBuilder(module, "EntityOptionField")
      .base(module.module().attr("_EntitySelectField"))
      .doc("Field to select any entity of the given type or types; a single candidate is not selected "
           "automatically. Its parameter holds the selected Entity, or None.")
      .attr("_type", py::str("generic_entity"))
      .method("__init__", kSelectedAmongTypes, selected_among_types("EntityOptionField"), kEntityParametersDoc)
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict",
              entry_of_base_with("EntityOptionField", "common_ancestor_type", common_ancestor_type))
      .build();

  // Has to stand between `_EntitySelectField` and the two classes below, which inherit its
  // constructor and entry.
  define_relatives_base(module, "_EntityOptionField", "_EntitySelectField",
                        "Base class of the child and sibling single-entity fields.");

  // Only the type name and the documentation are its own. The plain `_type` attribute replaces the
  // abstract property, without which the class could not be instantiated.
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

  // Both list converters are given `_EntitySelectField`, the class that holds the converters for
  // one entity, so renaming that class means changing these two strings as well.
  abstract_entity_class(module, "_EntityMultiField", "_EntityField",
                        "Base class of the fields whose value is a list of entities.")
      .static_method("_serialize_param", "(value: list[Entity]) -> list[int]", element_writer("_EntitySelectField"),
                     "The stored form of a list of entities: their ids, in order.")
      .static_method("_deserialize_param", HADREL_READER_PARAMETERS " -> list[Entity]",
                     reference_list_reader("_EntitySelectField", "Entity"),
                     "The entities of a stored list of ids, in order, as handles that request nothing until "
                     "they are used.")
      .build();

  // Differs from the public `EntityMultiSelectField` only by the leading underscore, and neither
  // derives from the other.
  define_relatives_base(module, "_EntityMultiSelectField", "_EntityMultiField",
                        "Base class of the child and sibling multi-entity fields.");

  kit::ClassBuilder(module, "EntityMultiSelectField")
      .base(module.module().attr("_EntityMultiField"))
      .doc("Field to select zero or more entities of the given type or types. Its parameter holds the list of "
           "selected Entity objects, an empty list when nothing is selected.")
      .attr("_type", py::str("multi_generic_entity"))
      .method("__init__", kSelectedAmongTypes, selected_among_types("EntityMultiSelectField"),
              kEntityParametersDoc)
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict",
              entry_of_base_with("EntityMultiSelectField", "common_ancestor_type", common_ancestor_type))
      .build();

  // The 5000 in the documentation concerns the interface; this class sets no such limit on the
  // value.
  kit::ClassBuilder(module, "ChildEntityMultiSelectField")
      .base(module.module().attr("_EntityMultiSelectField"))
      .doc("Field to select zero or more child entities of the given type or types (all types when none are "
           "given); the interface shows at most 5000 entities. Its parameter holds the list of selected Entity "
           "objects, an empty list when nothing is selected.")
      .attr("_type", py::str("multi_child_entity"))
      .build();

  // Derives straight from `Field`, so it has neither the type list nor the entity converters of
  // the classes above.
  kit::ClassBuilder(module, "ChildEntityManager")
      .base(module.module().attr("Field"))
      .doc("A manager in which the user creates, inspects and deletes child entities of one specific type.")
      .attr("_type", py::str("child_entity_manager"))
      .method("__init__", "(self, entity_type_name: str, *, visible: VisibleType = True)",
              [](const kit::Args& args) {
                auto [self, entity_type_name, visible] = args.take<3>();
                py::dict keywords;
                // `Field` requires a label, so one is made up: type name Beam gives
                // "ChildEntityManager ('Beam')". It is absent from the entry, but
                // `FieldRequest::result` passes it on when it summarises failures.
                keywords["ui_name"] = kit::text("ChildEntityManager ('" + kit::str(entity_type_name) + "')");
                keywords["visible"] = visible;
                // Parameters not given here, such as `name`, `flex` and `description`, take the
                // None defaults of `Field`.
                name("Field").attr("__init__")(self, **keywords);
                // The constructor of `Field` does not know this parameter, so it is stored
                // separately.
                store(self, {{"_entity_type_name", entity_type_name}});
                return py::object();
              },
              "entity_type_name: the user can manage only entities of this type.\n"
              "visible: whether the manager is shown; may depend on other fields.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict[str, Any]",
              // The manager has no name, label, description or width in the form definition.
              kit::writer({{"type"}, {"entity_type_name"}, {"visible", kit::From::Null},
                           {"parametrization_path", kit::From::Argument},
                           {"callback_exceptions", kit::From::EmptyList}}))
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  // The type name must be unique among the kinds listed in `define_field_type_mapping`, which uses
  // it as the key: a repeated one would replace the class entered earlier.
  kit::ClassBuilder(module, "SiblingEntityMultiSelectField")
      .base(module.module().attr("_EntityMultiSelectField"))
      .doc("Field to select zero or more sibling entities of the given type or types (all types when none are "
           "given); the interface shows at most 5000 entities. Its parameter holds the list of selected Entity "
           "objects, an empty list when nothing is selected.")
      .attr("_type", py::str("multi_sibling_entity"))
      .build();
}

}  // namespace hadrel::parametrization
