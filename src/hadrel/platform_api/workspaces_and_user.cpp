// Workspaces, read with a personal access token, and the current user.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Adds the current-user and workspace methods to the client's class. The public `get_current_user`
// and `get_workspace` delegate to underscored methods, which send the request, check the status
// and build the object from the JSON; `get_workspaces` hands its filters to a WorkspaceList
// instead. Both workspace requests first compare the client's `_token_type` with the personal kind
// and raise PermissionDeniedError before anything is sent. Each of the three underscored request
// methods is passed to memoize by name once it has been added.
bool has_personal_token(py::handle api) {
  return py::str(api.attr("_token_type")).equal(py::str("hdrl_access_token"));
}

}  // namespace

// Extends a builder the caller owns and does not call build() on it. The methods expect the
// finished class to offer `_token_type` and `_request_app_id`.
void add_workspaces_and_user(kit::ClassBuilder& api) {
  api.method(
         "get_current_user", "(self) -> User",
         [](const kit::Args& args) { return args[0].attr("_get_current_user")(); },
         " Get the user on whose behalf the client calls. ")
      .method("_get_current_user", "(self) -> User", [](const kit::Args& args) {
        py::handle self = args[0];
        py::object response = send(self, Session::WithRetries, "get", "users/current/");
        // Every status but 200 ends in the same ValueError, before the body is parsed.
        if (status_of(response) != 200) kit::raise(PyExc_ValueError, "Could not retrieve current user.");
        return name("User").attr("_from_json")(self, response.attr("json")());
      });
  // The public method looks this one up on the instance, so its calls go through whatever memoize
  // leaves under the name.
  memoize(api, "_get_current_user");
  api.method(
         "get_workspaces", "(self, *, app_name: str = None, include_archived: bool = False) -> 'WorkspaceList'",
         [](const kit::Args& args) {
           auto [self, app_name, include_archived] = args.take<3>();
           // No request is sent in this body; the list object gets the client and both filters.
           return name("WorkspaceList")(py::arg("api") = self, py::arg("app_name") = app_name,
                                        py::arg("include_archived") = include_archived);
         },
         " Get the workspaces (requires a token set on the API class).\n\n"
         ":param app_name: only the workspaces of the app with this name.\n"
         ":param include_archived: include archived workspaces (permitted only for organisation "
         "administrators).\n")
      .method(
          "get_workspace", "(self, id_: int) -> Workspace",
          [](const kit::Args& args) { return args[0].attr("_request_workspace")(py::arg("workspace_id") = args[1]); },
          " Get the workspace with given id (requires a token set on the API class).\n\n:param id_: workspace_id\n")
      .method("_request_workspace", "(self, *, workspace_id: int) -> Workspace", [](const kit::Args& args) -> py::object {
        auto [self, workspace_id] = args.take<2>();
        // Checked ahead of the request, so a client with another kind of token gets this
        // explanation and not a status error.
        if (!has_personal_token(self))
          raise_error("PermissionDeniedError",
                      "Cannot retrieve workspace(s) without a token. Please initialize the API class with a `token` "
                      "argument.");
        // The id becomes one segment of the path: 12 gives `workspaces/12/`.
        py::object response = send(self, Session::WithRetries, "get", "workspaces/" + kit::path_segment(workspace_id) + "/");
        // One message covers both a workspace that does not exist and one the user may not read.
        check_status(response, "ResourceNotFoundError",
                     "Could not find workspace with id " + id_text(workspace_id) +
                         ", or you do not have permission to access");
        // The client passes itself along, so later reads on the workspace run through this same
        // client.
        return name("Workspace").attr("_from_json")(self, response.attr("json")());
      });
  memoize(api, "_request_workspace");
  api.method("_request_workspaces",
             "(self, *, limit: int, offset: int, include_archived: bool, app_name: Optional[str]) -> tuple",
             [](const kit::Args& args) -> py::object {
               auto [self, limit, offset, include_archived, app_name] = args.take<5>();
               if (!has_personal_token(self))
                 raise_error("PermissionDeniedError",
                             "Cannot retrieve workspace(s) without a token. Please initialize the API class with a "
                             "token argument.");
               // The arguments are handles that own nothing, so each is borrowed into an owning
               // object for the dict.
               py::dict query = kit::dict({{"limit", py::reinterpret_borrow<py::object>(limit)},
                                           {"offset", py::reinterpret_borrow<py::object>(offset)},
                                           {"include_archived", py::reinterpret_borrow<py::object>(include_archived)}});
               // The query filters by the app's id, not its name, so the name is resolved first.
               // None or an empty name leaves `app` out, and the list is not narrowed to one app.
               if (kit::truthy(app_name)) query["app"] = self.attr("_request_app_id")(app_name);
               py::object response = send(self, Session::WithRetries, "get", "workspaces/", query);
               int status = status_of(response);
               // Must come before the general test: 403 also differs from 200 and would otherwise
               // be reported as an internal error.
               if (status == 403)
                 raise_error("PermissionDeniedError",
                             "You do not have permission to access this resource (with the specified parameters).");
               if (status != 200) raise_internal_error();
               py::object reply = response.attr("json")();
               py::list workspaces;
               for (py::handle item : reply["results"])
                 workspaces.append(name("Workspace").attr("_from_json")(self, item));
               // The count is the reply's own figure, not the length of the list built here, which
               // holds just the items of this one reply.
               return py::make_tuple(reply["count"], workspaces);
             });
  memoize(api, "_request_workspaces");
}

}  // namespace hadrel::platform_api
