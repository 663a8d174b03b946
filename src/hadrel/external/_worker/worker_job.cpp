// _WorkerJob: one job of the worker API. It is created on the platform with
// its content inline, or uploaded to storage and enqueued when the content is
// large, then polled until it ends; its reply becomes a result or an error.
#include <string>

#include "hadrel/external/_worker/worker.hpp"

namespace hadrel::external::_worker {
namespace {

// The caller's content, then the content version and the time budget, which
// replace same-named entries in place.
py::dict job_content(py::handle job, py::handle timeout) {
  // Filling a new dictionary keeps the caller's content unchanged. For example, {"version": 9,
  // "a": 1} run as version 1 with a timeout of 25 travels as {"version": 1, "a": 1,
  // "execution_timeout": 25}.
  py::dict content;
  // The C API reports a failure through its return value and leaves the Python error set, so it
  // has to be turned into a C++ exception here.
  if (PyDict_Update(content.ptr(), job.attr("_content").ptr()) != 0) throw py::error_already_set();
  content["version"] = job.attr("_version");
  content["execution_timeout"] = timeout;
  return content;
}

// Takes one of three ways: a 200 reply to the create request already holds the outcome, a 201 for
// inline content leads straight to polling, and a 201 for pointer transport needs the upload and
// the enqueue request first. The job token is required before anything else, so outside a job no
// request is sent.
py::object run(py::handle job, py::handle timeout, py::handle session_id) {
  py::dict headers = request_headers(required_job_token());
  // Encoded strictly: an endpoint that UTF-8 cannot write fails here, before any request.
  std::string base = kit::encoded(name("_get_api_endpoint")());
  py::dict content = job_content(job, timeout);
  // The size includes the version and execution_timeout entries, so it must be taken after
  // job_content has added them. Content of exactly the threshold size still goes inline.
  bool inline_transport = name("_content_size")(content) <= name("INLINE_SIZE_THRESHOLD_BYTES");

  py::dict body;
  body["worker_kind"] = job.attr("_worker_kind");
  body["transport"] = name(inline_transport ? "TRANSPORT_INLINE" : "TRANSPORT_POINTER");
  // Without a session the key is left out of the body, not sent as null.
  if (!session_id.is_none()) body["session_id"] = session_id;
  if (inline_transport) body["content"] = content;

  py::object created = name("_Context").attr("session").attr("post")(
      py::str(base + "workers/jobs/"), py::arg("json") = body, py::arg("headers") = headers,
      py::arg("timeout") = kRequestTimeout);
  int status = status_of(created);
  // The job ended within the create request.
  if (status == 200) return job.attr("_map_response")(created.attr("json")());
  // The steps below read links that belong to a 201 reply, so they rely on this call raising for
  // other statuses.
  if (status != 201) name("_raise_for_status")(created);
  py::object reply = created.attr("json")();
  // The order matters: the job is enqueued only once its content is in storage. A refused upload
  // raises ValueError, and the enqueue request is then not sent.
  if (!inline_transport) {
    name("_upload_job_content")(reply["upload_url"], reply["upload_data"], content);
    py::object enqueued = name("_Context").attr("session_with_retries").attr("post")(
        reply["enqueue_url"], py::arg("headers") = headers, py::arg("timeout") = kRequestTimeout);
    if (status_of(enqueued) != 204) name("_raise_for_status")(enqueued);
  }
  // The timeout is handed on whole: time spent on creating, uploading and enqueuing is not
  // subtracted from it.
  return job.attr("_poll_until_terminal")(reply["url"], headers, timeout);
}

py::object poll_until_terminal(py::handle job, py::handle polling_url, py::handle headers, py::handle timeout) {
  py::object terminal = name("_TERMINAL_STATUSES");
  py::object outcome = poll(polling_url, headers, timeout, "External analysis not yet finished, waiting ",
                            [&](py::handle response) -> py::object {
                              py::object reply = response.attr("json")();
                              // A null object tells poll to go on; it is not the same as Python's
                              // None, which would count as an outcome.
                              if (!terminal.contains(reply["status"])) return py::object();
                              return job.attr("_map_response")(reply);
                            });
  // The outcome is null only when poll ran out of time, so a mapped result that is None or empty
  // does not end up here.
  if (!outcome)
    kit::raise(PyExc_TimeoutError, "Timeout: external analysis has taken longer than " + kit::str(timeout) + " seconds");
  return outcome;
}

}  // namespace

void define_worker_job(const kit::Module& module) {
  kit::ClassBuilder(module, "_WorkerJob")
      .doc("One job for a worker kind: its content travels inline, or through storage when it is larger "
           "than INLINE_SIZE_THRESHOLD_BYTES; the job is polled until it ends and its reply mapped to "
           "the worker's result or an SDK error.")
      .method("__init__", "(self, worker_kind: str, content: dict, *, version: int = 1)",
              [](const kit::Args& args) {
                auto [self, worker_kind, content, version] = args.take<4>();
                self.attr("_worker_kind") = worker_kind;
                // The content is kept as the caller's own object and read when the job runs, so a
                // change made before run travels with it.
                self.attr("_content") = content;
                self.attr("_version") = version;
                return py::object();
              })
      .method(
          "run", "(self, *, timeout: int = 25, session_id: Optional[str] = None) -> Union[dict, _StreamedDict]",
          [](const kit::Args& args) {
            auto [self, timeout, session_id] = args.take<3>();
            return run(self, timeout, session_id);
          },
          "Runs the job, pinned to the worker session `session_id` when given, and returns the worker's "
          "result content: a mapping, or a streamed dictionary for a result held in storage. Raises "
          "TimeoutError when the job has not ended within `timeout` seconds.")
      .method(
          "_poll_until_terminal", "(self, polling_url: str, headers: dict, timeout: int)",
          [](const kit::Args& args) {
            auto [self, polling_url, headers, timeout] = args.take<4>();
            return poll_until_terminal(self, polling_url, headers, timeout);
          },
          "Polls the job until it reaches a terminal status and maps that reply.")
      .method(
          "_map_response", "(self, response_data: dict)",
          [](const kit::Args& args) { return map_job_response(args[0], args[1]); },
          "The result of a successful terminal job reply; the SDK error of any other.")
      .build();
}

}  // namespace hadrel::external::_worker
