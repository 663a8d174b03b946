// How one job's content and result travel: the size that decides inline or
// pointer transport, the presigned upload, the result taken from a finished
// job's reply, and the waits between polls.
#include "hadrel/external/_worker/worker.hpp"

namespace hadrel::external::_worker {
namespace {

const kit::ModuleName kRepeat("itertools", "repeat"), kChain("itertools", "chain");

// The content's JSON text in the transport's layout: ", " and ": " between
// items, every character outside ASCII escaped, so characters are bytes.
std::string content_text(py::handle content) { return kit::json_dumps(content); }

void upload_job_content(py::handle upload_url, py::handle upload_data, py::handle content) {
  // Bytes, not a stream: a retried upload sends the whole body again.
  py::bytes body(content_text(content));
  py::kwargs options;
  options["data"] = upload_data;
  options["files"] = kit::dict({{"file", py::make_tuple("job_content.json", body, "application/json")}});
  options["headers"] = name("_get_requests_user_agent_header")();
  options["timeout"] = py::make_tuple(kRequestTimeout, 300);
  // A transport failure names the storage host only: the presigned link carries credentials.
  py::object response = kit::request_naming_host(upload_url, "Could not upload the job content to", [&] {
    return name("_Context").attr("session_with_retries_no_read").attr("post")(upload_url, **options);
  });
  if (status_of(response) != 204) kit::raise(PyExc_ValueError, "Sending job to external program has failed.");
}

py::object extract_result(py::handle response_data) {
  py::object kind = response_data.attr("get")("kind");
  if (kind.equal(py::str("result_pointer")))
    return name("_StreamedDict").attr("from_url")(response_data["result_pointer"]["download_url"]);
  return response_data["result"]["worker"];
}

// No wait while the platform holds each poll open, then one second more
// every five polls, up to five seconds.
py::object poll_wait_times() {
  py::object repeat = kRepeat.get();
  py::list steps;
  for (double seconds : {0.0, 1.0, 2.0, 3.0, 4.0}) steps.append(repeat(seconds, 5));
  steps.append(repeat(5.0));
  return kChain.get()(*steps);
}

}  // namespace

void define_transport(const kit::Module& module) {
  module.def(
      "_content_size", "(content: dict) -> int",
      [](const kit::Args& args) -> py::object { return py::int_(content_text(args[0]).size()); },
      "The size in bytes of the content's JSON text as it travels.");
  module.def(
      "_upload_job_content", "(upload_url: str, upload_data: dict, content: dict) -> None",
      [](const kit::Args& args) {
        upload_job_content(args[0], args[1], args[2]);
        return py::object();
      },
      "Posts the content's JSON text to the job's presigned storage link as the form member 'file', "
      "beside the form fields `upload_data`; raises ValueError unless the storage accepts it (204).");
  module.def(
      "_extract_result", "(response_data: dict) -> Union[dict, _StreamedDict]",
      [](const kit::Args& args) { return extract_result(args[0]); },
      "The worker's result content of a successful job reply: the inline mapping, or a streamed "
      "dictionary over the document that a result pointer links to.");
  module.def(
      "_worker_poll_wait_times", "() -> Iterator[float]", [](const kit::Args&) { return poll_wait_times(); },
      "A fresh, endless sequence of the waits in seconds between two polls.");
}

}  // namespace hadrel::external::_worker
