// Minimum and maximum of a field for one request: a number, a list of bounds
// with one per row inside a dynamic array, or None for no bound.
//
// Unlike visibility, a constant bound is returned unchanged (never repeated
// per row), a lookup's list of the wrong length is kept, and only a callable's
// list falls back to None per row. Wrong kinds and missing lookup targets warn
// and give None; every other error leaves for the caller's handler.
#include <string>

#include "hadrel/parametrization/field_evaluation.hpp"

namespace hadrel::parametrization {
namespace {

const ModuleName lookup_class("Lookup");
const ModuleName function_lookup_class("FunctionLookup");
const ModuleName row_lookup_class("RowLookup");

bool is_lookup_or_function_lookup(py::handle constraint) {
  return is_instance(constraint, lookup_class) || is_instance(constraint, function_lookup_class);
}

py::object bound_per_row(py::handle cls, py::handle constraint, py::handle params, py::handle dynamic_array_name,
                         const Context& context) {
  static const ModuleName get_key_recursive("_get_key_recursive");
  // The rows are read for every setting, before its kind is known.
  py::object rows = get_key_recursive.get()(params, dynamic_array_name);
  if (is_lookup_or_function_lookup(constraint)) {
    py::object result = call_with_context(cls.attr("_get_valid_min_max_evaluation"), {constraint, params}, context);
    if (is_list(result) && length(result) != length(rows))
      kit::warn("Constraint '" + kit::str(constraint) +
                "' used to set the min or max of a field within a dynamic array does not evaluate to the correct "
                "amount of rows.");
    return result;
  }
  if (is_callable(constraint)) {
    py::object result = call_with_context(cls.attr("_get_valid_min_max_evaluation"), {constraint, params}, context);
    if (is_list(result) && length(result) != length(rows)) {
      kit::warn("Callback function '" + kit::str(constraint.attr("__name__")) +
                "' used to set the min or max of a field within a dynamic array does not evaluate to the correct "
                "amount of rows. Constraint is ignored and will be set to None for each row.");
      return repeated(py::none(), length(rows));
    }
    return result;
  }
  if (is_instance(constraint, row_lookup_class)) {
    py::object validate = cls.attr("_get_valid_min_max_evaluation");
    py::list results;
    for (py::handle row : rows) results.append(call_with_context(validate, {constraint, row}, context));
    return results;
  }
  return py::reinterpret_borrow<py::object>(constraint);
}

py::object bound_outside_array(py::handle cls, py::handle constraint, py::handle params, const Context& context) {
  if (is_instance(constraint, row_lookup_class)) {
    kit::warn("Operand " + kit::str(constraint) +
              " is used on a field which is not part of a dynamic array. Constraint is ignored and will be set to "
              "None.");
    return py::none();
  }
  if (is_lookup_or_function_lookup(constraint) || is_callable(constraint))
    return call_with_context(cls.attr("_get_valid_min_max_evaluation"), {constraint, params}, context);
  return py::reinterpret_borrow<py::object>(constraint);
}

void warn_not_a_number(py::handle operand) {
  kit::warn("Operand '" + kit::str(operand) +
            "' that is used to set the min / max of an input field does not evaluate to a number, please check "
            "your logic. Boundary will be set to None.");
}

py::object valid_min_max_evaluation(const kit::Args& args) {
  static const ModuleName param_not_found("_ParamNotFoundError");
  auto [operand, params] = args.take<2>();
  py::object result;
  try {
    result = is_callable(operand) ? call_callback(operand, params, context_at(args, 2)) : evaluate(operand, params);
  } catch (py::error_already_set& error) {
    if (error.matches(PyExc_TypeError)) {
      warn_not_a_number(operand);
    } else if (error.matches(param_not_found.get())) {
      kit::warn("Operand '" + kit::str(error.value().attr("_key")) +
                "' that is used to set the min / max of an input field points to a target which cannot be found "
                "in the parametrization, please check your logic. Boundary will be set to None.");
    } else {
      throw;
    }
    return py::none();
  }
  if (is_list(result)) {
    const Py_ssize_t size = PyList_GET_SIZE(result.ptr());
    for (Py_ssize_t i = 0; i < size; ++i) {
      if (is_number(PyList_GET_ITEM(result.ptr(), i))) continue;
      kit::warn("Operand '" + kit::str(operand) +
                "' that is used to set the min / max of an input field does not evaluate to a list of numbers, "
                "please check your logic. Boundary will be set to None.");
      return repeated(py::none(), static_cast<std::size_t>(size));
    }
    return result;
  }
  if (result.is_none() || is_number(result)) return result;
  warn_not_a_number(operand);
  return py::none();
}

}  // namespace

void add_bound_evaluation(kit::ClassBuilder& field) {
  using std::string;
  field.class_method(
      "_get_min_max",
      (string("(cls, constraint: Optional[MinMaxType], params: Munch, dynamic_array_name: str = None, ") +
       kContextParameters + ") -> Optional[Union[float, list]]")
          .c_str(),
      [](const kit::Args& args) {
        auto [cls, constraint, params, dynamic_array_name] = args.take<4>();
        if (constraint.is_none()) return py::object(py::none());
        if (dynamic_array_name.is_none()) return bound_outside_array(cls, constraint, params, context_at(args, 4));
        return bound_per_row(cls, constraint, params, dynamic_array_name, context_at(args, 4));
      });
  field.static_method("_get_valid_min_max_evaluation",
                      (string("(operand: Union[Lookup, FunctionLookup, RowLookup, Callable], params: Munch, ") +
                       kContextParameters + ") -> Optional[float]")
                          .c_str(),
                      valid_min_max_evaluation);
}

}  // namespace hadrel::parametrization
