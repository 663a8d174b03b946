// _WorkerSession: binds one worker of a kind, so that a series of jobs reaches
// the same machine, and releases it again; each job of the session goes
// through the worker job transport pinned to the bound worker.
#include <optional>
#include <string>

#include "hadrel/external/_worker/worker.hpp"

namespace hadrel::external::_worker {
namespace {

// Encoded strictly: an endpoint that UTF-8 cannot write fails here, before any request.
std::string sessions_url() { return kit::encoded(name("_get_api_endpoint")()) + "workers/sessions/"; }

// Turns the state of a pending bind into poll's terms: "open" ends the polling with the session's
// id, "failed" goes to the error mapping, and any other status returns a null object, which means
// another poll.
py::object poll_session_until_bound(py::handle polling_url, py::handle headers, py::handle timeout) {
  py::object session_id = poll(polling_url, headers, timeout, "Worker session not yet ready, waiting ",
                               [](py::handle response) -> py::object {
                                 py::object reply = response.attr("json")();
                                 py::object status = reply["status"];
                                 if (status.equal(py::str("open"))) return reply["session_id"];
                                 // The platform's bind deadline passed; the reply's error says why.
                                 if (status.equal(py::str("failed"))) name("_raise_for_status")(response);
                                 return py::object();
                               });
  // A null object means that the timeout passed before any reply was "open".
  if (!session_id)
    kit::raise(PyExc_TimeoutError, "Timeout: no worker session was bound within " + kit::str(timeout) + " seconds");
  return session_id;
}

// Binds in a fixed order: read what the request needs, release an earlier session, create the new
// one, wait for it if it is pending, and only then store its id. A missing job token or worker
// kind therefore raises while an earlier session is still bound and untouched.
py::object open(py::handle self) {
  py::object job_token = required_job_token();
  py::object worker_kind = self.attr("_worker_kind");
  // A session opened again would otherwise hold on to its first worker for
  // good: release it before binding the next one.
  if (!self.attr("_session_id").is_none()) self.attr("close")();
  py::dict headers = request_headers(job_token);
  py::object created = name("_Context").attr("session").attr("post")(
      py::str(sessions_url()), py::arg("json") = kit::dict({{"worker_kind", worker_kind}}),
      py::arg("headers") = headers, py::arg("timeout") = kRequestTimeout);
  int status = status_of(created);
  // 200 means that a worker is bound already, 201 that the bind is still pending. The error
  // mapping gets every other status.
  if (status != 200 && status != 201) name("_raise_for_status")(created);
  py::object reply = created.attr("json")();
  // Only a pending bind is polled, at the link in its reply and for at most the session's own
  // timeout; a 200 reply carries the id itself.
  py::object session_id = status == 201 ? self.attr("_poll_session_until_bound")(reply["url"], headers,
                                                                                 self.attr("_timeout"))
                                        : py::object(reply["session_id"]);
  // The id is stored only after the bind succeeded. When the request fails or the polling times
  // out, this line is not reached and the `id` property keeps raising ValueError.
  self.attr("_session_id") = session_id;
  // An earlier close left this flag true; unless it is reset, the next close would return at once
  // and the new worker would not be released.
  self.attr("_closed") = false;
  return session_id;
}

// Guards the use of the session: the id is None before open and again after close, and in both
// cases the caller gets a ValueError instead of a job that is not pinned to any worker.
py::object session_id(py::handle self) {
  py::object id = self.attr("_session_id");
  if (id.is_none()) kit::raise(PyExc_ValueError, "Worker session is not open; call open() first.");
  return id;
}

// Checks the content, then builds one new job per call and runs it under the session's id. The
// checks come before any request: content that cannot be encoded is reported first, and a session
// that is not open next.
py::object execute(py::handle self, py::handle content, py::handle timeout) {
  std::optional<std::string> unserializable;
  try {
    // The text is thrown away; this call only finds out whether the content can be encoded, so
    // that the caller gets a clear error here and not one from the middle of the transport.
    kit::json_dumps(content);
  } catch (py::error_already_set& error) {
    // Only the two errors that the encoder uses for unsuitable content are translated, and both
    // become a TypeError. Anything else, such as an interruption, goes on unchanged.
    if (!error.matches(PyExc_TypeError) && !error.matches(PyExc_ValueError)) throw;
    unserializable = kit::str(error.value());
  }
  // Raised outside the handler, so the encoder's error is neither cause nor context.
  if (unserializable)
    kit::raise(PyExc_TypeError, "worker job content must be JSON-serializable: " + *unserializable);
  py::object job = name("_WorkerJob")(self.attr("_worker_kind"), content,
                                      py::arg("version") = self.attr("_content_version"));
  // The test is for None, not for truth, so an explicit timeout of 0 is kept and not replaced by
  // the session's default.
  py::object job_timeout = timeout.is_none() ? self.attr("_timeout") : py::reinterpret_borrow<py::object>(timeout);
  // Reads the property, not the field, so that a session that is not open raises before the job is
  // run.
  py::object id = self.attr("id");
  return job.attr("run")(py::arg("timeout") = job_timeout, py::arg("session_id") = id);
}

// Releases the worker at most once for each open. Whichever way the request ends, the id is
// forgotten here, so the object can be opened again; an ordinary failure is only logged, so that
// leaving a with block does not hide the error raised inside it.
void close(py::handle self) {
  // Nothing to release: the session is closed already, or it was never bound.
  if (kit::truthy(self.attr("_closed")) || self.attr("_session_id").is_none()) return;
  // Set before the request, so that a second call made while the first is still running returns at
  // once.
  self.attr("_closed") = true;
  py::object job_token = name("_Context").attr("job_token");
  // Without a job token the release request cannot be authorized, so the session is only forgotten
  // on this side.
  if (job_token.is_none()) {
    self.attr("_session_id") = py::none();
    return;
  }
  try {
    py::dict headers = request_headers(job_token);
    // The id comes from the platform: quoted, it cannot move the request, which carries the job token.
    // The endpoint is read first, as in Python.
    std::string url = sessions_url();
    url += kit::path_segment(self.attr("_session_id")) + "/";
    py::object response = name("_Context").attr("session_with_retries").attr("delete")(
        py::str(url), py::arg("headers") = headers, py::arg("timeout") = kRequestTimeout);
    int status = status_of(response);
    // 404: the platform has released the session already.
    if (status != 204 && status != 404) name("_raise_for_status")(response);
  } catch (py::error_already_set& error) {
    // KeyboardInterrupt and SystemExit do not derive from Exception; they must reach the caller
    // and not end as a log line.
    if (!error.matches(PyExc_Exception)) {
      // An interruption goes on to the caller, but the session is gone from here.
      self.attr("_session_id") = py::none();
      throw;
    }
    kit::log_exception(name("logger"), error, "warning", "Worker session close failed");
  }
  self.attr("_session_id") = py::none();
}

}  // namespace

void define_worker_session(const kit::Module& module) {
  // The builder needs a name here because add_with_block has to add its methods to it before build
  // is called.
  kit::ClassBuilder session(module, "_WorkerSession");
  session.abc()
      .doc("A session that binds one worker of a kind, so that every job of the session runs on that "
           "worker, one after the other.\n\n"
           "Use it as a context manager: entering binds a worker (open), leaving releases it (close), "
           "also when the block raises. `timeout` bounds the binding and is the default time-out of "
           "each job.\n\n"
           ":raises ConnectionError: no worker of the kind is available to this app\n"
           ":raises TimeoutError: no worker was bound, or a job did not end, in time\n"
           ":raises WorkerSessionError: the bound worker was lost; the session cannot be resumed\n")
      .attr("__annotations__",
            kit::dict({{"_worker_kind", py::reinterpret_borrow<py::object>(kit::builtin_type(PyUnicode_Type))}}))
      .attr("_content_version", py::int_(1))
      .method("__init__",
              "(self, worker_kind: Optional[str] = None, *, content_version: Optional[int] = None, "
              "timeout: int = 25)",
              [](const kit::Args& args) {
                auto [self, worker_kind, content_version, timeout] = args.take<4>();
                // An argument that is left out sets nothing on the instance, so the value of the
                // class stays in force. A subclass that sets _content_version to 2 sends jobs of
                // version 2, unless the constructor is given another one.
                if (!worker_kind.is_none()) self.attr("_worker_kind") = worker_kind;
                if (!content_version.is_none()) self.attr("_content_version") = content_version;
                // Both fields must exist from the start, because open, close and `id` read them
                // without checking that they are there.
                self.attr("_session_id") = py::none();
                self.attr("_closed") = false;
                self.attr("_timeout") = timeout;
                return py::object();
              })
      .method(
          "open", "(self) -> str", [](const kit::Args& args) { return open(args[0]); },
          "Binds a worker of the session's kind and returns the session's id. A session that is open "
          "already releases its worker first.")
      .property(
          "id", [](const kit::Args& args) { return session_id(args[0]); }, nullptr,
          "The id of the open session; ValueError while it is not open.", "(self) -> str")
      .method(
          "_execute", "(self, content: dict, timeout: Optional[int] = None)",
          [](const kit::Args& args) {
            auto [self, content, timeout] = args.take<3>();
            return execute(self, content, timeout);
          },
          "Runs one job with the JSON-ready `content` on the bound worker and returns the worker's "
          "result content; `timeout` defaults to the session's.")
      .method(
          "close", "(self) -> None",
          [](const kit::Args& args) {
            close(args[0]);
            return py::object();
          },
          "Releases the bound worker. Safe to call any number of times; a failure is logged, never raised.")
      .static_method(
          "_poll_session_until_bound", "(polling_url: str, headers: dict, timeout: int) -> str",
          [](const kit::Args& args) { return poll_session_until_bound(args[0], args[1], args[2]); },
          "Polls a pending bind until a worker is bound and returns the session's id.");
  add_with_block(session);
  session.build();
}

}  // namespace hadrel::external::_worker
