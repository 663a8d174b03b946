// Add-on jobs: services of the platform (file parsers, classifiers, template
// fillers) that run as jobs. The request is posted, then the job is polled
// until it answers or the time-out has passed.
//
// Protocol: POST <api>addons/<path> with the JSON body answers {"uid": id};
// GET <api>addons/<path><id>/ answers {"status": "running"}, {"status":
// "success", "result": reply} or {"status": "failed", "error_type": name,
// "message": text}.
#include <algorithm>
#include <string>

#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Time allowed to open a connection; reading an answer may take what is left
// of the job's time-out, and never less than the shortest read.
constexpr double kConnectTimeout = 10.0;
constexpr double kShortestRead = 1.0;

py::object core_name(const char* attribute) { return kit::module_attribute("hadrel.core", attribute); }

[[noreturn]] void raise_internal(const std::string& message) {
  kit::raise(kit::module_attribute("hadrel.errors", "InternalError"), message);
}

class AddonJob {
 public:
  AddonJob(std::string url, py::object headers, py::handle timeout)
      : url_(std::move(url)), headers_(std::move(headers)), timeout_text_(kit::str(timeout)),
        clock_(core_name("time")), deadline_(now() + timeout.cast<double>()) {}

  py::object start(py::handle body) {
    py::object response = send(core_name("_Context").attr("session"), "post", url_, body);
    int status = response.attr("status_code").cast<int>();
    if (status != 200 && status != 201)
      raise_internal("The add-on job could not be started: the platform answered with status " +
                     std::to_string(status));
    return response.attr("json")()["uid"];
  }

  // The job's last state: polled at once, then after each wait of the
  // stepwise schedule, as long as the deadline allows.
  py::object poll_until_answered(py::handle uid) {
    std::string job_url = url_ + kit::str(uid) + "/";
    py::object waits = py::iter(core_name("_get_wait_times_for_stepwise_polling")());
    while (true) {
      py::object response = send(core_name("_Context").attr("session_with_retries"), "get", job_url, py::none());
      int status = response.attr("status_code").cast<int>();
      if (status != 200)
        raise_internal("The add-on job could not be polled: the platform answered with status " +
                       std::to_string(status));
      py::object state = response.attr("json")();
      if (!py::str("running").equal(state.attr("get")("status"))) return state;
      double wait = py::module_::import("builtins").attr("next")(waits).cast<double>();
      if (now() + wait > deadline_)
        raise_internal("The add-on job did not answer within " + timeout_text_ + " seconds");
      clock_.attr("sleep")(wait);
    }
  }

 private:
  double now() const { return clock_.attr("monotonic")().cast<double>(); }

  py::object send(py::handle session, const char* method, const std::string& url, py::handle body) {
    double remaining = std::max(deadline_ - now(), kShortestRead);
    py::kwargs options;
    options["headers"] = headers_;
    options["timeout"] = py::make_tuple(kConnectTimeout, remaining);
    if (!body.is_none()) options["json"] = body;
    py::object requests = py::module_::import("requests");
    try {
      return session.attr(method)(url, **options);
    } catch (py::error_already_set& error) {
      if (!error.matches(requests.attr("RequestException"))) throw;
      kit::raise_from(kit::module_attribute("hadrel.errors", "InternalError"),
                      "The add-on job could not be reached: " + kit::str(error.type().attr("__name__")), error);
    }
  }

  std::string url_;
  py::object headers_;
  std::string timeout_text_;
  py::object clock_;
  double deadline_;
};

}  // namespace

void define_addon_jobs(const kit::Module& module) {
  module.add("time", py::module_::import("time"));
  module.def(
      "_post_on_addon_endpoint", "(path: str, body: dict, timeout: float = 60, error_mapping: dict = None) -> dict",
      [](const kit::Args& args) -> py::object {
        auto [path, body, timeout, error_mapping] = args.take<4>();
        py::object token = core_name("_Context").attr("job_token");
        if (token.is_none())
          kit::raise(PyExc_EnvironmentError, "Add-on jobs run only inside a job of the platform");
        py::object headers = core_name("_get_requests_headers")(token);
        std::string url = kit::str(core_name("_get_api_endpoint")()) + "addons/" + kit::str(path);
        AddonJob job(url, headers, timeout);
        py::object state = job.poll_until_answered(job.start(body));
        if (py::str("success").equal(state.attr("get")("status"))) return state["result"];
        py::object error_type = state.attr("get")("error_type");
        py::object message = state.attr("get")("message", "The add-on job failed");
        if (!error_mapping.is_none() && !error_type.is_none() && error_mapping.contains(error_type))
          kit::raise(py::object(error_mapping[error_type]), kit::str(message));
        raise_internal(kit::str(message));
      },
      "Runs one add-on job of the platform and returns its reply, waiting at most `timeout` seconds.\n\n"
      "An error that the job reports under a name of `error_mapping` is raised as the mapped error "
      "type with the job's message; any other failure, the time-out included, raises InternalError.");
}

}  // namespace hadrel::core
