// The one way this module talks to the service: through the core's shared
// session with retries, with a bearer token and a fixed time-out.
#include <string>

#include "hadrel/external/autodesk/autodesk.hpp"

namespace hadrel::external::autodesk {
namespace {

constexpr int kTimeoutSeconds = 10;

py::object session() { return module_attr("_Context").attr("session_with_retries"); }

py::object checked_json(py::object response) {
  response.attr("raise_for_status")();
  return response.attr("json")();
}

}  // namespace

py::object module_attr(const char* name) { return kit::module_attribute("hadrel.external.autodesk", name); }

py::dict bearer_headers(py::handle access_token) {
  // Python's own "+" so that a non-text token fails exactly as in Python.
  py::object authorization = py::str("Bearer ") + py::reinterpret_borrow<py::object>(access_token);
  kit::check_token_header(authorization);
  return kit::dict({{"Authorization", authorization}});
}

py::object get_json(const std::string& url, const py::dict& headers) {
  return checked_json(session().attr("get")(py::str(url), py::arg("headers") = headers,
                                            py::arg("timeout") = kTimeoutSeconds));
}

py::object post_json(py::handle url, const py::dict& headers, const py::dict& body) {
  return checked_json(session().attr("post")(py::str(kit::encoded(url)), py::arg("headers") = headers,
                                             py::arg("json") = body, py::arg("timeout") = kTimeoutSeconds));
}

void raise_value_error_from(const char* message, py::error_already_set& cause) {
  kit::raise_from(PyExc_ValueError, message, cause);
}

}  // namespace hadrel::external::autodesk
