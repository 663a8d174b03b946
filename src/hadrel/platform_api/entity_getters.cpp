// Entity getters: they send nothing and hand out lazy handles and lists that
// send the entity read requests when their data is first needed.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Gives the client its entity getters, which pack ids and options into handles and lists instead
// of fetching data. `get_entity` and the two workspace-wide listings settle the workspace through
// `workspace_or_job`. The getters for a parent, children, siblings and revisions first obtain a
// handle from `get_entity` and then call the matching method on it, so path building and listing
// rules stay in the entity classes. Docstrings are joined from the fragments below, ending with
// the `privileged` paragraph.
constexpr const char* kWorkspaceParam =
    ":param workspace_id: the workspace of the entities (default = the workspace of the running app).\n";
constexpr const char* kTypeFilterParams =
    ":param include_params: True to include the parameters of the entities.\n"
    ":param entity_type_names: Only filters the entities of the defined type(s) (default = None, returns all).\n";

// `relatives_getter` unpacks its arguments by position, so the order of parameters here must stay
// the same as in its `take<6>`.
constexpr const char* kRelativesSignature =
    "(self, entity_id: int, *, include_params: bool = True, entity_type_names: Optional[List[str]] = None, "
    "privileged: bool = False, workspace_id: int = None) -> 'EntityList'";

// The workspace parameter is appended directly to the text given, which therefore has to end in a
// newline; the `privileged` paragraph comes after it.
std::string getter_doc(const std::string& head_and_params) {
  return privileged_doc(head_and_params + kWorkspaceParam);
}

// The entity as a handle, through the client's own `get_entity` so that an
// override of it serves the relatives too.
py::object entity_handle(py::handle api, py::handle entity_id, py::handle privileged, py::handle workspace_id) {
  // `workspace_id` goes on as it came, None included, because `get_entity` is where the default
  // workspace is chosen.
  return api.attr("get_entity")(entity_id, py::arg("privileged") = privileged,
                                py::arg("workspace_id") = workspace_id);
}

// `relation` is the name of the `Entity` method to call. The returned body keeps the bare pointer,
// so the text must live as long as the registered method; the string literals used below do.
kit::Body relatives_getter(const char* relation) {
  return [relation](const kit::Args& args) -> py::object {
    auto [self, entity_id, include_params, entity_type_names, privileged, workspace_id] = args.take<6>();
    // `privileged` is used twice, in the origin step of the handle and in the listing itself. A
    // one-step handle knows its id without a read, so listing the children of entity 7 needs no
    // read of entity 7 first.
    return entity_handle(self, entity_id, privileged, workspace_id)
        .attr(relation)(py::arg("include_params") = include_params,
                        py::arg("entity_type_names") = entity_type_names, py::arg("privileged") = privileged);
  };
}

}  // namespace

void add_entity_getters(kit::ClassBuilder& api) {
  // These texts are named variables rather than temporaries so that the `c_str()` pointers handed
  // out below stay valid through the whole registration chain.
  const std::string entity_id_param = ":param entity_id: entity_id\n";
  const std::string get_entity_doc = getter_doc(
      " Get the entity with given id; it is read when its data is first used.\n\n:param id_: entity_id\n");
  const std::string get_root_entities_doc =
      getter_doc(" Get the root entities of the workspace.\n\n" + std::string(kTypeFilterParams));
  const std::string get_entity_parent_doc =
      getter_doc(" Get the parent of the entity with given id.\n\n" + entity_id_param);
  const std::string get_entity_children_doc =
      getter_doc(" Get the child entities of the entity with given id.\n\n" + entity_id_param + kTypeFilterParams);
  const std::string get_entity_siblings_doc =
      getter_doc(" Get the sibling entities of the entity with given id.\n\n" + entity_id_param + kTypeFilterParams);
  const std::string get_entity_revisions_doc =
      getter_doc(" Get the revisions of the entity with given id.\n\n" + entity_id_param);
  const std::string get_entities_by_type_doc =
      getter_doc(" Get all entities of the entity type with given name.\n\n"
                 ":param entity_type_name: name of the entity type.\n"
                 ":param include_params: True to include the parameters of the entities.\n");

  api.method(
         "get_entity", "(self, id_: int, *, privileged: bool = False, workspace_id: int = None) -> 'Entity'",
         [](const kit::Args& args) {
           auto [self, id, privileged, workspace_id] = args.take<4>();
           // Settled before the handle is built, so later reads through the handle, and handles
           // made by its `parent`, use this same workspace.
           py::object workspace = workspace_or_job(workspace_id);
           py::list operations;
           // The path starts with the origin step alone, which lets `id` answer without a read.
           // The flag stored in it is used when the entity is read, and again by `revisions` and
           // `get_file`. An id that is not exactly an int is refused by the `Entity` constructor,
           // before any read.
           operations.append(py::make_tuple("origin", privileged));
           return name("Entity")(py::arg("api") = self, py::arg("workspace_id") = workspace,
                                 py::arg("origin_id") = id, py::arg("operations") = operations);
         },
         get_entity_doc.c_str())
      .method(
          "get_root_entities",
          "(self, *, include_params: bool = True, entity_type_names: Optional[List[str]] = None, "
          "privileged: bool = False, workspace_id: int = None) -> 'EntityList'",
          [](const kit::Args& args) {
            auto [self, include_params, entity_type_names, privileged, workspace_id] = args.take<5>();
            py::object workspace = workspace_or_job(workspace_id);
            // A root listing starts from no entity, and the `EntityList` constructor raises
            // TypeError if `root` comes with an origin.
            return name("EntityList")(py::arg("api") = self, py::arg("workspace_id") = workspace,
                                      py::arg("relation") = "root", py::arg("origin") = py::none(),
                                      py::arg("entity_type_names") = entity_type_names,
                                      py::arg("include_params") = include_params, py::arg("privileged") = privileged);
          },
          get_root_entities_doc.c_str())
      .method(
          "get_entity_parent",
          "(self, entity_id: int, *, privileged: bool = False, workspace_id: int = None) -> 'Entity'",
          [](const kit::Args& args) {
            auto [self, entity_id, privileged, workspace_id] = args.take<4>();
            // For entity 7 the handle's path becomes origin, parent. Its data then costs one
            // parent request for 7, because the walk does not read the origin of a longer path.
            return entity_handle(self, entity_id, privileged, workspace_id)
                .attr("parent")(py::arg("privileged") = privileged);
          },
          get_entity_parent_doc.c_str())
      .method("get_entity_children", kRelativesSignature, relatives_getter("children"),
              get_entity_children_doc.c_str())
      .method("get_entity_siblings", kRelativesSignature, relatives_getter("siblings"),
              get_entity_siblings_doc.c_str())
      .method(
          "get_entity_revisions",
          "(self, entity_id: int, *, privileged: bool = False, workspace_id: int = None) -> 'EntityRevisionList'",
          [](const kit::Args& args) {
            auto [self, entity_id, privileged, workspace_id] = args.take<4>();
            // `revisions` takes no flag of its own: it picks up the one that `get_entity` stored
            // in the origin step.
            return entity_handle(self, entity_id, privileged, workspace_id).attr("revisions")();
          },
          get_entity_revisions_doc.c_str())
      .method(
          "get_entities_by_type",
          "(self, entity_type_name: str, *, include_params: bool = True, privileged: bool = False, "
          "workspace_id: int = None) -> 'EntityList'",
          [](const kit::Args& args) {
            auto [self, entity_type_name, include_params, privileged, workspace_id] = args.take<5>();
            py::object workspace = workspace_or_job(workspace_id);
            // Its page requests make no check of their own, so the list is refused here.
            check_privileged(self, privileged);
            // The single name travels in a list because `EntityList` has one field for type names.
            // For the `types` relation, it takes element 0 and turns it into a type id when a page
            // is requested.
            py::list entity_type_names;
            entity_type_names.append(entity_type_name);
            return name("EntityList")(self, py::arg("workspace_id") = workspace, py::arg("relation") = "types",
                                      py::arg("origin") = py::none(), py::arg("entity_type_names") = entity_type_names,
                                      py::arg("include_params") = include_params, py::arg("privileged") = privileged);
          },
          get_entities_by_type_doc.c_str());
}

}  // namespace hadrel::platform_api
