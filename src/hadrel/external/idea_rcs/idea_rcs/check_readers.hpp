// What one extreme holds of each check kind: None when the extreme has no
// result of that kind, else a new dictionary. One function per check method
// of SectionResult; the methods run them over the section's extremes.
#pragma once

#include <array>

#include "hadrel/external/idea_rcs/idea_rcs/result_elements.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

py::object capacity_of(py::handle extreme);
py::object shear_of(py::handle extreme);
py::object torsion_of(py::handle extreme);
py::object interaction_of(py::handle extreme);
py::object crack_width_of(py::handle extreme);
py::object detailing_of(py::handle extreme);
py::object stress_limitation_of(py::handle extreme);
py::object fatigue_of(py::handle extreme);

// The values of a shear check, in the order the entries give them.
extern const std::array<Tag, 7> kShearValueKeys;

}  // namespace hadrel::external::idea_rcs::idea_rcs
