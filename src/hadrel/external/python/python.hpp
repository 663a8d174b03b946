// hadrel.external.python: the Python script analysis, the base of the
// program-specific script analyses.
#pragma once

#include <string>

#include "kit/kit.hpp"

namespace hadrel::external::python {

void define_python_analysis(const kit::Module& module);

// The module's attribute `attribute`, looked up now.
inline py::object name(const char* attribute) { return kit::module_attribute("hadrel.external.python", attribute); }

}  // namespace hadrel::external::python
