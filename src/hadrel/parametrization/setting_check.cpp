/*
 * Evaluates visibility and bound settings and makes sure that the caller gets a value of the right
 * kind. Each kind of setting is described by a constant rule, a table of texts and predicates, so
 * one set of functions serves both. An operand is returned as it stands, called as an app callback
 * or evaluated as a constraint; the outcome then passes through checked_setting and
 * checked_result, which replace a wrong one by the rule's fallback and warn. The per-row form does
 * the same for a sequence of row mappings and shares the operand's lookup between them.
 */
#include "hadrel/parametrization/setting_check.hpp"

#include <optional>
#include <string>

namespace hadrel::parametrization {
namespace {

bool accepts_boolean(py::handle value) { return is_bool(value); }
bool accepts_bound(py::handle value) { return value.is_none() || is_number(value); }
bool accepts_number(py::handle value) { return is_number(value); }
py::object visible() { return py::bool_(true); }
py::object no_bound() { return py::none(); }

std::string warning(const SettingRule& rule, const std::string& operand, const std::string& problem) {
  return "Operand '" + operand + "' that is used to " + rule.purpose + " " + problem + ", please check your logic. " +
         rule.consequence;
}

}  // namespace

// The initialisers are positional and must keep the field order of SettingRule; two swapped texts
// would still compile. The second accepts_boolean is stands_as_is: a literal True or False is
// returned without evaluation, while the null in the bound rule sends even a literal number
// through evaluation and check.
const SettingRule kVisibilityRule{"set visibility of an input field",
                                  "a boolean",
                                  "a list of booleans",
                                  "Visibility will be set to True.",
                                  "Lookup(",
                                  ")",
                                  accepts_boolean,
                                  accepts_boolean,
                                  visible,
                                  accepts_boolean,
                                  kit::InternedName("_get_valid_visible_evaluation"),
                                  Own::ValidVisibleEvaluation};

// A bound may be None (no bound); the elements of a list of bounds may not.
const SettingRule kBoundRule{"set the min / max of an input field",
                             "a number",
                             "a list of numbers",
                             "Boundary will be set to None.",
                             "",
                             "",
                             accepts_bound,
                             accepts_number,
                             no_bound,
                             nullptr,
                             kit::InternedName("_get_valid_min_max_evaluation"),
                             Own::ValidMinMaxEvaluation};

void warn_wrong_kind(const SettingRule& rule, py::handle operand) {
  kit::warn(warning(rule, kit::str(operand), std::string("does not evaluate to ") + rule.kind));
}

void warn_wrong_list(const SettingRule& rule, py::handle operand) {
  kit::warn(warning(rule, kit::str(operand), std::string("does not evaluate to ") + rule.list_kind));
}

// For the key width, the visibility rule quotes the operand as 'Lookup(width)', the bound rule as
// plain 'width', since its two surrounding texts are empty.
void warn_missing_target(const SettingRule& rule, py::handle key) {
  kit::warn(warning(rule, rule.target_before + kit::str(key) + rule.target_after,
                    "points to a target which cannot be found in the parametrization"));
}

py::object checked_result(const SettingRule& rule, py::handle operand, py::object result) {
  if (is_list(result)) {
    const Py_ssize_t size = PyList_GET_SIZE(result.ptr());
    for (Py_ssize_t i = 0; i < size; ++i) {
      // The first wrong element decides for the whole list and gives one warning. Under the bound
      // rule [1, "a", 3] becomes three None values, so the length is kept but the good 1 and 3 are
      // not. An empty list passes unchanged.
      if (rule.accepts_element(PyList_GET_ITEM(result.ptr(), i))) continue;
      warn_wrong_list(rule, operand);
      return repeated(rule.fallback(), static_cast<std::size_t>(size));
    }
    return result;
  }
  if (rule.accepts(result)) return result;
  warn_wrong_kind(rule, operand);
  return rule.fallback();
}

py::object valid_evaluation(const SettingRule& rule, py::handle operand, py::handle params, const Context& context) {
  if (rule.stands_as_is && rule.stands_as_is(operand)) return py::reinterpret_borrow<py::object>(operand);
  if (is_callable(operand))
    return checked_setting(rule, operand, [&] { return call_callback(operand, params, context); });
  return checked_setting(rule, operand, [&] { return evaluate(operand, params); });
}

py::list SettingValidator::per_row(py::handle operand, py::handle rows, const Context& context) const {
  py::list results;
  const bool stands = rule_.stands_as_is && rule_.stands_as_is(operand);
  // The shared lookup bypasses operator(), so it is open only to the module's own step and to
  // operands that valid_evaluation would hand to evaluate. The rest take the loop at the end, one
  // full call per row.
  if (own_ && !stands && !is_callable(operand)) {
    // The operand's _evaluate is looked up once for all rows.
    std::optional<OperandEvaluation> evaluate_operand;
    for (py::handle row : rows) {
      // Filled at the first row, so without rows the operand is never asked for its `_evaluate`.
      if (!evaluate_operand) evaluate_operand.emplace(operand);
      results.append(checked_setting(rule_, operand, [&] { return (*evaluate_operand)(row); }));
    }
    return results;
  }
  for (py::handle row : rows) results.append((*this)(operand, row, context));
  return results;
}

}  // namespace hadrel::parametrization
