// The module's logger, constants and the paragraph that documents `privileged`.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Publishes the logger, the default page limit of 100, the request timeout of 10 and the
// `privileged` paragraph as module attributes. The paragraph has two uses, as the Python attribute
// and as the tail that `privileged_doc` adds to docstrings, so an edit here changes both.
const char* const kPrivilegedParamDescription =
    "\n"
    ":param privileged: bypass the user access restrictions managed by the admin of an application.\n"
    "\n"
    "    .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may\n"
    "      leak (for instance by including data in a view). Please consider the following when using this flag:\n"
    "\n"
    "      - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.\n"
    "      - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.\n"
    "\n"
    "    API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in "
    "hadrel.config.toml. \n"
    "    This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using\n"
    "    the API module within a HADREL app and within the context of the current workspace.\n";

}  // namespace

// The paragraph opens with a newline, so a head that ends in one gets a blank line before `:param
// privileged:`. The result is a temporary string: a pointer from `c_str()` lasts until the end of
// the calling expression.
std::string privileged_doc(const std::string& head) { return head + kPrivilegedParamDescription + "\n"; }

void define_constants(const kit::Module& module) {
  module.add("logger", module.logger());
  module.add("_DEFAULT_PAGINATION_LIMIT", py::int_(100));
  module.add("_REQUEST_TIMEOUT", py::int_(10));
  module.add("_PRIVILEGED_PARAM_DESCRIPTION", py::str(kPrivilegedParamDescription));
}

}  // namespace hadrel::platform_api
