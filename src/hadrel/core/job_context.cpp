// _Context: what the running platform job supplies (token, workspace, entity),
// the HTTP sessions every request goes through, and the cache of read requests.
#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Retries of idempotent failures: connection errors and the gateway statuses
// that a busy platform answers, with a short exponential back-off. A reply's
// Retry-After is not obeyed: it could hold one call for hours, and would add
// 413 and 429 to the retried statuses.
constexpr int kRetries = 3;
constexpr double kBackoffFactor = 0.5;

py::object session_with_retries(bool retry_reads) {
  py::object requests = py::module_::import("requests");
  py::object retry_type = py::module_::import("urllib3.util.retry").attr("Retry");
  py::object retry = retry_type(py::arg("total") = kRetries, py::arg("read") = retry_reads ? kRetries : 0,
                                py::arg("backoff_factor") = kBackoffFactor,
                                py::arg("status_forcelist") = py::make_tuple(502, 503, 504),
                                py::arg("allowed_methods") = py::none(),
                                py::arg("raise_on_status") = false,
                                py::arg("respect_retry_after_header") = false);
  py::object adapter = requests.attr("adapters").attr("HTTPAdapter")(py::arg("max_retries") = retry);
  py::object session = requests.attr("Session")();
  session.attr("mount")("https://", adapter);
  session.attr("mount")("http://", adapter);
  return session;
}

}  // namespace

void define_job_context(const kit::Module& module) {
  kit::ClassBuilder(module, "_Context")
      .doc("The context of the running platform job, read through class attributes.\n\n"
           "job_token, workspace_id and entity_id are set by the platform's app runtime and are None "
           "outside a job. session sends each request once; session_with_retries retries failed "
           "requests; session_with_retries_no_read retries too, but never a read that failed. "
           "api_local_cache holds the results of the API client's read requests.")
      .attr("job_token", py::none())
      .attr("workspace_id", py::none())
      .attr("entity_id", py::none())
      .attr("session", py::module_::import("requests").attr("Session")())
      .attr("session_with_retries", session_with_retries(true))
      .attr("session_with_retries_no_read", session_with_retries(false))
      .attr("api_local_cache", py::module_::import("collections").attr("OrderedDict")())
      .build();
}

}  // namespace hadrel::core
