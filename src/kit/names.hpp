// Internal: how the modules that names are read from are kept (kit::ModuleName).
#pragma once

#include <string>

#include "kit/kit.hpp"

namespace kit::detail {

// Names of the module `name` are read from `module`, without importing it: a
// kit::Module of this extension was made for it. The first such module since
// the module last executed is the one kept, so a module made anew, once its
// first body failed, replaces the one before.
void remember_module(const std::string& name, const py::module_& module);

// Takes the modules that this extension reads names from out of sys.modules,
// where each is imported and whole, when the module executes: every one anew
// before its body (one not imported then is forgotten, and imported when a
// name of it is first read), then those its body imported. So a call at
// teardown, when sys.modules holds nothing, still reads what its module
// imported, as a Python module's code does.
enum class Taking { anew, not_kept_yet };
void take_known_modules(Taking taking);

}  // namespace kit::detail
