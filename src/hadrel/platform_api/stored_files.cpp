// Files the platform stores: an entity's file and the file manager's files.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {

// Gives access to stored files in two ways. `get_entity_file` asks the platform for a temporary
// link and wraps that link in a File, while `_get_file_by_source_id` makes no request through
// `send` and wraps the platform's own download URL together with the headers it needs.
// `_get_file_resource` fetches the JSON describing a file and builds a `_FileResource` from it,
// and is memoized.
void add_stored_files(kit::ClassBuilder& api) {
  api.method(
         "get_entity_file", "(self, entity_id: int, *, privileged: bool = False, workspace_id: int = None) -> File",
         [](const kit::Args& args) {
           auto [self, entity_id, privileged, workspace_id] = args.take<4>();
           // Workspace, privilege and id type are settled in this order before the request is
           // sent, so a wrong argument costs no traffic.
           py::object workspace = workspace_or_job(workspace_id);
           check_privileged(self, privileged);
           // The exact check also refuses bool and other subclasses of int: True would otherwise
           // pass as an integer.
           if (!PyLong_CheckExact(entity_id.ptr()))
             kit::raise(PyExc_TypeError, "Incorrect entity id '" + kit::str(entity_id) + "' (must be integer)");
           std::string path = entity_path(workspace, entity_id) + "download/";
           py::object response =
               send(self, Session::WithRetries, "get", path, self.attr("_privileged_query_params")(privileged));
           if (status_of(response) != 200)
             kit::raise(PyExc_ValueError, "Entity with id " + id_text(entity_id) + " does not have a file.");
           // The temporary link carries its own authorisation: no client header goes with it.
           return name("File").attr("from_url")(response.attr("json")()["temporary_download_url"]);
         },
         privileged_doc(" Get the file of the entity.\n\n:param entity_id: id of the entity.\n:param workspace_id: "
                        "id of the workspace (default: the workspace of the app).")
                 .append(":return: File object (SourceType.URL)\n:raises ValueError: if file does not have a file "
                         "associated with it.\n")
             .c_str())
      .method("_get_file_resource", "(self, *, workspace_id: int, source_id: int) -> '_FileResource'",
              [](const kit::Args& args) {
                auto [self, workspace_id, source_id] = args.take<3>();
                py::object response = send(self, Session::WithRetries, "get",
                                           "workspaces/" + kit::path_segment(workspace_id) + "/files/" + kit::path_segment(source_id) + "/");
                if (status_of(response) != 200) kit::raise(PyExc_FileNotFoundError, "Could not retrieve file.");
                // The source id is handed on separately from the reply, as the caller gave it.
                return name("_FileResource").attr("_from_json")(source_id, response.attr("json")());
              });
  // Wrapping needs an operation that is already added, so the chain of definitions is interrupted
  // here and resumed below.
  memoize(api, "_get_file_resource");
  api.method("_get_file_by_source_id", "(self, *, workspace_id: int, source_id: int) -> File",
              [](const kit::Args& args) {
                auto [self, workspace_id, source_id] = args.take<3>();
                // This method bypasses `send`, so it has to run the token check itself before the
                // header leaves the client.
                py::object client_headers = checked_headers(self);
                // Only these two headers are copied into a new dict; other client headers stay out
                // of the download.
                py::dict headers = kit::dict({{"User-Agent", client_headers["User-Agent"]},
                                              {"Authorization", client_headers["Authorization"]}});
                std::string url = kit::encoded(self.attr("host")) + "workspaces/" + kit::path_segment(workspace_id) +
                                  "/files/" + kit::path_segment(source_id) + "/download/";
                return name("File").attr("from_url")(py::str(url), py::arg("headers") = headers);
              });
}

}  // namespace hadrel::platform_api
