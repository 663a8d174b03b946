// MockedEntity: the platform's Entity for tests. Everything a real entity
// would fetch is given to it and held; every method first checks its
// arguments against the real method, so that a call the platform's entity
// would refuse fails here too. An invalid mocked entity fails like an entity
// the platform refuses to read or change.
#include "hadrel/testing/testing.hpp"

namespace hadrel::testing {
namespace {

// Builds the MockedEntity class, whose `__init__` puts the given test values into underscore
// attributes that the other members read. A method call is checked against the real signature
// first, then against the `_invalid` flag, and only then answered from the stored value; the
// properties skip the signature check. Methods that stand for a change leave the entity as it was:
// rename and set_params return a changed deep copy, create_child a new entity that holds this one
// as its parent. parent, children and siblings do not raise for an invalid entity but return
// something that fails when used.
const kit::ModuleName kDeepCopy("copy", "deepcopy");

// `__init__` stores `invalid` unconverted, so the flag goes by Python truth: 1 marks the entity
// invalid just as True does.
bool is_invalid(py::handle self) { return kit::truthy(self.attr("_invalid")); }

// Raises `error_class` (bare) when the entity is invalid.
void require_valid(py::handle self, const char* error_class) {
  // The caller picks the class, so one flag gives EntityNotFoundError on a read, EntityReviseError
  // on rename or set_params, EntityCreateError on create_child and EntityDeleteError on delete.
  if (is_invalid(self)) kit::raise(name(error_class));
}

// A property that reads `attribute`, unless the entity is invalid.
kit::Body stored(const char* attribute) {
  // The body keeps only the pointer `attribute` and runs long after this call returns, so callers
  // must pass a string literal or other text that lives as long as the class.
  return [attribute](const kit::Args& args) -> py::object {
    require_valid(args[0], "EntityNotFoundError");
    return args[0].attr(attribute);
  };
}

// The stored value `attribute` of a valid entity; AttributeError (bare) when none is stored.
py::object stored_value(py::handle self, const char* attribute) {
  // Validity comes first, so an invalid entity without params raises EntityNotFoundError and not
  // AttributeError. On a valid entity the AttributeError makes hasattr() false and lets getattr()
  // use its default.
  require_valid(self, "EntityNotFoundError");
  py::object value = self.attr(attribute);
  if (value.is_none()) kit::raise(PyExc_AttributeError);
  return value;
}

// The body of a method that takes no arguments of its own: the call is
// checked against the real method, then `answer(self)` gives the result.
template <class Answer>
kit::Body checked_entity_call(const char* method, Answer answer) {
  return [method, answer](const kit::Args& args) -> py::object {
    auto [self, positional, keywords] = args.take<3>();
    // Running the check before `answer` means that wrong arguments are reported even on an invalid
    // entity, ahead of its own error.
    check_real_call(RealClass::Entity, method, positional, keywords);
    return answer(self);
  };
}

// The invalid entity is an ordinary MockedEntity, so its parent() gives another invalid one and a
// chain of parent() calls goes on without raising; reading `id` or `name` at any step raises
// EntityNotFoundError.
py::object invalid_entity() { return name("MockedEntity")(py::arg("invalid") = true); }

py::object copy_with(py::handle self, const char* attribute, py::object value) {
  // deepcopy follows the stored relatives as well, so the copy's parent and children are copies
  // too, and changing them does not reach the originals.
  py::object copy = kDeepCopy.get()(self);
  // Set after the copying, so `value` itself is not deep-copied. `attribute` must be the
  // underscore name, because the public properties are declared without a setter.
  copy.attr(attribute) = std::move(value);
  return copy;
}

// children and siblings: the stored list, or those of its entities whose type
// is among `entity_type_names`. An invalid entity gives a list that fails when used.
kit::Body relatives(const char* method, const char* attribute) {
  return [method, attribute](const kit::Args& args) -> py::object {
    auto [self, positional, entity_type_names, keywords] = args.take<4>();
    // `entity_type_names` is keyword-only here and arrives apart from the other keywords, so it is
    // put back among them; otherwise the real signature would be checked without it.
    check_real_call(RealClass::Entity, method, positional,
                    keywords_of({{"entity_type_names", entity_type_names}}, keywords));
    // The class is handed over, not raised: the call on an invalid entity succeeds, and len(),
    // indexing or a loop over the returned list raises it.
    py::object error = is_invalid(self) ? name("EntityNotFoundError") : py::object(py::none());
    py::object stored_entities = self.attr(attribute);
    // Without a filter the list wraps the stored sequence itself, so later changes to that
    // sequence show through a list already handed out.
    py::object entities = stored_entities;
    // Only None means no filter. With children of types A and B, ["A"] keeps the first and an
    // empty list keeps none. Filtering reads each relative's `entity_type`, so an invalid relative
    // raises EntityNotFoundError here, during the call.
    if (!entity_type_names.is_none()) {
      py::list chosen;
      for (py::handle entity : stored_entities)
        if (entity_type_names.contains(entity.attr("entity_type").attr("name"))) chosen.append(entity);
      entities = chosen;
    }
    return name("MockedEntityList")(entities, py::arg("error") = error);
  };
}

}  // namespace

void define_mocked_entity(const kit::Module& module) {
  // The class has no Entity base, so nothing is inherited from the real one and only members
  // declared here exist. isinstance() also consults `__class__`, which is how a mock can pass for
  // an Entity while type() still gives MockedEntity.
  kit::ClassBuilder(module, "MockedEntity")
      .doc("An Entity for tests: what a real entity would fetch is given here and held. With `invalid` True, "
           "every platform-like call on it fails as for an entity the platform refuses.")
      .property("__class__", reported_class("Entity"), nullptr, kReportedClassDoc, "(self) -> type")
      .method("__init__",
              "(self, *, entity_id: int = 1, name: str = 'Mocked Entity', entity_type: MockedEntityType = None, "
              "last_saved_params: Union[dict, Munch] = None, last_saved_summary: dict = None, get_file: File = None, "
              "parent: MockedEntity = None, children: Sequence[MockedEntity] = None, "
              "siblings: Sequence[MockedEntity] = None, revisions: Sequence[MockedEntityRevision] = None, "
              "invalid: bool = False, workspace_id: int = 1)",
              [](const kit::Args& args) {
                // The names follow the order of the signature string, self first, so a new
                // parameter must be added at the same place in both and the count of 13 raised.
                auto [self, entity_id, entity_name, entity_type, params, summary, file, parent, children, siblings,
                      revisions, invalid, workspace_id] = args.take<13>();
                self.attr("_id") = entity_id;
                self.attr("_name") = entity_name;
                self.attr("_entity_type") = kit::truthy(entity_type) ? py::reinterpret_borrow<py::object>(entity_type)
                                                                     : name("MockedEntityType")();
                // None stays None and later reads as no params (AttributeError), while an empty
                // dict becomes an empty Munch that reads normally. Munch() copies the top level
                // only, so nested dicts are still shared with the caller.
                self.attr("_last_saved_params") = params.is_none() ? py::object(py::none()) : name("Munch")(params);
                self.attr("_last_saved_summary") = summary;
                self.attr("_get_file") = file;
                self.attr("_parent") = parent;
                // None and an empty sequence both give a fresh list, while a non-empty sequence is
                // held as it is. Entities appended later to a list that was passed empty therefore
                // do not appear as children.
                self.attr("_children") = kit::truthy(children) ? py::reinterpret_borrow<py::object>(children)
                                                               : py::object(py::list());
                self.attr("_siblings") = kit::truthy(siblings) ? py::reinterpret_borrow<py::object>(siblings)
                                                               : py::object(py::list());
                py::list default_revisions;
                // An entity given no revisions, or an empty sequence of them, has exactly one
                // default revision, so code that takes the first revision works without setup.
                if (!kit::truthy(revisions)) default_revisions.append(name("MockedEntityRevision")());
                self.attr("_revisions") = kit::truthy(revisions) ? py::reinterpret_borrow<py::object>(revisions)
                                                                 : py::object(default_revisions);
                self.attr("_invalid") = invalid;
                self.attr("_workspace_id") = workspace_id;
                return py::object();
              })
      .property("id", stored("_id"), nullptr, nullptr, "(self) -> int")
      .property("name", stored("_name"), nullptr, nullptr, "(self) -> str")
      .property("entity_type", stored("_entity_type"), nullptr, nullptr, "(self) -> MockedEntityType")
      .property(
          "last_saved_params",
          [](const kit::Args& args) { return stored_value(args[0], "_last_saved_params"); },
          nullptr, "The stored params; AttributeError for an entity without params.", "(self) -> Munch")
      .property(
          "last_saved_summary",
          [](const kit::Args& args) -> py::object {
            // Read outside the try, so that EntityNotFoundError and AttributeError reach the
            // caller as they are and only a failure to deserialize becomes ValueError.
            py::object summary = stored_value(args[0], "_last_saved_summary");
            try {
              return name("_deserialize_summary")(summary);
            } catch (py::error_already_set& error) {
              // KeyboardInterrupt and SystemExit do not derive from Exception, so they pass
              // through unchanged.
              if (!error.matches(PyExc_Exception)) throw;
              kit::raise_from(PyExc_ValueError, "Invalid last_saved_summary provided", error);
            }
          },
          nullptr, "The stored summary, as the platform's entity reads it: each item's value alone.",
          "(self) -> Munch")
      .method(
          "get_file", "(self, *args, **kwargs) -> File",
          checked_entity_call("get_file", [](py::handle self) -> py::object {
            require_valid(self, "EntityNotFoundError");
            py::object file = self.attr("_get_file");
            if (!kit::truthy(file)) kit::raise(PyExc_ValueError);
            return file;
          }),
          "The stored file; ValueError for an entity without file.")
      .method(
          "parent", "(self, *args, **kwargs) -> MockedEntity",
          checked_entity_call("parent", [](py::handle self) -> py::object {
            // An invalid entity hides even a parent that was given to it. Nothing is raised here;
            // parent().name, for instance, is what fails.
            py::object parent = self.attr("_parent");
            // A parent that cannot be read fails when it is used, as a real handle does.
            if (!kit::truthy(parent) || is_invalid(self)) return invalid_entity();
            return parent;
          }),
          "The stored parent; an invalid mocked entity when there is none.")
      .method("children", "(self, *args, entity_type_names: List[str] = None, **kwargs) -> MockedEntityList",
              relatives("children", "_children"),
              "The stored children as a MockedEntityList; with `entity_type_names`, only those whose entity type "
              "has one of these names.")
      .method("siblings", "(self, *args, entity_type_names: List[str] = None, **kwargs) -> MockedEntityList",
              relatives("siblings", "_siblings"),
              "The stored siblings as a MockedEntityList; with `entity_type_names`, only those whose entity type "
              "has one of these names.")
      .method(
          "revisions", "(self, *args, **kwargs) -> List[MockedEntityRevision]",
          checked_entity_call("revisions",
                  [](py::handle self) {
                    require_valid(self, "EntityNotFoundError");
                    // The list is new on each call, so a caller may sort or extend it without
                    // touching the stored revisions. PySequence_List returns a new reference,
                    // which steal takes over without counting it again.
                    return kit::steal(PySequence_List(self.attr("_revisions").ptr()));
                  }),
          "A new list of the stored revisions.")
      .method(
          "create_child",
          "(self, entity_type_name: str, name: str, *args, params: Union[dict, Munch] = None, **kwargs) "
          "-> MockedEntity",
          [](const kit::Args& args) -> py::object {
            auto [self, entity_type_name, child_name, positional, params, keywords] = args.take<6>();
            // The two named arguments go back in front of the extra positional ones, so the real
            // signature sees the whole call.
            check_real_call(RealClass::Entity, "create_child", positional_of({entity_type_name, child_name}, positional),
                            keywords_of({{"params", params}}, keywords));
            // None and empty params hold no names to refuse, so the check is skipped for them.
            if (kit::truthy(params)) refuse_reserved_names(params, "EntityCreateError");
            require_valid(self, "EntityCreateError");
            // create_child("Beam", "B1", params={"h": 3}) gives an entity named "B1" of type
            // "Beam" whose last_saved_params.h is 3. Its entity id is the default 1, whatever the
            // parent's id; without params, its last_saved_params raises AttributeError.
            return name("MockedEntity")(py::arg("name") = child_name,
                                        py::arg("entity_type") = name("MockedEntityType")(entity_type_name),
                                        py::arg("last_saved_params") = params, py::arg("parent") = self);
          },
          "A new mocked entity standing for the child; the entity's own children stay as they are.")
      .method(
          "rename", "(self, name: str, *args, **kwargs) -> MockedEntity",
          [](const kit::Args& args) -> py::object {
            auto [self, new_name, positional, keywords] = args.take<4>();
            check_real_call(RealClass::Entity, "rename", positional_of({new_name}, positional), keywords);
            require_valid(self, "EntityReviseError");
            return copy_with(self, "_name", py::reinterpret_borrow<py::object>(new_name));
          },
          "A deep copy of the entity with the new name; the entity itself keeps its name.")
      .method(
          "set_params", "(self, params: Union[dict, Munch], *args, **kwargs) -> MockedEntity",
          [](const kit::Args& args) -> py::object {
            auto [self, params, positional, keywords] = args.take<4>();
            check_real_call(RealClass::Entity, "set_params", positional_of({params}, positional), keywords);
            refuse_reserved_names(params, "EntityReviseError");
            require_valid(self, "EntityReviseError");
            // The new params replace the old ones and are not merged: on an entity holding a and
            // b, set_params({"a": 3}) gives a copy that has only a.
            return copy_with(self, "_last_saved_params", name("Munch")(params));
          },
          "A deep copy of the entity holding the new params; the entity itself keeps its params.")
      .method(
          "delete", "(self, *args, **kwargs) -> None",
          checked_entity_call("delete",
                  [](py::handle self) {
                    require_valid(self, "EntityDeleteError");
                    // The flag is not set, so the entity can still be read after delete().
                    return py::object(py::none());
                  }),
          "Nothing is deleted; an invalid entity raises EntityDeleteError.")
      .build();
}

}  // namespace hadrel::testing
