// How the worker API's failures become SDK errors: HTTP replies with an
// unexpected status (by their in-band error type first, then by status), and
// terminal job replies that are not a success (by their error type).
#include <string>

#include "hadrel/external/_worker/worker.hpp"

namespace hadrel::external::_worker {
namespace {

constexpr const char* kSessionLost = "error_session_lost";
constexpr const char* kTimeout = "error_timeout";
constexpr const char* kContentVersion = "content_version_not_supported";
constexpr const char* kLicense = "error_license";

// Absent, null, or an empty text or object.
bool empty(py::handle value) {
  if (!value || value.is_none()) return true;
  if (py::isinstance<py::str>(value) || py::isinstance<py::dict>(value)) return py::len(value) == 0;
  return false;
}

// `mapping[key]` when the mapping has it, else a null object. A reply member
// that is not an object counts as empty: a gateway may answer any JSON.
py::object member(py::handle mapping, const char* key) {
  if (!py::isinstance<py::dict>(mapping)) return py::object();
  py::handle found = PyDict_GetItemString(mapping.ptr(), key);
  return py::reinterpret_borrow<py::object>(found);
}

py::object error_object(py::handle reply) {
  py::object error = member(reply, "error");
  return empty(error) || !py::isinstance<py::dict>(error) ? py::object(py::dict()) : error;
}

py::object decoded_body(py::handle response) {
  try {
    return response.attr("json")();
  } catch (py::error_already_set& error) {
    // A body nested deeper than the decoder goes is as unreadable as one that is not JSON.
    if (!error.matches(PyExc_ValueError) && !error.matches(PyExc_RecursionError)) throw;
    return py::dict();
  }
}

// Raises `error_type(message)`, or `error_type(fallback)` when the message is empty.
[[noreturn]] void raise_with(const char* error_type, const std::string& message, const std::string& fallback) {
  kit::raise(name(error_type), message.empty() ? fallback : message);
}

std::string text_of(const py::object& value) { return empty(value) ? std::string() : kit::str(value); }

[[noreturn]] void raise_for_status(py::handle response) {
  int status = status_of(response);
  py::object body = decoded_body(response);
  py::object error = error_object(body);
  py::object type = member(error, "type");
  std::string error_type = type ? kit::str(type) : std::string();
  std::string message = text_of(member(error, "message"));
  if (message.empty()) message = text_of(member(body, "detail"));

  if (type && (error_type == "no_worker_online" || error_type == "worker_kind_not_allowed")) {
    if (message.empty()) message = "Worker kind not available (" + error_type + ").";
    kit::raise(PyExc_ConnectionError, message);
  }
  if (type && error_type == kSessionLost)
    raise_with("WorkerSessionError", message, "Worker session was lost; the job cannot continue.");
  if (status == 400) raise_with("BadRequestError", message, "Bad request to the worker API");
  if (status == 401 || status == 403)
    raise_with("PermissionDeniedError", message, "Not permitted to access the worker API");
  if (status == 404) raise_with("ResourceNotFoundError", message, "Worker job not found");
  kit::raise(name("InternalError"));
}

py::object map_response(py::handle job, py::handle response_data) {
  py::object status = response_data[py::str("status")];
  if (status.equal(py::str("success"))) return name("_extract_result")(response_data);
  if (status.equal(py::str("cancelled"))) kit::raise(name("ExecutionError"), "External analysis was cancelled.");
  py::object error = error_object(response_data);
  std::string message = text_of(member(error, "message"));
  std::string error_type = text_of(member(error, "type"));
  if (error_type == kSessionLost)
    raise_with("WorkerSessionError", message, "Worker session was lost; the job cannot continue.");
  if (error_type == kTimeout) {
    if (message.empty()) message = "Timeout: external analysis has taken too long";
    kit::raise(PyExc_TimeoutError, message);
  }
  if (error_type == kContentVersion)
    kit::raise(name("ExecutionError"),
               "Current worker version does not support the feature you are requesting for worker kind '" +
                   kit::str(job.attr("_worker_kind")) + "'.");
  if (error_type == kLicense) raise_with("LicenseError", message, "No license available.");
  raise_with("ExecutionError", message, "Something went wrong during the execution.");
}

}  // namespace

py::object map_job_response(py::handle job, py::handle response_data) { return map_response(job, response_data); }

void define_failure_mapping(const kit::Module& module) {
  module.add("_SESSION_LOST_ERROR_TYPE", py::str(kSessionLost));
  module.add("_TIMEOUT_ERROR_TYPE", py::str(kTimeout));
  module.add("_CONTENT_VERSION_ERROR_TYPE", py::str(kContentVersion));
  module.add("_LICENSE_ERROR_TYPE", py::str(kLicense));
  module.def(
      "_raise_for_status", "(response) -> NoReturn",
      [](const kit::Args& args) -> py::object { raise_for_status(args[0]); },
      "Raises the SDK error for a worker API reply with an unexpected status: by the error type it "
      "carries first, then by its status.");
}

}  // namespace hadrel::external::_worker
