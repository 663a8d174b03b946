// Visibility of a field for one request: a boolean outside a dynamic array, a
// list with one boolean per row inside one.
//
// A setting of the wrong kind or a lookup of a missing field never stops the
// form: it warns and falls back to visible. Any other error reaches the
// handler, which logs it and returns a failure record. Each step is looked up
// on the class when it runs, so a field kind may replace it.
#include <string>

#include "hadrel/parametrization/field_evaluation.hpp"
#include "hadrel/parametrization/setting_check.hpp"

namespace hadrel::parametrization {
namespace {

const kit::ModuleName kDynamicArrayConstraint(kModuleName, "DynamicArrayConstraint");

// Gives a single answer for the whole field. Settings that refer to the rows of an array have no
// rows here, so they are sorted out before the validator sees them.
py::object visibility_outside_array(py::handle cls, py::handle visible, py::handle params, const Context& context) {
  if (is_instance(visible, kDynamicArrayConstraint) || is_instance(visible, kRowLookup)) {
    kit::warn("Operand " + kit::str(visible) +
              " is used on a field which is not part of a dynamic array. Constraint is ignored and visibility will "
              "be set to True.");
    // Returned without evaluating the setting, so the field stays visible.
    return py::bool_(true);
  }
  return SettingValidator(kVisibilityRule, cls)(visible, params, context);
}

// Gives a list with one entry per row of the array. A single boolean is repeated, a list of the
// right length is taken as it is, and a list of another length is replaced by True for each row,
// with a warning.
py::object visibility_per_row(py::handle cls, py::handle visible, py::handle params, py::handle dynamic_array_name,
                              const Context& context) {
  // The rows are read from the parameters of this request, and their number decides the length of
  // the result.
  py::object rows = read_path(params, dynamic_array_name);
  // Without rows the setting is not evaluated at all, so a callback is not called for an array
  // that has no value.
  if (rows.is_none()) return py::list();
  const SettingValidator validate(kVisibilityRule, cls);
  // A row lookup is evaluated against the rows themselves. It must be caught here, because the
  // call below passes the parameters of the whole form.
  if (is_instance(visible, kRowLookup)) return validate.per_row(visible, rows, context);
  // Any other setting is evaluated once against the whole form (a callable is called once).
  py::object result = validate(visible, params, context);
  // With three rows, a result of True becomes [True, True, True].
  if (is_bool(result)) return repeated(result, length(rows));
  // With three rows, a list of three is returned unchanged. A list of two goes on to the warning
  // and ends as three times True.
  if (length(result) == length(rows)) return result;
  // Decides the wording of the warning alone: a callback is reported by its function name, other
  // settings by their text. Both cases end in the same fallback.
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

// The name of the array selects the shape of the result: None gives a boolean, a name gives a
// list.
py::object get_visibility(py::handle cls, py::handle visible, py::handle params, py::handle dynamic_array_name,
                          const Context& context) {
  if (dynamic_array_name.is_none()) return visibility_outside_array(cls, visible, params, context);
  return visibility_per_row(cls, visible, params, dynamic_array_name, context);
}

// Returns a pair with None in one half: (visibility, None) on success and (None, failure record)
// on error. The caller can therefore go on with the other fields.
py::object handle_visible_constraint(py::handle cls, py::handle constraint, py::handle params,
                                     py::handle dynamic_array_name, const Context& context) {
  // The lookup of _get_visibility is inside the try as well, so an error raised there also ends as
  // a failure record.
  try {
    static const kit::InternedName get_visibility_name("_get_visibility");
    py::object determine = get_visibility_name.of(cls);
    // A non-null owner leads straight to the C++ function, with that owner as the class. Otherwise
    // the method found on the class is called through Python with the same arguments in the same
    // order.
    py::handle owner = own_method_owner(determine, Own::GetVisibility);
    py::object visibility = owner ? get_visibility(owner, constraint, params, dynamic_array_name, context)
                                  : call_with_context(determine, {constraint, params, dynamic_array_name}, context);
    return py::make_tuple(visibility, py::none());
  } catch (py::error_already_set& error) {
    // KeyboardInterrupt and SystemExit do not derive from Exception, so they pass through and are
    // not recorded as a failed callback.
    if (!error.matches(PyExc_Exception)) throw;
    return py::make_tuple(py::none(), callback_failure("visible", error));
  }
}

}  // namespace

// Makes the same choice as above, one level higher, for the handler itself. The result of a
// replaced handler is returned unchanged, so it has to be the same kind of pair.
py::object call_handle_visible_constraint(py::handle owner, py::handle constraint, py::handle params,
                                          py::handle dynamic_array_name, const Context& context) {
  static const kit::InternedName handle_name("_handle_visible_constraint");
  py::object handle = handle_name.of(owner);
  if (py::handle cls = own_method_owner(handle, Own::HandleVisibleConstraint))
    return handle_visible_constraint(cls, constraint, params, dynamic_array_name, context);
  return call_with_context(handle, {constraint, params, dynamic_array_name}, context);
}

// Evaluates an operand directly, without the array handling and without catching errors, so an
// exception reaches the caller.
py::object call_valid_visible_evaluation(py::handle owner, py::handle operand, py::handle params,
                                         const Context& context) {
  return SettingValidator(kVisibilityRule, owner)(operand, params, context);
}

void add_visibility_evaluation(kit::ClassBuilder& field) {
  using std::string;
  // The class is args[0] and the three named parameters follow, so the context starts at index 4.
  // The same holds for _get_visibility. The static method below has no class argument, and its
  // context starts at 2.
  field.class_method("_handle_visible_constraint",
                     (string("(cls, constraint: VisibleType, params: Munch, dynamic_array_name: str = None, ") +
                      kContextParameters + ") -> tuple[Optional[Union[bool, list[bool]]], Optional[dict]]")
                         .c_str(),
                     [](const kit::Args& args) {
                       return handle_visible_constraint(args[0], args[1], args[2], args[3], context_at(args, 4));
                     });
  field.class_method(
      "_get_visibility",
      (string("(cls, visible: VisibleType, params: Munch, dynamic_array_name: Optional[str], ") + kContextParameters +
       ") -> Union[bool, list[bool]]")
          .c_str(),
      [](const kit::Args& args) { return get_visibility(args[0], args[1], args[2], args[3], context_at(args, 4)); });
  field.static_method(
      "_get_valid_visible_evaluation",
      (string("(operand: VisibleType, params: Munch, ") + kContextParameters + ") -> Union[bool, list[bool]]").c_str(),
      [](const kit::Args& args) {
        // A static method receives no class, so this goes through valid_evaluation instead of a
        // SettingValidator made for one.
        return valid_evaluation(kVisibilityRule, args[0], args[1], context_at(args, 2));
      });
}

// Ties each method name to the Own value that own_method_owner is asked about in the functions
// above. The names must match those given to the builder in add_visibility_evaluation.
void register_visibility_evaluation(py::handle field) {
  register_own_member(field, "_handle_visible_constraint", Own::HandleVisibleConstraint);
  register_own_member(field, "_get_visibility", Own::GetVisibility);
  register_own_member(field, "_get_valid_visible_evaluation", Own::ValidVisibleEvaluation);
}

}  // namespace hadrel::parametrization
