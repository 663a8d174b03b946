// Internal: how the modules that names are read from are kept (kit::ModuleName).
#pragma once

#include <string>

#include "kit/kit.hpp"
#include "kit/module_record.hpp"

namespace kit::detail {

// Keeps `module`, which a kit::Module was made for, as the module of the name
// `name` in the current record (the executing module's, for the module that
// its body makes): the module's own, whose names are read from it alone. The
// first such module since the module last executed is the one kept, so a
// module made anew, once its first body failed, replaces the one before.
void remember_module(const std::string& name, const py::module_& module);

// Keeps the other modules that the names of `record` are read from, where
// sys.modules holds each imported and whole, when the module executes: every
// one anew before its body (one not imported then is forgotten, and kept when
// a name of it is first read), then those its body imported; anew, the
// module's own is forgotten until remember_module is given it. So a call at
// teardown, when sys.modules holds nothing, still reads what its module
// imported, as a Python module's code does. Nothing is imported, waited for or
// loaded here: a module that another thread still executes is forgotten, so
// that two modules that two threads execute never wait on each other, and a
// module whose loading an app deferred (importlib's LazyLoader) stays deferred.
enum class Taking { anew, not_kept_yet };
void take_known_modules(ModuleRecord& record, Taking taking);

}  // namespace kit::detail
