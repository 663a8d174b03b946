// Internal: the function factory shared by Module, ClassBuilder and wraps().
#pragma once

#include <string>

#include "kit/kit.hpp"

namespace kit::detail {

py::object make_function(const py::dict& globals, const std::string& name, const std::string& qualname,
                         const std::string& signature_text, Body body, const char* doc,
                         const py::dict& names);

py::dict names_dict(Names names);

}  // namespace kit::detail
