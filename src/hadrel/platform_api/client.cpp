// The REST client: `_API` holds the token, the host and the headers of every
// request; `API` finds the host and the token by itself.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Every personal access token of the platform starts with these characters.
constexpr const char* kPersonalAccessTokenPrefix = "hdrl";

const kit::ModuleName kEnviron("os", "environ");

py::object resolve_host(py::handle environment) {
  if (kit::truthy(environment))
    return kit::text("https://" + kit::str(environment.attr("replace")("/", "")) + "/api/");
  py::object environ = kEnviron.get();
  if (environ.contains("HADREL_API_ENDPOINT")) return name("_url_slash")(environ["HADREL_API_ENDPOINT"]);
  try {
    return name("_url_slash")(environ["API_HOST"]);
  } catch (py::error_already_set& missing) {
    if (!missing.matches(PyExc_KeyError)) throw;
    kit::raise_from(PyExc_EnvironmentError, "Environment is not set", missing);
  }
}

}  // namespace

void add_client_frame(kit::ClassBuilder& api) {
  api.method("__init__", "(self, token: str, host: str)",
             [](const kit::Args& args) {
               auto [self, token, host] = args.take<3>();
               self.attr("_headers") = name("_get_requests_headers")(token);
               self.attr("host") = host;
               self.attr("_token") = token;
               return py::object();
             })
      .property(
          "_token_type",
          [](const kit::Args& args) {
            py::object token = args[0].attr("_token");
            bool personal = PyUnicode_Check(token.ptr()) &&
                            token.attr("startswith")(kPersonalAccessTokenPrefix).cast<bool>();
            return py::str(personal ? "hdrl_access_token" : "app_token");
          },
          nullptr, "'hdrl_access_token' for a personal access token, else 'app_token'.", "(self) -> str")
      .method("__del__", "(self)", [](const kit::Args&) {
        // Outside a job nothing else ends the cache's life. At exit the
        // interpreter sets the module's names to None before it discards the
        // last clients: the job context and its cache are gone with them.
        py::object context = name("_Context");
        if (context.is_none()) return py::object();
        if (!kit::truthy(context.attr("job_token"))) context.attr("api_local_cache").attr("clear")();
        return py::object();
      });
}

void define_api(const kit::Module& module) {
  kit::ClassBuilder api(module, "_API");
  api.doc("The platform's REST client, made with a token and the base URL of the REST API.");
  add_client_frame(api);
  add_temporary_files(api);
  add_query_params(api);
  add_entity_requests(api);
  add_entity_getters(api);
  add_entity_writes(api);
  add_entity_types(api);
  add_workspaces_and_user(api);
  add_stored_files(api);
  add_compute_jobs(api);
  add_chat_exchanges(api);
  add_oauth2(api);
  py::object base = api.build();

  kit::ClassBuilder(module, "API")
      .base(base)
      .doc("The platform's REST client.\n\n"
           "Inside an app, API() uses the running job's host and token. With a personal access token, "
           "API(token=...) acts with that user's rights; outside the platform, also give the host "
           "name of the installation as `environment`.")
      .method("__init__", "(self, environment: str = None, token: str = None)",
              [](const kit::Args& args) {
                auto [self, environment, token] = args.take<3>();
                py::object host = resolve_host(environment);
                py::object chosen = kit::truthy(token) ? py::reinterpret_borrow<py::object>(token)
                                                     : name("_Context").attr("job_token");
                if (chosen.is_none()) kit::raise(PyExc_EnvironmentError, "Token is not set");
                kit::super(name("API"), self).attr("__init__")(chosen, host);
                return py::object();
              })
      .build();
}

}  // namespace hadrel::platform_api
