// The class-level evaluation helpers of Field, added to its class body in
// declaration order by field_base.cpp.
#pragma once

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {

// The keyword-only context parameters that every helper's signature ends with.
constexpr const char* kContextParameters = "*, entity_id: int, entity_name: str, workspace_id: int";

// _handle_visible_constraint, _get_visibility, _get_valid_visible_evaluation;
// registering them once the class is built lets C++ run them directly.
void add_visibility_evaluation(kit::ClassBuilder& field);
void register_visibility_evaluation(py::handle field);

// _get_min_max, _get_valid_min_max_evaluation
void add_bound_evaluation(kit::ClassBuilder& field);
void register_bound_evaluation(py::handle field);

// owner._get_valid_visible_evaluation(operand, params, **context)
py::object call_valid_visible_evaluation(py::handle owner, py::handle operand, py::handle params,
                                         const Context& context);

// owner._get_min_max(constraint, params, dynamic_array_name, **context)
py::object call_get_min_max(py::handle owner, py::handle constraint, py::handle params, py::handle dynamic_array_name,
                            const Context& context);

// owner._handle_visible_constraint(constraint, params, dynamic_array_name, **context)
py::object call_handle_visible_constraint(py::handle owner, py::handle constraint, py::handle params,
                                          py::handle dynamic_array_name, const Context& context);

// The context keywords (entity_id, entity_name, workspace_id) that a helper
// received at `first` and after.
inline Context context_at(const kit::Args& args, std::size_t first) {
  return Context{args[first], args[first + 1], args[first + 2]};
}

}  // namespace hadrel::parametrization
