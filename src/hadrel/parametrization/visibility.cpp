// Visibility of a field for one request: a boolean outside a dynamic array, a
// list with one boolean per row inside one.
//
// A setting of the wrong kind or a lookup of a missing field never stops the
// form: it warns and falls back to visible. Any other error reaches the
// handler, which logs it and returns a failure record. Each step is looked up
// on the class when it runs, so a field kind may replace it.
#include <string>

#include "hadrel/parametrization/field_evaluation.hpp"

namespace hadrel::parametrization {
namespace {

py::object handle_visible_constraint(const kit::Args& args) {
  auto [cls, constraint, params, dynamic_array_name] = args.take<4>();
  try {
    py::object visibility = call_with_context(cls.attr("_get_visibility"), {constraint, params, dynamic_array_name},
                                              context_at(args, 4));
    return py::make_tuple(visibility, py::none());
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_Exception)) throw;
    return py::make_tuple(py::none(), callback_failure("visible", error));
  }
}

py::object visibility_outside_array(py::handle cls, py::handle visible, py::handle params, const Context& context) {
  static const ModuleName dynamic_array_constraint("DynamicArrayConstraint");
  static const ModuleName row_lookup("RowLookup");
  if (is_instance(visible, dynamic_array_constraint) || is_instance(visible, row_lookup)) {
    kit::warn("Operand " + kit::str(visible) +
              " is used on a field which is not part of a dynamic array. Constraint is ignored and visibility will "
              "be set to True.");
    return py::bool_(true);
  }
  return call_with_context(cls.attr("_get_valid_visible_evaluation"), {visible, params}, context);
}

py::object visibility_per_row(py::handle cls, py::handle visible, py::handle params, py::handle dynamic_array_name,
                              const Context& context) {
  static const ModuleName get_key_recursive("_get_key_recursive");
  static const ModuleName row_lookup("RowLookup");
  py::object rows = get_key_recursive.get()(params, dynamic_array_name);
  if (rows.is_none()) return py::list();
  py::object validate = cls.attr("_get_valid_visible_evaluation");
  if (is_instance(visible, row_lookup)) {
    py::list results;
    for (py::handle row : rows) results.append(call_with_context(validate, {visible, row}, context));
    return results;
  }
  // Any other setting is evaluated once against the whole form (a callable is called once).
  py::object result = call_with_context(validate, {visible, params}, context);
  if (is_bool(result)) return repeated(result, length(rows));
  if (length(result) == length(rows)) return result;
  if (is_callable(visible))
    kit::warn("Callback function '" + kit::str(visible.attr("__name__")) +
              "' used to set the visibility of a field within a dynamic array does not evaluate to the correct "
              "amount of rows. Constraint is ignored and will be set to True for each row.");
  else
    kit::warn("Operand " + kit::str(visible) +
              " that is used to set the visibility of a field within a dynamic array does not evaluate to the "
              "correct amount of rows. Constraint is ignored and will be set to True for each row.");
  return repeated(py::bool_(true), length(rows));
}

void warn_not_a_boolean(py::handle operand) {
  kit::warn("Operand '" + kit::str(operand) +
            "' that is used to set visibility of an input field does not evaluate to a boolean, please check your "
            "logic. Visibility will be set to True.");
}

py::object valid_visible_evaluation(const kit::Args& args) {
  static const ModuleName param_not_found("_ParamNotFoundError");
  auto [operand, params] = args.take<2>();
  if (is_bool(operand)) return py::reinterpret_borrow<py::object>(operand);
  py::object result;
  try {
    result = is_callable(operand) ? call_callback(operand, params, context_at(args, 2)) : evaluate(operand, params);
  } catch (py::error_already_set& error) {
    if (error.matches(PyExc_TypeError)) {
      warn_not_a_boolean(operand);
    } else if (error.matches(param_not_found.get())) {
      kit::warn("Operand 'Lookup(" + kit::str(error.value().attr("_key")) +
                ")' that is used to set visibility of an input field points to a target which cannot be found in "
                "the parametrization, please check your logic. Visibility will be set to True.");
    } else {
      throw;
    }
    return py::bool_(true);
  }
  if (is_list(result)) {
    const Py_ssize_t size = PyList_GET_SIZE(result.ptr());
    for (Py_ssize_t i = 0; i < size; ++i) {
      if (is_bool(PyList_GET_ITEM(result.ptr(), i))) continue;
      kit::warn("Operand '" + kit::str(operand) +
                "' that is used to set visibility of an input field does not evaluate to a list of booleans, "
                "please check your logic. Visibility will be set to True.");
      return repeated(py::bool_(true), static_cast<std::size_t>(size));
    }
    return result;
  }
  if (is_bool(result)) return result;
  warn_not_a_boolean(operand);
  return py::bool_(true);
}

}  // namespace

void add_visibility_evaluation(kit::ClassBuilder& field) {
  using std::string;
  field.class_method("_handle_visible_constraint",
                     (string("(cls, constraint: VisibleType, params: Munch, dynamic_array_name: str = None, ") +
                      kContextParameters + ") -> tuple[Optional[Union[bool, list[bool]]], Optional[dict]]")
                         .c_str(),
                     handle_visible_constraint);
  field.class_method(
      "_get_visibility",
      (string("(cls, visible: VisibleType, params: Munch, dynamic_array_name: Optional[str], ") + kContextParameters +
       ") -> Union[bool, list[bool]]")
          .c_str(),
      [](const kit::Args& args) {
        auto [cls, visible, params, dynamic_array_name] = args.take<4>();
        if (dynamic_array_name.is_none()) return visibility_outside_array(cls, visible, params, context_at(args, 4));
        return visibility_per_row(cls, visible, params, dynamic_array_name, context_at(args, 4));
      });
  field.static_method("_get_valid_visible_evaluation",
                      (string("(operand: VisibleType, params: Munch, ") + kContextParameters +
                       ") -> Union[bool, list[bool]]")
                          .c_str(),
                      valid_visible_evaluation);
}

}  // namespace hadrel::parametrization
