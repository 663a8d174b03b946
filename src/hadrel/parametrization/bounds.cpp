// Minimum and maximum of a field for one request: a number, a list of bounds
// with one per row inside a dynamic array, or None for no bound.
//
// Unlike visibility, a constant bound is returned unchanged (never repeated
// per row), a lookup's list of the wrong length is kept, and only a callable's
// list falls back to None per row. Wrong kinds and missing lookup targets warn
// and give None; every other error leaves for the caller's handler.
#include <string>

#include "hadrel/parametrization/field_evaluation.hpp"
#include "hadrel/parametrization/setting_check.hpp"

namespace hadrel::parametrization {
namespace {

bool is_lookup_or_function_lookup(py::handle constraint) {
  return is_instance(constraint, kLookup) || is_instance(constraint, kFunctionLookup);
}

py::object bound_per_row(py::handle cls, py::handle constraint, py::handle params, py::handle dynamic_array_name,
                         const Context& context) {
  // The rows are read for every setting, before its kind is known.
  py::object rows = read_path(params, dynamic_array_name);
  if (is_lookup_or_function_lookup(constraint)) {
    py::object result = SettingValidator(kBoundRule, cls)(constraint, params, context);
    if (is_list(result) && length(result) != length(rows))
      kit::warn("Constraint '" + kit::str(constraint) +
                "' used to set the min or max of a field within a dynamic array does not evaluate to the correct "
                "amount of rows.");
    return result;
  }
  if (is_callable(constraint)) {
    py::object result = SettingValidator(kBoundRule, cls)(constraint, params, context);
    if (is_list(result) && length(result) != length(rows)) {
      kit::warn("Callback function '" + kit::str(constraint.attr("__name__")) +
                "' used to set the min or max of a field within a dynamic array does not evaluate to the correct "
                "amount of rows. Constraint is ignored and will be set to None for each row.");
      return repeated(py::none(), length(rows));
    }
    return result;
  }
  if (is_instance(constraint, kRowLookup))
    return SettingValidator(kBoundRule, cls).per_row(constraint, rows, context);
  return py::reinterpret_borrow<py::object>(constraint);
}

py::object bound_outside_array(py::handle cls, py::handle constraint, py::handle params, const Context& context) {
  if (is_instance(constraint, kRowLookup)) {
    kit::warn("Operand " + kit::str(constraint) +
              " is used on a field which is not part of a dynamic array. Constraint is ignored and will be set to "
              "None.");
    return py::none();
  }
  if (is_lookup_or_function_lookup(constraint) || is_callable(constraint))
    return SettingValidator(kBoundRule, cls)(constraint, params, context);
  return py::reinterpret_borrow<py::object>(constraint);
}

py::object get_min_max(py::handle cls, py::handle constraint, py::handle params, py::handle dynamic_array_name,
                       const Context& context) {
  if (constraint.is_none()) return py::none();
  if (dynamic_array_name.is_none()) return bound_outside_array(cls, constraint, params, context);
  return bound_per_row(cls, constraint, params, dynamic_array_name, context);
}

}  // namespace

py::object call_get_min_max(py::handle owner, py::handle constraint, py::handle params, py::handle dynamic_array_name,
                            const Context& context) {
  static const kit::InternedName get_min_max_name("_get_min_max");
  py::object determine = get_min_max_name.of(owner);
  if (py::handle cls = own_method_owner(determine, Own::GetMinMax))
    return get_min_max(cls, constraint, params, dynamic_array_name, context);
  return call_with_context(determine, {constraint, params, dynamic_array_name}, context);
}

void add_bound_evaluation(kit::ClassBuilder& field) {
  using std::string;
  field.class_method(
      "_get_min_max",
      (string("(cls, constraint: Optional[MinMaxType], params: Munch, dynamic_array_name: str = None, ") +
       kContextParameters + ") -> Optional[Union[float, list]]")
          .c_str(),
      [](const kit::Args& args) { return get_min_max(args[0], args[1], args[2], args[3], context_at(args, 4)); });
  field.static_method("_get_valid_min_max_evaluation",
                      (string("(operand: Union[Lookup, FunctionLookup, RowLookup, Callable], params: Munch, ") +
                       kContextParameters + ") -> Optional[float]")
                          .c_str(),
                      [](const kit::Args& args) {
                        return valid_evaluation(kBoundRule, args[0], args[1], context_at(args, 2));
                      });
}

void register_bound_evaluation(py::handle field) {
  register_own_member(field, "_get_min_max", Own::GetMinMax);
  register_own_member(field, "_get_valid_min_max_evaluation", Own::ValidMinMaxEvaluation);
}

}  // namespace hadrel::parametrization
