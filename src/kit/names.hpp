// Internal: how Module makes its namespace known to ModuleName.
#pragma once

#include <string>

#include "kit/kit.hpp"

namespace kit::detail {

// Names of `module` are read from `namespace_`, without importing it. The first
// namespace made known for a module name stays: ModuleName keeps what it found.
void remember_namespace(const std::string& module, const py::dict& namespace_);

}  // namespace kit::detail
