// OAuth2Integration: the handle with which app code obtains an access token of
// one of the app's OAuth2 integrations. The token is asked anew on every call
// and never kept.
#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {

void define_oauth2_integration(const kit::Module& module) {
  kit::ClassBuilder(module, "OAuth2Integration")
      .doc("An OAuth2 integration of the app, named as in the app's configuration file.\n\n"
           "Example::\n\n"
           "    integration = hadrel.external.OAuth2Integration('my-integration')\n"
           "    token = integration.get_access_token()\n\n"
           "The token is meant for requests to the host of that integration.")
      .method("__init__", "(self, name: str)",
              [](const kit::Args& args) {
                auto [self, integration_name] = args.take<2>();
                self.attr("_name") = integration_name;
                return py::object();
              })
      .method(
          "get_access_token", "(self) -> str",
          [](const kit::Args& args) {
            return name("API")().attr("_oauth2_integration_rotate_access_token")(args[0].attr("_name"));
          },
          "A fresh access token of the integration, obtained from the platform.\n\n"
          ":raises PermissionDeniedError: the user still has to log in to the integration\n"
          ":raises ResourceNotFoundError: the app has no integration of that name\n"
          ":raises PreconditionFailedError: the integration is not assigned to this app\n")
      .build();
}

}  // namespace hadrel::external::program_job
