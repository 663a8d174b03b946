// The registries that lead from a result's type name to its class, so that a
// finished job's JSON can be read back. The views and result modules register
// their classes when they load; asking for a registry loads its module first.
#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

struct Registry {
  const char* name;                    // of the registry function
  const char* register_name;           // of the registering function
  const char* module;                  // that registers into it when it loads
  const kit::ModuleName& module_name;  // a name of that module: reading it loads the module, once
  const char* doc;
};

const kit::ModuleName kViewsName("hadrel.views", "__name__"), kResultName("hadrel.result", "__name__");

const Registry kRegistries[] = {
    {"_get_view_result_types", "_register_view_result_type", "hadrel.views", kViewsName,
     "A new mapping from each view sub-result's type name to its class."},
    {"_get_button_result_types", "_register_button_result_type", "hadrel.result", kResultName,
     "A new mapping from each button result's type name to its class."},
};

// Loads the module that fills a registry; a package without that module
// (a partial installation) simply has fewer entries.
void load_registering_module(const Registry& registry) {
  try {
    registry.module_name.get();
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_ModuleNotFoundError) ||
        !py::str(error.value().attr("name")).equal(py::str(registry.module)))
      throw;
  }
}

}  // namespace

void define_result_registries(const kit::Module& module) {
  for (const Registry& registry : kRegistries) {
    py::dict entries;
    module.def(
        registry.register_name, "(cls)",
        [entries](const kit::Args& args) {
          entries[args[0].attr("_type")] = args[0];
          return py::reinterpret_borrow<py::object>(args[0]);
        },
        "Registers a result class under its `_type`; returns the class, so it serves as a decorator.");
    module.def(
        registry.name, "() -> dict",
        [entries, &registry](const kit::Args&) {
          load_registering_module(registry);
          return py::dict(entries.attr("copy")());
        },
        registry.doc);
  }
}

}  // namespace hadrel::core
