// Module names read at call time, through kit::ModuleName and kit::module_attribute.
#include "probe.hpp"

#include <string>

#include "kit/module_state.hpp"

namespace hadrel::_kit {
namespace {

const kit::ModuleName kTarget("hadrel._kit", "target");

// Made when the module executes, through a call counted as a nested one: the
// count is the package's shared state, which the kit's pieces reach first.
kit::ModuleObject kMadeWithSharedState([] { return kit::nested_call([] { return py::object(py::int_(1)); }); });

}  // namespace

void define_names(const kit::Module& module) {
  module.add("target", py::str("bound while the module loads"));
  module.add("read_while_loading", kTarget.get());
  module.add("made_with_shared_state", py::reinterpret_borrow<py::object>(kMadeWithSharedState.get()));

  module.def("read_target", "()", [](const kit::Args&) { return kTarget.get(); },
             "The module's `target`, read through a kit::ModuleName.");

  module.def(
      "read_name", "(module, attribute)",
      [](const kit::Args& args) {
        std::string module_name = py::str(args[0]);
        std::string attribute = py::str(args[1]);
        return kit::module_attribute(module_name.c_str(), attribute.c_str());
      },
      "module.<attribute>, read through kit::module_attribute.");
}

}  // namespace hadrel::_kit
