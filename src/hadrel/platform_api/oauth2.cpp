// OAuth2 access-token rotation: a fresh access token of one of the app's
// OAuth2 integrations. The token is returned and never kept, logged or cached.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {

void add_oauth2(kit::ClassBuilder& api) {
  api.method(
      "_oauth2_integration_rotate_access_token", "(self, integration_name: str) -> str",
      [](const kit::Args& args) -> py::object {
        auto [self, integration_name] = args.take<2>();
        // A rotation changes the platform's state: it is sent once and never repeated.
        py::object response = send(self, Session::WithoutRetries, "post",
                                   "integrations/oauth2/" + kit::path_segment(integration_name) + "/rotate_access_token/");
        std::string integration = "Integration with name " + kit::repr(integration_name);
        switch (status_of(response)) {
          case 200:
            return response.attr("json")()["access_token"];
          case 403:
            raise_error("PermissionDeniedError", integration + " needs login from user");
          case 404:
            raise_error("ResourceNotFoundError", integration + " not found");
          case 412:
            raise_error("PreconditionFailedError",
                        integration +
                            " not assigned to this app. Did you add the integration to the hadrel.config.toml file?");
          default:
            raise_internal_error();
        }
      },
      "A new access token of the OAuth2 integration `integration_name` of the app's configuration file.");
}

}  // namespace hadrel::platform_api
