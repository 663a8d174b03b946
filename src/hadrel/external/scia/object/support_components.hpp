// The six components of a support, in the order in which SCIA takes them:
// the translations x, y, z, then the rotations rx, ry, rz.
#pragma once

#include <cstddef>

#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {

inline constexpr const char* kComponents[] = {"x", "y", "z", "rx", "ry", "rz"};

// The getter of `constraint`: every support reports its own Constraint.CUSTOM,
// whatever its components.
py::object custom_constraint(const kit::Args& args);

// Raises "<setting>_<component> must be defined when <component> = <freedom>".
[[noreturn]] void raise_undefined(const char* setting, const char* component, py::handle freedom);

// The freedom stored for component c (0 for x ... 5 for rz) in `_x` ... `_rz`.
py::object stored_freedom(py::handle support, std::size_t c);

// The freedoms stored in `_x` ... `_rz`: each one's value, None where none is stored.
py::list stored_freedom_values(py::handle support);

// The stiffnesses stored in `_stiffness_x` ... `_stiffness_rz`, None entries kept.
py::list stored_stiffnesses(py::handle support);

// [member.value for member in members]: freedoms as an entry writes them.
py::list member_values(py::handle members);

// Whether any item is not None: a list of the six is written only then.
bool any_given(py::handle items);

}  // namespace hadrel::external::scia::object
