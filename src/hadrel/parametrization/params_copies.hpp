// The two copies that reading stored parameters makes: a deep copy to convert
// in, and the attribute-accessible copy handed to app code. Stored parameters
// are JSON data, thousands of plain values: both run in C++ when the module's
// `copy.deepcopy` and `munchify` are the libraries' own, and call whatever an
// app or a test put in their place otherwise.
#pragma once

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {

// copy.deepcopy(value)
py::object deep_copy(py::handle value);

// munchify(value)
py::object munchify(py::handle value);

}  // namespace hadrel::parametrization
