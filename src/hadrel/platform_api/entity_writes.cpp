// Entity writes: create a child, store new parameters, rename, delete, and
// the upload data of a file that goes with a new child entity. None of them
// touches the cache of read requests.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Goes into the docs of the methods that return a changed or new entity. It is a directive of the
// documentation markup, so the text before it must end with a line break.
constexpr const char* kMemoizationWarning =
    ".. warning:: Be aware that changes made using this method might not be reflected in subsequent API calls (e.g. \n"
    "    API.get_entity) within the same job because of memoization.\n";

// The form module's names, taken once for a write.
struct FormModule {
  // The order of the fields matters: form_module fills them by position, and as both have the same
  // type, a swap would compile without complaint.
  py::object serialize_params;
  py::object reserved_names;
};

FormModule form_module() { return {kSerializeParams.get(), kReservedParamNames.get()}; }

const kit::ModuleName kSorted("builtins", "sorted");

// The platform keeps these names for the entity itself. They are examined in
// sorted order, so that the same parameters always give the same message.
void refuse_reserved_names(py::handle params, const FormModule& form, const char* error_type) {
  // If two reserved names are used at once, the one that sorts first is named in the error,
  // whatever the order of the caller's dictionary.
  py::object reserved = kSorted.get()(form.reserved_names);
  // `get` gives None for an absent key, so one test covers both a missing parameter and one set to
  // None. The parameters must therefore offer a dict-like `get`.
  for (py::handle key : reserved)
    if (kit::truthy(params.attr("get")(key)))
      raise_error(error_type, "Not allowed to use '" + kit::str(key) + "' as param on an entity.");
}

// The entity as the write left it, as a handle that starts out resolved.
py::object written_entity(py::handle api, const py::object& response, py::handle workspace_id) {
  // Built from the write's own reply and not by reading the entity again: the memoized
  // `_request_entity` could still give the state from before the write.
  py::object resolved = name("_ResolvedEntity")
                            .attr("from_json")(response.attr("json")(), py::arg("api") = api,
                                               py::arg("workspace_id") = workspace_id);
  return name("Entity").attr("_from_resolved")(resolved, py::arg("workspace_id") = workspace_id);
}

py::object privileged_query(py::handle api, py::handle privileged) {
  return api.attr("_privileged_query_params")(privileged);
}

}  // namespace

// The writes share one order: settle the workspace, check the privilege, refuse bad input, send,
// check the status, and only then read the reply. Input is thus refused before the platform is
// changed. None of these methods is memoized, since a repeated call has to be sent again.
void add_entity_writes(kit::ClassBuilder& api) {
  const std::string workspace_param =
      ":param workspace_id: the workspace (default = the workspace of the running app).\n";
  const std::string create_child_entity_doc = privileged_doc(
      " Create a child entity with given name and type.\n\n"
      ".. warning:: It is currently not possible to create a file-type entity\n" +
      std::string(kMemoizationWarning) +
      "\n:param parent_entity_id: id of the entity under which the child is created.\n"
      ":param entity_type_name: type of the entity to be created (type must be a child-type of the parent entity).\n"
      ":param name: name of the entity to be created.\n"
      ":param params: params to be stored on the newly created entity.\n" +
      workspace_param);
  const std::string delete_entity_doc =
      privileged_doc(" Delete the entity with given id.\n\n:param entity_id: entity_id\n" + workspace_param);
  const std::string set_entity_params_doc = privileged_doc(
      " Create a new revision of the entity, storing given params.\n\n" + std::string(kMemoizationWarning) +
      "\n:param entity_id: entity_id\n"
      ":param params: params to be stored on the newly created entity revision.\n" +
      workspace_param);
  const std::string rename_entity_doc = privileged_doc(
      " Rename the entity (creates a revision).\n\n" + std::string(kMemoizationWarning) +
      "\n:param entity_id: entity_id\n"
      ":param name: name of the newly created entity revision.\n" +
      workspace_param);
  const std::string generate_upload_url_doc = privileged_doc(
      " Get the data with which a file is uploaded along with the creation of a child entity of the given type, so "
      "that app code need not know the platform's endpoints. Any other use is discouraged.\n\n"
      ":param entity_type_name: type of the entity that the file goes with.\n" +
      workspace_param);

  api.method(
         "create_child_entity",
         "(self, parent_entity_id: int, entity_type_name: str, name: str, *, params: Union[dict, Munch] = None, "
         "privileged: bool = False, workspace_id: int = None, **kwargs) -> 'Entity'",
         [](const kit::Args& args) {
           auto [self, parent_entity_id, entity_type_name, entity_name, params, privileged, workspace_id, kwargs] =
               args.take<8>();
           py::object workspace = workspace_or_job(workspace_id);
           check_privileged(self, privileged);
           FormModule form = form_module();
           // Must come before the type lookup, which may send requests. None is the default and
           // has no `get`, so missing parameters skip the check.
           if (kit::truthy(params)) refuse_reserved_names(params, form, "EntityCreateError");
           // The platform takes the type's id, not its name. An unknown name raises ValueError
           // here, before anything is created.
           py::object entity_type = self.attr("_request_entity_type_id")(workspace, entity_type_name);
           // Missing parameters are serialized as an empty dictionary, so `properties` is present
           // in the body in either case.
           py::object properties = form.serialize_params(
               kit::truthy(params) ? py::reinterpret_borrow<py::object>(params) : py::object(py::dict()));
           py::dict body = kit::dict({{"name", py::reinterpret_borrow<py::object>(entity_name)},
                                      {"entity_type", entity_type},
                                      {"properties", properties}});
           py::dict extra = py::reinterpret_borrow<py::dict>(kwargs);
           // `filename` is the only extra keyword that is used, and it is sent only when it has a
           // value; others are accepted without effect.
           if (extra.contains("filename") && kit::truthy(extra["filename"])) body["filename"] = extra["filename"];
           // Creating is not repeated: a retry after a lost reply would make a second entity.
           std::string path = entity_path(workspace, parent_entity_id) + "entities/";
           py::object response = send(self, Session::WithoutRetries, "post", path,
                                      privileged_query(self, privileged), body);
           check_status(response, "EntityCreateError", "Could not create entity, or you do not have permission");
           // The child gets the settled workspace, not the argument, which may have been None.
           return written_entity(self, response, workspace);
         },
         create_child_entity_doc.c_str())
      .method(
          "delete_entity", "(self, entity_id: int, *, privileged: bool = False, workspace_id: int = None) -> None",
          [](const kit::Args& args) {
            auto [self, entity_id, privileged, workspace_id] = args.take<4>();
            py::object workspace = workspace_or_job(workspace_id);
            check_privileged(self, privileged);
            std::string path = entity_path(workspace, entity_id);
            py::object response = send(self, Session::WithRetries, "delete", path, privileged_query(self, privileged));
            // Both codes count as success, as a deletion may be answered with or without a body;
            // the body is not read in either case. The other writes give no such list because they
            // need the entity in the reply.
            check_status(response, "EntityDeleteError",
                         "Could not delete entity with id " + id_text(entity_id) + ", or you do not have permission",
                         {200, 204});
            // The empty object reaches Python as None, in keeping with the signature.
            return py::object();
          },
          delete_entity_doc.c_str())
      .method(
          "set_entity_params",
          "(self, entity_id: int, params: Union[dict, Munch], *, privileged: bool = False, workspace_id: int = None) "
          "-> 'Entity'",
          [](const kit::Args& args) {
            auto [self, entity_id, params, privileged, workspace_id] = args.take<5>();
            py::object workspace = workspace_or_job(workspace_id);
            check_privileged(self, privileged);
            FormModule form = form_module();
            // There is no test for missing parameters as in create_child_entity, because they are
            // required here. An empty dictionary passes and is sent as empty properties, while
            // None fails for want of `get`.
            refuse_reserved_names(params, form, "EntityReviseError");
            // Serialized only after the reserved names have been refused, so the check sees the
            // caller's own keys.
            py::dict body = kit::dict({{"properties", form.serialize_params(params)}});
            std::string path = entity_path(workspace, entity_id);
            py::object response = send(self, Session::WithRetries, "patch", path,
                                       privileged_query(self, privileged), body);
            check_status(response, "EntityReviseError",
                         "Could not create a new revision for entity with id " + id_text(entity_id) +
                             ", or you do not have permission");
            // The returned handle shows the new revision. Handles made earlier are separate
            // objects and are not updated by this call.
            return written_entity(self, response, workspace);
          },
          set_entity_params_doc.c_str())
      .method(
          "rename_entity",
          "(self, entity_id: int, name: str, *, privileged: bool = False, workspace_id: int = None) -> 'Entity'",
          [](const kit::Args& args) {
            auto [self, entity_id, new_name, privileged, workspace_id] = args.take<5>();
            py::object workspace = workspace_or_job(workspace_id);
            check_privileged(self, privileged);
            // The name travels alone, so the parameters need neither serializing nor the check for
            // reserved names.
            py::dict body = kit::dict({{"name", py::reinterpret_borrow<py::object>(new_name)}});
            // Renaming has its own path below the entity's and is a post, while new parameters are
            // sent as a patch to the entity's path itself.
            std::string path = entity_path(workspace, entity_id) + "rename/";
            py::object response = send(self, Session::WithRetries, "post", path,
                                       privileged_query(self, privileged), body);
            check_status(response, "EntityReviseError",
                         "Could not rename entity with id " + id_text(entity_id) + ", or you do not have permission");
            return written_entity(self, response, workspace);
          },
          rename_entity_doc.c_str())
      .method(
          "generate_upload_url",
          "(self, entity_type_name: str, *, privileged: bool = False, workspace_id: int = None) -> dict",
          [](const kit::Args& args) {
            auto [self, entity_type_name, privileged, workspace_id] = args.take<4>();
            py::object workspace = workspace_or_job(workspace_id);
            check_privileged(self, privileged);
            // As in create_child_entity, the name is turned into an id first, and an unknown name
            // raises ValueError before the upload data is asked for.
            py::object entity_type = self.attr("_request_entity_type_id")(workspace, entity_type_name);
            std::string path = "workspaces/" + kit::path_segment(workspace) + "/entity_types/" +
                               kit::path_segment(entity_type) + "/upload/";
            // Sent without a body: the path already names the workspace and the type, and the
            // query carries the privilege. Unlike the creation of a child this post is retried, as
            // it only obtains data for an upload.
            py::object response = send(self, Session::WithRetries, "post", path, privileged_query(self, privileged));
            // No message for a missing type or permission is made here; any status but 200 is an
            // internal error.
            if (status_of(response) != 200) raise_internal_error();
            // The platform's data is passed on as parsed, without a check of its fields, so the
            // caller depends directly on their names.
            return response.attr("json")();
          },
          generate_upload_url_doc.c_str());
}

}  // namespace hadrel::platform_api
