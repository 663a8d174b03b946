// The platform's address and the headers of requests to it.
#include <string>

#include "hadrel/core/core.hpp"

#ifndef HADREL_VERSION
#error "HADREL_VERSION must be defined by the build"
#endif

namespace hadrel::core {
namespace {

// Supplies the base URL and header dictionaries that requests to the platform are built from. The
// URL is read from the process environment and normalised to end in a slash, while each header
// function builds a new dictionary. The combined headers come from merging the two single-header
// helpers.
const kit::ModuleName kEnviron("os", "environ");

py::str url_slash(py::handle url) {
  std::string text = kit::utf8(py::str(url));
  if (text.empty() || text.back() != '/') text += '/';
  return kit::text(text);
}

py::dict authorization_header(py::handle token) {
  return kit::dict({{"Authorization", kit::text("Bearer " + kit::str(token))}});
}

// The version is joined to "hadrel/" as a string literal at compile time, so HADREL_VERSION must
// be defined as a quoted string.
py::dict user_agent_header() { return kit::dict({{"User-Agent", py::str("hadrel/" HADREL_VERSION)}}); }

}  // namespace

void define_requests_setup(const kit::Module& module) {
  module.def(
      "_url_slash", "(url: str) -> str", [](const kit::Args& args) { return url_slash(args[0]); },
      "The URL, ending in '/'.");
  module.def(
      "_get_api_endpoint", "() -> str",
      [](const kit::Args&) -> py::object {
        py::object environ = kEnviron.get();
        // The order of the names is the precedence: when both variables are present, API_HOST is
        // never looked at.
        for (const char* name : {"HADREL_API_ENDPOINT", "API_HOST"})
          if (environ.contains(name)) return url_slash(environ[name]);
        // Reached only when neither variable is present.
        kit::raise(PyExc_EnvironmentError, "Environment is not set");
      },
      "The base URL of the platform's REST API, ending in '/', from the environment variable "
      "HADREL_API_ENDPOINT or else API_HOST.");
  module.def(
      "_get_requests_authorization_header", "(token: str) -> dict",
      [](const kit::Args& args) {
        // Made just before a request is sent: a token that cannot travel fails here, unshown.
        kit::check_token_header(args[0]);
        return authorization_header(args[0]);
      },
      "The header that authorises a request with the token.");
  module.def(
      "_get_requests_user_agent_header", "() -> dict", [](const kit::Args&) { return user_agent_header(); },
      "The header that names the SDK as the user agent.");
  module.def(
      "_get_requests_headers", "(token: str) -> dict",
      [](const kit::Args& args) {
        py::dict headers = authorization_header(args[0]);
        // Updating in place is harmless because `authorization_header` made this dictionary for
        // the present call; the two keys differ, so nothing is overwritten.
        headers.attr("update")(user_agent_header());
        return headers;
      },
      "The headers of a request to the platform: authorisation and user agent.");
}

}  // namespace hadrel::core
