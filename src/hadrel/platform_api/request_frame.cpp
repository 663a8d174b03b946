// The request frame every operation of the REST client follows.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Carries a client operation from its preconditions to the check of its answer. An operation
// settles its workspace and privilege, builds a path and calls `send`, which adds the host, the
// checked headers and the time-out to a session of the job context. The response then goes through
// `check_status`, `raise_for_status` or the operation's own test of `status_of`. Error types are
// looked up by name in the module, so `import_names` has to run before one can be raised.
const kit::ModuleName kHttpError("requests", "HTTPError");

}  // namespace

py::object name(const char* attribute) { return kit::module_attribute("hadrel.platform_api", attribute); }

// `raise_error` and `check_status` take error types as text, so a misspelt or unbound name shows
// up only when the error is due.
void import_names(const kit::Module& module) {
  module.import_from("hadrel.core",
                     {"File", "Color", "_get_wait_times_for_stepwise_polling", "_get_view_result_types",
                      "_get_button_result_types", "_Context", "_MultipartEncoder", "_get_requests_headers",
                      "_get_requests_user_agent_header", "_url_slash"});
  module.import_from("hadrel.errors",
                     {"ResourceNotFoundError", "ComputeError", "EntityNotFoundError", "InternalError",
                      "EntityCreateError", "EntityDeleteError", "EntityReviseError", "PermissionDeniedError",
                      "BadRequestError", "PreconditionFailedError"});
}

py::object checked_headers(py::handle api) {
  py::object headers = api.attr("_headers");
  // A client without this header passes unchecked; only a value that is present is tested.
  py::object authorization = headers.attr("get")("Authorization");
  if (!authorization.is_none()) kit::check_token_header(authorization);
  return headers;
}

py::object send(py::handle api, Session session, const char* method, const std::string& path, py::object params,
                py::object json) {
  py::object context = name("_Context");
  py::object chosen = context.attr(session == Session::WithRetries ? "session_with_retries" : "session");
  py::kwargs options;
  // Null means the C++ default `py::object()`. A Python None is not null and would be passed on as
  // an argument.
  if (params) options["params"] = params;
  if (json) options["json"] = json;
  options["headers"] = checked_headers(api);
  options["timeout"] = name("_REQUEST_TIMEOUT");
  // Encoded strictly: a host that UTF-8 cannot write fails here, before any request.
  return chosen.attr(method)(py::str(kit::encoded(api.attr("host")) + path), **options);
}

int status_of(const py::object& response) { return response.attr("status_code").cast<int>(); }

void raise_error(const char* type_name, const std::string& message) { kit::raise(name(type_name), message); }

void raise_internal_error() { kit::raise(name("InternalError")); }

// Success is tested first, so a caller may list even 404 as a good answer. With the default {200},
// a 201 or a 500 raises InternalError, and a 404 raises `error_type`.
void check_status(const py::object& response, const char* error_type, const std::string& message,
                  std::initializer_list<int> success) {
  int status = status_of(response);
  for (int expected : success)
    if (status == expected) return;
  if (status == 403 || status == 404) raise_error(error_type, message);
  raise_internal_error();
}

void raise_for_status(const py::object& response) {
  int status = status_of(response);
  // Redirect statuses count as success here; errors start at 400.
  if (status < 400) return;
  std::string kind = status < 500 ? " Client Error: " : " Server Error: ";
  // A 404 with the reason "Not Found" reads "404 Client Error: Not Found". The response is
  // attached, so a handler can still inspect it.
  py::object error = kHttpError.get()(
      kit::text(std::to_string(status) + kind + kit::str(response.attr("reason"))), py::arg("response") = response);
  kit::raise_instance(error);
}

void check_privileged(py::handle api, py::handle privileged) {
  // A falsy `privileged` ends the test before the token type is read.
  if (kit::truthy(privileged) && !py::str(api.attr("_token_type")).equal(py::str("app_token")))
    kit::raise(PyExc_ValueError, "Can only use `privileged=True` within the context of the app.");
}

py::object workspace_or_job(py::handle workspace_id) {
  // Tested for truth, so 0 or an empty string falls back to the job's workspace just as None does.
  if (kit::truthy(workspace_id)) return py::reinterpret_borrow<py::object>(workspace_id);
  py::object job_workspace = name("_Context").attr("workspace_id");
  if (kit::truthy(job_workspace)) return job_workspace;
  kit::raise(PyExc_ValueError, "`workspace_id` is required if API is initiated outside of a HADREL app.");
}

void memoize(kit::ClassBuilder& api, const char* operation) {
  // Read from the module being loaded: it is not importable until loading ends.
  api.decorate(operation, api.module().module().attr("_memoize"));
}

std::string id_text(py::handle id) { return kit::str(id); }

std::string entity_path(py::handle workspace_id, py::handle entity_id) {
  // Workspace 3 and entity 7 give "workspaces/3/entities/7/". There is no leading slash: `send`
  // appends the path directly to the host.
  return "workspaces/" + kit::path_segment(workspace_id) + "/entities/" + kit::path_segment(entity_id) + "/";
}

}  // namespace hadrel::platform_api
