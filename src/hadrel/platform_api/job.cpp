// Job: the handle on one computation job of the platform, waited on by polling.
#include <algorithm>

#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

const kit::ModuleName kMapping("collections.abc", "Mapping");

// The status is read afresh for each comparison; a missing one is a KeyError.
bool status_is(const py::object& state, const char* status) {
  return py::object(state["status"]).equal(py::str(status));
}

// A result that is not a mapping (null, a list, a text) is refused: read as
// an empty mapping, the job's answer would vanish without a word.
py::object parse_result(py::handle self, py::handle result) {
  if (!py::isinstance(result, kMapping.get()))
    kit::raise(PyExc_TypeError, "Job result must be a mapping of result types to values, not " +
                                    kit::str(py::type::of(result).attr("__name__")));
  py::dict registry = name("_get_view_result_types")();
  registry.attr("update")(name("_get_button_result_types")());
  py::dict parsed;
  for (py::handle item : result.attr("items")()) {
    py::object key = item[py::int_(0)];
    py::object value = item[py::int_(1)];
    if (registry.contains(key)) {
      parsed[key] = registry[key].attr("_deserialize")(value, py::arg("api") = self.attr("_api"),
                                                       py::arg("workspace_id") = self.attr("_workspace_id"));
    } else {
      parsed[key] = value;
    }
  }
  return parsed;
}

// Polls until the job ends. The clock is monotonic, and the last wait is cut
// to the deadline followed by one more poll, so a job that ends during that
// wait is reported with its result rather than as timed out.
py::object get_result(py::handle self, py::handle timeout_value) {
  py::object time = name("time");
  py::object waits = name("_get_wait_times_for_stepwise_polling")(py::arg("minimum_interval") = 1.0);
  double timeout = timeout_value.cast<double>();
  double start = time.attr("monotonic")().cast<double>();
  if (timeout <= 0) kit::raise(PyExc_TimeoutError, "Computation timed out");
  while (true) {
    py::object state = self.attr("_api").attr("_get_job")(self.attr("id"));
    if (status_is(state, "cancelled")) raise_error("ComputeError", "Computation was cancelled");
    if (status_is(state, "failed")) {
      py::object error = state["error"];
      std::string type = kit::str(error["type"]);
      std::string details = kit::str(error["message"]);
      raise_error("ComputeError", "Computation failed with an error (type: " + type + ", details: " + details + ")");
    }
    if (status_is(state, "success")) return self.attr("_parse_result")(state["result"]);
    double left = timeout - (time.attr("monotonic")().cast<double>() - start);
    if (left <= 0) kit::raise(PyExc_TimeoutError, "Computation timed out");
    py::object wait = py::reinterpret_borrow<py::object>(*py::iter(waits));
    if (wait.cast<double>() > left) wait = py::float_(left);
    py::object message = state["message"].attr("get")("message");
    name("logger").attr("info")(kit::text("Job not yet finished, waiting " + kit::str(wait) +
                                          " seconds to retry... (message: " + kit::str(message) + ")"));
    time.attr("sleep")(wait);
  }
}

}  // namespace

void define_job(const kit::Module& module) {
  kit::ClassBuilder(module, "Job")
      .doc((std::string(" ::version(v14.12.0)\n\n") + kCreatedByTheApi + "\n").c_str())
      .method("__init__", "(self, api: '_API', workspace_id: int, id_: int)",
              [](const kit::Args& args) {
                auto [self, api, workspace_id, id] = args.take<4>();
                self.attr("_api") = api;
                self.attr("_workspace_id") = workspace_id;
                self.attr("id") = id;
                return py::object();
              })
      .method("__repr__", "(self) -> str",
              [](const kit::Args& args) { return kit::text("Job(id=" + kit::str(args[0].attr("id")) + ")"); })
      .method("__eq__", "(self, other) -> bool",
              [](const kit::Args& args) -> py::object {
                auto [self, other] = args.take<2>();
                if (!py::isinstance(other, py::type::of(self)))
                  return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                return py::reinterpret_steal<py::object>(
                    PyObject_RichCompare(self.attr("id").ptr(), other.attr("id").ptr(), Py_EQ));
              })
      .attr("__hash__", py::none())
      .method(
          "get_result", "(self, *, timeout: int = 15) -> dict",
          [](const kit::Args& args) { return get_result(args[0], args[1]); },
          " Obtain the job result.\n\n:param timeout: maximum time to wait for the result, in seconds.\n\n"
          ":return: the job result\n\n:raises TimeoutError: if the timeout is exceeded\n")
      .method("_parse_result", "(self, result: dict) -> dict",
              [](const kit::Args& args) { return parse_result(args[0], args[1]); })
      .build();
}

}  // namespace hadrel::platform_api
