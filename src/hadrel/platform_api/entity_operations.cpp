// What app code does with an Entity handle: list what lies around it, fetch its
// file, create children, revise, rename, delete and compute. The listings are
// lazy; every other operation hands the work to one operation of the client.
// None of them refreshes the handle: the new state travels in what they return.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// The flag of the path's last step: the `privileged` with which the handle was obtained.
py::object last_step_flag(py::handle self) {
  py::object operations = self.attr("_operations");
  // The index goes through Python's own lookup, where -1 means the last element. For the path
  // origin with False, then parent with True, the result is True. An empty path raises IndexError.
  return kit::unpack_pair(operations[py::int_(-1)]).second;
}

// The client's operation `operation`, looked up before the entity id is read,
// in the order a Python call `self._api.op(self.id, ...)` takes.
py::object client_operation(py::handle self, const char* operation) { return self.attr("_api").attr(operation); }

// The handle itself becomes the origin of the list, and its id is not read until a page is
// requested. The flag is the one given to this call, not the one stored in the path, so a handle
// obtained with `privileged` does not pass that right on to its listings.
py::object listing(py::handle self, const char* relation, py::handle include_params, py::handle entity_type_names,
                   py::handle privileged) {
  return name("EntityList")(py::arg("api") = self.attr("_api"), py::arg("workspace_id") = self.attr("_workspace_id"),
                            py::arg("relation") = relation, py::arg("origin") = self,
                            py::arg("entity_type_names") = entity_type_names,
                            py::arg("include_params") = include_params, py::arg("privileged") = privileged);
}

// Shared by `children` and `siblings`, which unpack their arguments by position: a parameter added
// or moved here needs the same change in both `take<4>` calls.
constexpr const char* kListingSignature =
    "(self, *, include_params: bool = True, entity_type_names: List[str] = None, privileged: bool = False) "
    "-> 'EntityList'";

const char* const kGetFileDoc =
    " Get the file of the entity.\n\n"
    ":return: File object (SourceType.URL)\n"
    ":raises ValueError: if file does not have a file associated with it.\n";

const char* const kComputeDoc =
    " ::version(v14.12.0)\n\n"
    "Run a callable entity controller method (view-method, button-method, step-method or preprocess-method) and\n"
    "return the result.\n\n"
    ":param method_name: Name of the controller method to call\n"
    ":param params: Params to call the method with\n"
    ":param timeout: Maximum job duration after which it will time out\n"
    ":return: Return value of the controller method\n";

}  // namespace

// Except for `children`, `siblings` and `revisions`, the bodies follow one pattern: look up the
// client operation, read the handle's id, then make the call. On a handle with a longer path the
// id may cost read requests, and if these fail the operation itself is not sent.
void add_entity_operations(kit::ClassBuilder& entity) {
  entity
      .method(
          "children", kListingSignature,
          [](const kit::Args& args) {
            auto [self, include_params, entity_type_names, privileged] = args.take<4>();
            // The text chooses the client request: `request_listing` maps `children` to
            // `_request_children_entities`, and `siblings` to its counterpart.
            return listing(self, "children", include_params, entity_type_names, privileged);
          },
          privileged_doc(" Get the child entities.\n\n"
                         ":param include_params: True to include the parameters of the child entities.\n"
                         ":param entity_type_names: Only filters the entities of the defined type(s) "
                         "(default = None, returns all).\n")
              .c_str())
      .method(
          "siblings", kListingSignature,
          [](const kit::Args& args) {
            auto [self, include_params, entity_type_names, privileged] = args.take<4>();
            return listing(self, "siblings", include_params, entity_type_names, privileged);
          },
          privileged_doc(" Get the sibling entities.\n\n"
                         ":param include_params: True to include the parameters of the sibling entities.\n"
                         ":param entity_type_names: Only filters the entities of the defined type(s) "
                         "(default = None, returns all).\n")
              .c_str())
      .method(
          "revisions", "(self) -> 'EntityRevisionList'",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // With no `privileged` parameter, the flag comes from how the handle was obtained.
            // After `get_entity(7, privileged=True)` it is True; for an item taken from an
            // `EntityList` it is False.
            return name("EntityRevisionList")(self.attr("_api"), py::arg("entity") = self,
                                              py::arg("privileged") = last_step_flag(self));
          },
          " Get all revisions of the entity. ")
      .method(
          "get_file", "(self) -> File",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::object get_entity_file = client_operation(self, "get_entity_file");
            // Read into a variable of its own because C++ does not fix the order in which call
            // arguments are evaluated, and reading the id can send requests or raise.
            py::object id = self.attr("id");
            // As with `revisions`, the file is fetched with the flag of the last path step, while
            // the workspace is the one the handle was made with.
            return get_entity_file(id, py::arg("privileged") = last_step_flag(self),
                                   py::arg("workspace_id") = self.attr("_workspace_id"));
          },
          kGetFileDoc)
      .method(
          "create_child",
          "(self, entity_type_name: str, name: str, *, params: Union[dict, Munch] = None, privileged: bool = False, "
          "**kwargs) -> 'Entity'",
          [](const kit::Args& args) {
            auto [self, entity_type_name, entity_name, params, privileged, kwargs] = args.take<6>();
            py::object create_child_entity = client_operation(self, "create_child_entity");
            // The id becomes the parent of the new entity. For a handle from `parent()` this walks
            // the path first, so a parent that cannot be read raises before the create operation
            // is called.
            py::object id = self.attr("id");
            // The child's workspace is the client's choice (a `workspace_id` among
            // kwargs, else the running job's), not this handle's.
            py::kwargs arguments;
            // Set even when it is None, so the client receives `params` explicitly and its own
            // default for it does not come into play.
            arguments["params"] = params;
            arguments["privileged"] = privileged;
            // Copied last, so these entries would win over the two above. The signature binds
            // `params` and `privileged` by name, which keeps those keys out of kwargs. A call with
            // `workspace_id=5` ends up as that keyword on the client's operation.
            for (auto [key, value] : py::reinterpret_borrow<py::dict>(kwargs)) arguments[key] = value;
            return create_child_entity(id, entity_type_name, entity_name, **arguments);
          },
          privileged_doc(
              " Create a child entity with given name and type.\n\n"
              ".. warning:: It is currently not possible to create a file-type entity\n"
              ".. warning:: Be aware that changes made using this method might not be reflected in subsequent API "
              "calls (e.g. \n"
              "    API.get_entity_children) within the same job because of internal caching.\n\n"
              ":param entity_type_name: type of the entity to be created (type must be a child-type of the parent "
              "entity).\n"
              ":param name: name of the entity to be created.\n"
              ":param params: params to be stored on the newly created entity.\n")
              .c_str())
      .method(
          "delete", "(self, *, privileged: bool = False) -> None",
          [](const kit::Args& args) {
            // The flag belongs to this call and defaults to False: a handle obtained with
            // `privileged=True` still needs it here. The same goes for `set_params` and `rename`.
            auto [self, privileged] = args.take<2>();
            py::object delete_entity = client_operation(self, "delete_entity");
            py::object id = self.attr("id");
            // The handle's kept result stays in place afterwards, so a name read before the
            // deletion still answers from memory.
            return delete_entity(id, py::arg("privileged") = privileged,
                                 py::arg("workspace_id") = self.attr("_workspace_id"));
          },
          privileged_doc(" Delete the entity.\n\n").c_str())
      .method(
          "set_params", "(self, params: Union[dict, Munch], *, privileged: bool = False) -> 'Entity'",
          [](const kit::Args& args) {
            auto [self, params, privileged] = args.take<3>();
            py::object set_entity_params = client_operation(self, "set_entity_params");
            py::object id = self.attr("id");
            // If `last_saved_params` was read earlier on this handle, `_resolve` goes on returning
            // that kept result after the new revision is stored. Code that needs the stored values
            // should take them from the returned entity. Unlike `create_child`, this call passes
            // the handle's workspace.
            return set_entity_params(id, params, py::arg("privileged") = privileged,
                                     py::arg("workspace_id") = self.attr("_workspace_id"));
          },
          privileged_doc(" Create a new revision of the entity, storing given params.\n\n"
                         ".. warning:: Be aware that changes made using this method might not be reflected in "
                         "subsequent API calls (e.g. \n"
                         "    Entity.last_saved_params) within the same job because of memoization.\n\n"
                         ":param params: params to be stored on the newly created entity revision.\n")
              .c_str())
      .method(
          "rename", "(self, name: str, *, privileged: bool = False) -> 'Entity'",
          [](const kit::Args& args) {
            // Not called `name`, because that is the function this namespace uses to look up
            // members of the module, and a local of the same name would hide it.
            auto [self, new_name, privileged] = args.take<3>();
            py::object rename_entity = client_operation(self, "rename_entity");
            py::object id = self.attr("id");
            // A name kept from an earlier read stays the old one on this handle; the entity
            // returned by the client is the one to use from here on.
            return rename_entity(id, new_name, py::arg("privileged") = privileged,
                                 py::arg("workspace_id") = self.attr("_workspace_id"));
          },
          privileged_doc(" Rename the entity (creates a revision).\n\n"
                         ".. warning:: Be aware that changes made using this method might not be reflected in "
                         "subsequent API calls (e.g. \n"
                         "    Entity.name) within the same job because of memoization.\n\n"
                         ":param name: name of the newly created entity revision.\n")
              .c_str())
      .method(
          "compute", "(self, method_name: str, *, params: Union[dict, Munch], timeout: int = None) -> dict",
          [](const kit::Args& args) {
            // There is no `privileged` here, since `entity_compute` has no such parameter.
            // `params` has no default, so a method that needs none still has to be given an empty
            // dict.
            auto [self, method_name, params, timeout] = args.take<4>();
            py::object entity_compute = client_operation(self, "entity_compute");
            // The workspace is read before the id, in the order of the keywords in the call below.
            py::object workspace_id = self.attr("_workspace_id");
            py::object id = self.attr("id");
            // `entity_compute` accepts keywords only, so these names must match its signature. A
            // timeout of None can be passed straight through, because it is treated there as not
            // given.
            return entity_compute(py::arg("workspace_id") = workspace_id, py::arg("entity_id") = id,
                                  py::arg("method_name") = method_name, py::arg("params") = params,
                                  py::arg("timeout") = timeout);
          },
          kComputeDoc);
}

}  // namespace hadrel::platform_api
