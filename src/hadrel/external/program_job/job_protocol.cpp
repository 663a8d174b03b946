// The job protocol: create a job on the program's queue, upload its content,
// start it, poll it until it ends or the time budget is spent, map a failure
// to an error and keep the result.
#include <string>

#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {
namespace {

constexpr int kRequestTimeout = 10;
constexpr double kPauseAfterStart = 0.5;

// The queues whose results can run to gigabytes: they stay in a file.
bool streams_result(py::handle queue) { return queue.equal(py::str("scia")) || queue.equal(py::str("idearcs")); }

struct ErrorText {
  const char* message;
  const char* text;
};

constexpr const char* kRemoveFiles = "Error removing files, please check worker permissions";
constexpr ErrorText kMessageMap[] = {
    {"Error creating directory", "Error creating directory, please check worker permissions"},
    {"Remove files error 1", kRemoveFiles},
    {"Remove files error 2", kRemoveFiles},
    {"Remove files error 3", kRemoveFiles},
};

void handle_generic_error(py::handle self, py::handle message, py::handle status) {
  py::object execution_error = name("ExecutionError");
  for (const ErrorText& entry : kMessageMap)
    if (message.equal(py::str(entry.message))) kit::raise(execution_error, entry.text);
  if (status.equal(py::str("CONTENT_VERSION_NOT_SUPPORTED_ERROR")))
    kit::raise(execution_error, "Current worker version does not support the feature you are requesting on '" +
                                    kit::str(py::type::of(self).attr("__name__")) +
                                    "'. Please contact HADREL to receive the latest worker.");
}

py::object post(const char* session, const std::string& url, const py::dict& headers, py::kwargs options = {}) {
  options["headers"] = headers;
  options["timeout"] = kRequestTimeout;
  return name("_Context").attr(session).attr("post")(py::str(url), **options);
}

int status_of(const py::object& response) { return response.attr("status_code").cast<int>(); }

// The reply of a finished poll, or a null object when the budget ran out first.
py::object poll_until_done(const std::string& polling_url, const py::dict& headers, py::handle timeout) {
  py::object time = name("time");
  py::object waits = name("_get_wait_times_for_stepwise_polling")(py::arg("minimum_interval") = 1.0);
  py::object session = name("_Context").attr("session_with_retries");
  py::str url(polling_url);
  py::object start = time.attr("monotonic")();
  while (time.attr("monotonic")() - start < timeout) {
    py::object response = session.attr("get")(url, py::arg("headers") = headers, py::arg("timeout") = kRequestTimeout);
    int status = status_of(response);
    if (status == 200) return response;
    if (status != 404) kit::raise(PyExc_ValueError, "Unexpected error");
    py::object wait = py::reinterpret_borrow<py::object>(*py::iter(waits));
    name("logger").attr("info")(
        kit::text("External analysis not yet finished, waiting " + kit::str(wait) + " seconds to retry..."));
    time.attr("sleep")(wait);
  }
  return py::object();
}

// A transport failure names the storage host only: the result link is signed.
py::object download_result(py::handle result_url) {
  py::object response = kit::request_naming_host(result_url, "Could not download the result from", [&] {
    return name("_Context").attr("session_with_retries_no_read").attr("get")(
        result_url, py::arg("headers") = name("_get_requests_user_agent_header")(),
        py::arg("timeout") = py::make_tuple(kRequestTimeout, 300));
  });
  if (status_of(response) != 200) kit::raise(PyExc_ValueError, "Result can not be obtained");
  py::object result = name("json").attr("loads")(py::bytes(response.attr("content")).attr("decode")("utf-8"));
  // A document that holds nothing is no result, not a job still running.
  if (result.is_none()) kit::raise(PyExc_ValueError, "Result can not be obtained");
  return result;
}

void execute(py::handle self, py::handle timeout) {
  py::object job_token = name("_Context").attr("job_token");
  if (job_token.is_none()) kit::raise(PyExc_EnvironmentError, "Job token is not initialized");
  py::dict headers = name("_get_requests_authorization_header")(job_token);
  headers.attr("update")(name("_get_requests_user_agent_header")());

  // Built before the job exists: content that cannot be built, or that JSON
  // cannot write, leaves no job behind on the platform.
  py::object content = self.attr("_get_job_content")(py::arg("timeout") = timeout);
  if (!py::isinstance(content, name("File"))) name("json").attr("dumps")(content);

  // Encoded strictly: text that UTF-8 cannot write fails here, before any request.
  std::string queue_url =
      kit::encoded(name("_get_api_endpoint")()) + "jobs/" + kit::encoded(self.attr("_queue_name")) + "/";
  py::kwargs empty_body;
  empty_body["json"] = py::dict();
  py::object created = post("session", queue_url, headers, empty_body);
  int status = status_of(created);
  if (status == 404) kit::raise(PyExc_ConnectionError, kit::str(created.attr("json")()["detail"]));
  if (status != 200) kit::raise(PyExc_ConnectionError, "External program is not accessible");
  py::object job = created.attr("json")();
  // The id comes from the platform: quoted, it cannot move the requests, which carry the job token.
  std::string job_url = queue_url + kit::path_segment(job["id"]);

  self.attr("_upload_job_content")(py::arg("upload_url") = job["upload_url"],
                                   py::arg("upload_data") = job["upload_data"], py::arg("job_content") = content);
  // A start that the platform refuses shows later, in the polls.
  post("session_with_retries", job_url + "/start/", headers);
  name("time").attr("sleep")(kPauseAfterStart);

  py::object finished = poll_until_done(job_url, headers, timeout);
  if (!finished)
    kit::raise(PyExc_TimeoutError, "Timeout: external analysis has taken longer than " + kit::str(timeout) + " seconds");
  py::object reply = finished.attr("json")();
  py::object job_status = reply["status"];
  py::object message = reply["message"];
  py::object result_url = reply["result_url"];
  if (!job_status.equal(py::str("SUCCESS"))) {
    self.attr("_handle_generic_error")(message, job_status);
    self.attr("_handle_execution_error")(message);
    kit::raise(name("ExecutionError"), "Something went wrong during the execution.");
  }
  py::object result = streams_result(self.attr("_queue_name")) ? name("_StreamedDict").attr("from_url")(result_url)
                                                                : download_result(result_url);
  name("logger").attr("info")("External analysis completed successfully, returning results");
  self.attr("_result_content") = result;
}

}  // namespace

void add_protocol_members(kit::ClassBuilder& program) {
  program
      .method(
          "_handle_execution_error", "(self, message: str) -> None",
          [](const kit::Args&) { return py::object(); },
          "Called with the worker's message when a job failed; a subclass raises its own error here.")
      .method(
          "_handle_generic_error", "(self, message: str, status: str) -> None",
          [](const kit::Args& args) {
            auto [self, message, status] = args.take<3>();
            handle_generic_error(self, message, status);
            return py::object();
          },
          "Raises the error that every worker's failure message or job status maps to, if any.")
      .method(
          "execute", "(self, timeout: int = 25) -> None",
          [](const kit::Args& args) {
            execute(args[0], args[1]);
            return py::object();
          },
          "Runs the analysis on a worker and waits for its result, at most `timeout` seconds once the job "
          "has started; the worker gets the same number as its time budget.\n\n"
          ":raises ConnectionError: no worker for the program can be reached\n"
          ":raises ExecutionError: the worker could not complete the analysis\n"
          ":raises TimeoutError: the analysis took longer than `timeout` seconds\n");
}

}  // namespace hadrel::external::program_job
