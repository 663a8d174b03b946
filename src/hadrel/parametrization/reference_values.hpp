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

// The reader `(value, *, workspace_id=None, api=None, **__)` of a stored list
// of references (entity ids, file source ids): each item read by the
// `_deserialize_param` of the module's class `element_class`, looked up at each
// call, into a new list. Something that cannot be walked, or a None item, is a
// TypeError naming `kind`; an error of the element reader ends the reading.
kit::Body reference_list_reader(const char* element_class, const char* kind);

// The writer `(value)` of a list kind: a new list of the `_serialize_param` of
// the module's class `element_class` applied to each item, in order.
kit::Body element_writer(const char* element_class);

}  // namespace hadrel::parametrization
