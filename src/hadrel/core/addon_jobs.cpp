// _post_on_addon_endpoint: one job of a platform add-on service, run to its end.
//
// The job is posted to the service's job path with the running job's token;
// the reply (and every poll of the job afterwards) reports its state:
// "running", "success" with the job's "result", or "failed" with the "error"
// that the service names. A failure the caller maps becomes its own error;
// every other failure, the time-out included, is an InternalError.
#include <algorithm>
#include <string>

#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Each request to the platform gets at most this many seconds.
constexpr int kRequestTimeout = 10;

const kit::ModuleName kInternalError("hadrel.errors", "InternalError");

py::object name(const char* attribute) { return kit::module_attribute("hadrel.core", attribute); }

[[noreturn]] void internal_error(const std::string& message) { kit::raise(kInternalError.get(), message); }

// The body's JSON text, written by the standard encoder before anything is
// sent. Whatever the encoder refuses (a value of no JSON type, a key that is
// not text, NaN or infinity, a cycle, nesting deeper than the interpreter
// recurses) starts no job; the encoder's error stays as the cause.
py::bytes json_body(py::handle body) {
  try {
    py::kwargs strict;
    strict["allow_nan"] = false;
    return py::bytes(kit::json_dumps(body, strict));
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_Exception)) throw;
    kit::raise_from(kInternalError.get(), "The add-on job was not started: its body cannot be written as JSON",
                    error);
  }
}

// One request through `session`; a request that does not reach the platform
// is an InternalError that names what went wrong, but not the request itself.
py::object request(const char* session, const char* method, const std::string& url, py::kwargs options) {
  try {
    return name("_Context").attr(session).attr(method)(py::str(url), **options);
  } catch (py::error_already_set& error) {
    if (!error.matches(kRequestException.get())) throw;
    kit::raise_from(kInternalError.get(),
                    "The add-on job could not be reached: " + kit::str(error.type().attr("__name__")), error);
  }
}

// The JSON object that a request answered, or InternalError.
py::dict state_of(const py::object& response) {
  int status = response.attr("status_code").cast<int>();
  if (status != 200 && status != 201)
    internal_error("The add-on job was refused: the platform answered with status " + std::to_string(status));
  py::object reply;
  try {
    reply = response.attr("json")();
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_ValueError)) throw;
    internal_error("The add-on job answered with a reply that is not JSON");
  }
  if (!PyDict_Check(reply.ptr())) internal_error("The add-on job answered with a reply that is not an object");
  return reply;
}

// Raises the error of a failed job: the caller's class for a mapped error
// name, InternalError for any other.
[[noreturn]] void raise_failure(const py::dict& state, py::handle error_mapping) {
  py::object error = state.contains("error") ? py::object(state["error"]) : py::object(py::dict());
  if (!PyDict_Check(error.ptr())) error = py::dict();
  py::object error_name = error.attr("get")("name", "");
  std::string message = kit::str(error.attr("get")("message", ""));
  if (!error_mapping.is_none() && error_mapping.contains(error_name))
    kit::raise(error_mapping[error_name], message);
  internal_error("The add-on job failed: " + kit::str(error_name) + ": " + message);
}

py::object post_on_addon_endpoint(py::handle path, py::handle body, py::handle timeout, py::handle error_mapping) {
  // Encoded strictly: a URL that UTF-8 cannot write fails here, before any request.
  std::string url = kit::encoded(name("_get_api_endpoint")()) + kit::encoded(path);
  py::object token = name("_Context").attr("job_token");
  if (token.is_none()) kit::raise(PyExc_EnvironmentError, "Token is not set");
  kit::check_token_header(token);
  py::object headers = name("_get_requests_headers")(token);

  // Posting starts a job: it is never sent twice. A body of None posts nothing,
  // and so names no content type.
  py::kwargs create;
  if (body.is_none()) {
    create["headers"] = headers;
  } else {
    create["data"] = json_body(body);
    py::dict json_headers;
    json_headers.attr("update")(headers);
    json_headers["Content-Type"] = "application/json";
    create["headers"] = json_headers;
  }
  create["timeout"] = kRequestTimeout;
  py::dict state = state_of(request("session", "post", url, create));
  if (!state.contains("id")) internal_error("The add-on job answered without a job id");
  std::string job_url = url + kit::encoded(state["id"]) + "/";

  py::object time = name("time");
  double budget = timeout.cast<double>();
  double start = time.attr("monotonic")().cast<double>();
  py::object waits = name("_get_wait_times_for_stepwise_polling")(py::arg("minimum_interval") = 1.0);
  while (true) {
    py::object status = state.attr("get")("status");
    if (status.equal(py::str("success"))) return state.attr("get")("result");
    if (status.equal(py::str("failed"))) raise_failure(state, error_mapping);
    if (!status.equal(py::str("running"))) internal_error("The add-on job answered with an unknown state");
    double elapsed = time.attr("monotonic")().cast<double>() - start;
    if (elapsed >= budget)
      internal_error("The add-on job did not end within " + kit::str(timeout) + " seconds");
    double wait = py::reinterpret_borrow<py::object>(*py::iter(waits)).cast<double>();
    time.attr("sleep")(std::min(wait, budget - elapsed));
    py::kwargs poll;
    poll["headers"] = headers;
    poll["timeout"] = kRequestTimeout;
    state = state_of(request("session_with_retries", "get", job_url, poll));
  }
}

}  // namespace

void define_addon_jobs(const kit::Module& module) {
  // Looked up at each call, so that tests can replace the clock.
  module.add("time", py::module_::import("time"));
  module.def(
      "_post_on_addon_endpoint", "(path: str, body: dict, timeout: int = 60, error_mapping: dict = None) -> dict",
      [](const kit::Args& args) {
        auto [path, body, timeout, error_mapping] = args.take<4>();
        return post_on_addon_endpoint(path, body, timeout, error_mapping);
      },
      "Runs one job of a platform add-on service and waits for its end, at most `timeout` seconds; returns "
      "the job's result.\n\n"
      "`path` is the service's job path below the platform's API (such as 'fillspreadsheet/v2/jobs/'), "
      "`body` the JSON-ready request. `error_mapping` maps the names of errors that the service reports to "
      "the error class to raise for them, with the service's message.\n\n"
      ":raises EnvironmentError: outside a platform job\n"
      ":raises InternalError: the job could not run, failed with an error that is not mapped, or did not "
      "end in time\n");
}

}  // namespace hadrel::core
