// Settings of one form-definition pass and the SDK's float tolerances.
#include "hadrel/core/core.hpp"

namespace hadrel::core {

void define_settings(const kit::Module& module) {
  // Closeness tolerances of float comparisons across the SDK.
  module.add("ISCLOSE_RTOL", py::float_(1e-9));
  module.add("ISCLOSE_ATOL", py::float_(1e-9));

  kit::ClassBuilder(module, "_EntityTypeSettings")
      .doc("Settings of one form-definition pass, handed unchanged to every form element.")
      .method("__init__", "(self, *, section_expansion_setting=None)",
              [](const kit::Args& args) {
                auto [self, section_expansion_setting] = args.take<2>();
                self.attr("section_expansion_setting") = section_expansion_setting;
                return py::object();
              })
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                return kit::text("_EntityTypeSettings(section_expansion_setting=" +
                                 kit::repr(args[0].attr("section_expansion_setting")) + ")");
              })
      .build();
}

}  // namespace hadrel::core
