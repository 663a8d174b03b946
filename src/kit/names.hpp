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

// Takes anew each module that this extension reads names from, when the
// module executes: one that is imported and whole is kept now; any other is
// imported when a name of it is first read.
void take_known_modules();

}  // namespace kit::detail
