// What the form root and the layout groups share: calling a form element's two
// operations, the width rule of forms and pages, and the checks of a finished
// form definition.
#pragma once

#include <string>

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {

// The annotation of a layout group's visibility (and of a step's enablement).
#define HADREL_GROUP_VISIBILITY "Union[bool, BoolOperator, Lookup, FunctionLookup, Callable]"

// The signature of a form element's definition operation, annotations included.
#define HADREL_ELEMENT_DEFINITION                                                                            \
  "(self, name: str, *, view_methods: Optional[OrderedDict] = None, "                                       \
  "settings: Optional[_EntityTypeSettings] = None) -> dict"

// element._generate_entity_type(name, view_methods=view_methods, settings=settings)
py::object element_definition(py::handle element, py::handle name, py::handle view_methods, py::handle settings);

// element._generate(name, params, entity_id=..., entity_name=..., workspace_id=...)
py::object element_evaluation(py::handle element, py::handle name, py::handle params, const Context& context);

// result[key], for the mappings that elements return.
py::object item_of(py::handle result, const kit::InternedName& key);

// "<path>.<member>": the dotted path of a member of the group at `path`.
py::str member_path(py::handle path, py::handle member);

// Whether a width, already known to be an int, lies in 20..80.
bool is_width_in_range(py::handle width);

// Raises ValueError when an entry, or an entry of a layout group's content at
// any depth, has a reserved storage name.
void validate_field_names(py::handle entries);

// Raises ValueError for the first argument of an entry that cannot travel as
// JSON: a callable, or a value that the JSON encoder refuses.
void validate_field_types(py::handle entries);

}  // namespace hadrel::parametrization
