// hadrel.external._worker: loading binds the names taken from the core, the
// error module and the program-job module, the logger and the transport
// constants, then the functions and classes. It reads nothing and sends nothing.
#include "hadrel/external/_worker/worker.hpp"

namespace hadrel::external::_worker {
namespace {

// Prepares the module's namespace at load and provides the helpers for talking to the worker API:
// token, headers, status and the polling loop. The helpers reach Python objects through `name`,
// which reads attributes of the loaded module, so whatever they use must have been bound there
// under exactly that name. `poll` ties them together: it fetches, rejects unexpected statuses,
// lets its caller judge the reply, then waits and repeats.
void import_names(const kit::Module& module) {
  for (const char* standard : {"json", "time"}) module.add(standard, py::module_::import(standard));
  module.import_from("hadrel.core", {"_Context", "_get_api_endpoint", "_get_requests_authorization_header",
                                     "_get_requests_user_agent_header"});
  module.import_from("hadrel.errors", {"BadRequestError", "ExecutionError", "InternalError", "LicenseError",
                                       "PermissionDeniedError", "ResourceNotFoundError", "WorkerSessionError"});
  module.import_from("hadrel.external.program_job", {"_StreamedDict"});
}

void define_constants(const kit::Module& module) {
  // 5 * 1024 * 1024 is 5,242,880 bytes.
  module.add("INLINE_SIZE_THRESHOLD_BYTES", py::int_(5 * 1024 * 1024));
  module.add("TRANSPORT_INLINE", py::str("inline"));
  module.add("TRANSPORT_POINTER", py::str("pointer"));
  module.add("_TERMINAL_STATUSES", py::frozenset(py::make_tuple("success", "failed", "cancelled")));
}

}  // namespace

py::object name(const char* attribute) { return kit::module_attribute("hadrel.external._worker", attribute); }

py::dict request_headers(py::handle job_token) {
  py::dict headers = name("_get_requests_authorization_header")(job_token);
  // The authorization helper returns a new dictionary on each call, so adding to it affects no
  // other request.
  headers.attr("update")(name("_get_requests_user_agent_header")());
  return headers;
}

py::object required_job_token() {
  py::object job_token = name("_Context").attr("job_token");
  if (job_token.is_none()) kit::raise(PyExc_EnvironmentError, "Job token is not initialized");
  return job_token;
}

int status_of(py::handle response) { return response.attr("status_code").cast<int>(); }

// Repeats a GET until `settle` returns an object, and returns that object; a null object means
// that time ran out, which the caller must check. The limit is tested only before each request, so
// a wait already begun is not shortened: with a timeout of 10 and waits of 5 and 10 seconds,
// requests go out at about 0 and 5 seconds and the loop ends at about 15.
py::object poll(py::handle url, py::handle headers, py::handle timeout, const char* waiting,
                const std::function<py::object(py::handle response)>& settle) {
  py::object time = name("time");
  py::object waits = name("_worker_poll_wait_times")();
  py::object get = name("_Context").attr("session_with_retries").attr("get");
  // The monotonic clock keeps the limit unaffected by changes to the system time.
  py::object start = time.attr("monotonic")();
  while (time.attr("monotonic")() - start < timeout) {
    py::object response = get(url, py::arg("headers") = headers, py::arg("timeout") = kRequestTimeout);
    // This call raises, so `settle` sees only replies with status 200.
    if (status_of(response) != 200) name("_raise_for_status")(response);
    // Only a null object means "not settled yet"; Python's None is a non-null object and would end
    // the loop.
    if (py::object outcome = settle(response)) return outcome;
    // Calling iter() on an iterator gives back the same iterator, so each pass takes the next
    // wait; a plain list would yield its first item every time.
    py::object wait = py::reinterpret_borrow<py::object>(*py::iter(waits));
    if (wait > py::int_(0))
      name("logger").attr("info")(kit::text(waiting + kit::str(wait) + " seconds to retry..."));
    time.attr("sleep")(wait);
  }
  return py::object();
}

}  // namespace hadrel::external::_worker

KIT_MODULE(_worker, m) {
  namespace worker = hadrel::external::_worker;
  kit::Module module(m);
  m.doc() = "Jobs on the platform's workers, worker sessions and the proxies of remote calls.";
  worker::import_names(module);
  module.add("logger", module.logger());
  worker::define_constants(module);
  worker::define_failure_mapping(module);
  worker::define_transport(module);
  worker::define_worker_job(module);
  worker::define_worker_session(module);
  worker::define_proxies(module);
}
