// hadrel.external.autodesk: files in Autodesk cloud storage, reached through
// Autodesk Platform Services with an access token that the app supplies.
#include <string>

#include "hadrel/external/autodesk/autodesk.hpp"

namespace hadrel::external::autodesk {
namespace {

constexpr const char* kDefaultBaseUrl = "https://developer.api.autodesk.com";

// The service's address is a deployment setting, read once at load; tests
// point it at a server on loopback.
py::str base_url() {
  py::object value = py::module_::import("os").attr("environ").attr("get")("HADREL_APS_BASE_URL");
  std::string text = kit::truthy(value) ? kit::str(value) : kDefaultBaseUrl;
  while (!text.empty() && text.back() == '/') text.pop_back();
  return kit::text(text);
}

}  // namespace
}  // namespace hadrel::external::autodesk

KIT_MODULE(autodesk, m) {
  using namespace hadrel::external::autodesk;
  namespace autodesk = hadrel::external::autodesk;
  kit::Module module(m);
  m.doc() = "Files in Autodesk cloud storage: latest versions, hubs, element groups and downloads.";

  module.import_from("dataclasses", {"dataclass"});
  module.import_from("requests", {"HTTPError"});
  module.import_from("hadrel.core", {"_Context", "File"});

  module.add("_BASE_URL", base_url());
  autodesk::define_file_version(module);
  autodesk::define_autodesk_file(module);
  autodesk::define_data_management_api(module);
  autodesk::define_aec_data_model_api(module);
}
