// The check that visibility and bounds share: evaluate a setting, turn a wrong
// kind of result or a missing lookup target into a warning and a fallback, and
// let every other error through to the caller's handler.
#pragma once

#include <cstddef>

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {

// What one kind of setting accepts, how its warnings read, and the class step
// that validates one value of it.
struct SettingRule {
  const char* purpose;           // "set visibility of an input field"
  const char* kind;              // "a boolean"
  const char* list_kind;         // "a list of booleans"
  const char* consequence;       // "Visibility will be set to True."
  const char* target_before;     // how a missing target is quoted: "Lookup(" ... ")"
  const char* target_after;
  bool (*accepts)(py::handle);          // an accepted result
  bool (*accepts_element)(py::handle);  // an accepted element of a list result
  py::object (*fallback)();      // the value that replaces a wrong one
  bool (*stands_as_is)(py::handle);  // an operand that is its own value unchecked; may be null
  kit::InternedName validator;   // the class step: "_get_valid_visible_evaluation"
  Own own;                       // that step as this module defines it
};

extern const SettingRule kVisibilityRule;
extern const SettingRule kBoundRule;

// "Operand '<operand>' that is used to <purpose> does not evaluate to <kind>, ..."
void warn_wrong_kind(const SettingRule& rule, py::handle operand);
void warn_wrong_list(const SettingRule& rule, py::handle operand);
void warn_missing_target(const SettingRule& rule, py::handle key);

// `result`, or the rule's fallback (for each element of a list) with a warning.
py::object checked_result(const SettingRule& rule, py::handle operand, py::object result);

// Runs `evaluate_setting` and checks what it gives.
template <class EvaluateSetting>
py::object checked_setting(const SettingRule& rule, py::handle operand, const EvaluateSetting& evaluate_setting) {
  py::object result;
  try {
    result = evaluate_setting();
  } catch (py::error_already_set& error) {
    if (error.matches(PyExc_TypeError)) warn_wrong_kind(rule, operand);
    else if (error.matches(kParamNotFoundError.get())) warn_missing_target(rule, error.value().attr("_key"));
    else throw;
    return rule.fallback();
  }
  return checked_result(rule, operand, std::move(result));
}

// The module's own validation of one setting value: an operand that stands as
// it is, else an app callback called with the request context or a constraint
// evaluated on the params, checked by the rule.
py::object valid_evaluation(const SettingRule& rule, py::handle operand, py::handle params, const Context& context);

// cls.<rule.validator>, looked up once per evaluation of a setting; the
// module's own step runs in C++ unless a field kind replaced it.
class SettingValidator {
 public:
  SettingValidator(const SettingRule& rule, py::handle cls)
      : rule_(rule), validator_(rule.validator.of(cls)), own_(is_own(validator_, rule.own)) {}
  py::object operator()(py::handle operand, py::handle params, const Context& context) const {
    if (own_) return valid_evaluation(rule_, operand, params, context);
    return call_with_context(validator_, {operand, params}, context);
  }
  // One result per row, each row's mapping in the place of the parameters.
  py::list per_row(py::handle operand, py::handle rows, const Context& context) const;

 private:
  const SettingRule& rule_;
  py::object validator_;
  bool own_;
};

}  // namespace hadrel::parametrization
