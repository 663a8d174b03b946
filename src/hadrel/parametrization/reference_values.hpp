// What the parameter readers of the reference fields share: the test that a
// stored value can be walked, and the lists of references read element by element.
#pragma once

#include <string>

#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {

// Asks `value` for an iterator, to test that it can be walked. A TypeError
// becomes TypeError(message), its context suppressed.
void require_iterable(py::handle value, const std::string& message);

// The text "Could not create a list of <kind> objects: <problem>".
std::string list_problem(const char* kind, const char* problem);

// A stored list of references (entity ids, file source ids), each read by
// `reader(item, workspace_id=..., api=...)`, into a new list. Something that
// cannot be walked, or a None item, is a TypeError naming `kind`; an error of
// `reader` ends the reading.
py::list read_reference_list(py::handle value, const char* kind, py::handle reader, py::handle workspace_id,
                             py::handle api);

// A new list of writer(item) for each item of `value`, in order.
py::list write_each(py::handle value, py::handle writer);

}  // namespace hadrel::parametrization
