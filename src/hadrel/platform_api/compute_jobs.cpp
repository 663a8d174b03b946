// Computation jobs: run a controller method of an entity on the platform.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {

// Runs a controller method as a job on the platform and hands back what it returns.
// `entity_compute` passes its arguments to `_create_entity_job`, which posts the serialized params
// and wraps the uid of the reply in a `Job`; `get_result` of that object then supplies the return
// value. `_get_job` is a separate read of one job by its id.
void add_compute_jobs(kit::ClassBuilder& api) {
  api.method("entity_compute",
             "(self, *, workspace_id: int, entity_id: int, method_name: str, params: Union[dict, Munch], "
             "timeout: int = None) -> dict",
             [](const kit::Args& args) {
               auto [self, workspace_id, entity_id, method_name, params, timeout] = args.take<6>();
               py::object job =
                   self.attr("_create_entity_job")(workspace_id, entity_id, method_name, params, timeout);
               // None and 0 both count as no timeout: `get_result` then falls back on its own
               // default and the posted body has no `timeout` key. With timeout=30, the same 30
               // goes into the body and into this wait.
               if (kit::truthy(timeout)) return job.attr("get_result")(py::arg("timeout") = timeout);
               return job.attr("get_result")();
             })
      .method("_create_entity_job",
              "(self, workspace_id: int, entity_id: int, method_name: str, params: Union[dict, Munch], "
              "timeout: int = None) -> Job",
              [](const kit::Args& args) {
                auto [self, workspace_id, entity_id, method_name, params, timeout] = args.take<6>();
                py::dict body;
                body["params"] = kSerializeParams.get()(params);
                body["method_name"] = method_name;
                if (kit::truthy(timeout)) body["timeout"] = timeout;
                // Sent without retries, because repeating a post whose reply was lost could start
                // the same job twice.
                py::object response =
                    send(self, Session::WithoutRetries, "post",
                         entity_path(workspace_id, entity_id) + "jobs/",
                         py::object(), body);
                // Even a 200 is an error here, since 201 is the status for a created job. Reading
                // `detail` with `get` keeps a reply without that key from raising KeyError in
                // place of ComputeError.
                if (status_of(response) != 201) {
                  py::object reply = response.attr("json")();
                  raise_error("ComputeError", "Computation job could not be created (details: " +
                                                  kit::str(reply.attr("get")("detail")) + ")");
                }
                return name("Job")(self, workspace_id, response.attr("json")()["uid"]);
              })
      .method("_get_job", "(self, job_id: int) -> dict", [](const kit::Args& args) -> py::object {
        auto [self, job_id] = args.take<2>();
        // A read like any other: a busy gateway must not end the wait while the job runs on.
        py::object response = send(self, Session::WithRetries, "get", "jobs/" + kit::path_segment(job_id) + "/");
        check_status(response, "ResourceNotFoundError",
                     "Could not obtain job with id " + id_text(job_id) + ", or you do not have permission to access");
        return response.attr("json")();
      });
}

}  // namespace hadrel::platform_api
