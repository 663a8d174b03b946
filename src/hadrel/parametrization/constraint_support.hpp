// What the field base and the constraint classes share: the exact type tests
// of the evaluation rules and calls with the evaluation context. Module names
// are read at call time through kit::ModuleName, which sees every rebinding an
// app or a test makes.
#pragma once

#include <initializer_list>

#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

// isinstance(value, <the module's class>)
bool is_instance(py::handle value, const kit::ModuleName& cls);

// Exactly True or False: numbers and numpy booleans are not booleans.
inline bool is_bool(py::handle value) { return PyBool_Check(value.ptr()); }
// An instance of str, subclasses included.
inline bool is_text(py::handle value) { return PyUnicode_Check(value.ptr()); }
// An instance of list, subclasses included.
inline bool is_list(py::handle value) { return PyList_Check(value.ptr()); }
// A value whose type is exactly int or exactly float (so not a bool).
inline bool is_number(py::handle value) {
  return PyLong_CheckExact(value.ptr()) || PyFloat_CheckExact(value.ptr());
}
inline bool is_callable(py::handle value) { return PyCallable_Check(value.ptr()) == 1; }

// The request context that evaluation hands unchanged to app callbacks.
struct Context {
  py::handle entity_id;
  py::handle entity_name;
  py::handle workspace_id;
};

// callback(params=params, entity_id=..., entity_name=..., workspace_id=...)
py::object call_callback(py::handle callback, py::handle params, const Context& context);

// callable(*positional, entity_id=..., entity_name=..., workspace_id=...), with at
// most five positional arguments.
py::object call_with_context(py::handle callable, std::initializer_list<py::handle> positional,
                             const Context& context);

// callable(*positional, <name>=<value>, ...), with the values in the order of
// the names and at most eight arguments in all.
py::object call_with_keywords(py::handle callable, std::initializer_list<py::handle> positional,
                              const kit::KeywordNames& names, std::initializer_list<py::handle> values);

// ---- This module's own functions, run without a Python frame -------------------------
//
// Every call is still looked up in Python (module names, class helpers,
// operand methods). Only when the callee found is the very function this module
// defined does C++ run its body directly; a patch, an override or a subclass
// method is called as usual.

enum class Own {
  GetKeyRecursive,
  CheckStringInParams,
  HandleVisibleConstraint,
  GetVisibility,
  ValidVisibleEvaluation,
  ValidMinMaxEvaluation,
  GetMinMax,
  Evaluate,
  // The field kinds' own steps.
  HandleMinConstraint,
  HandleMaxConstraint,
  HandleMinMaxConstraint,
  HandleOptionsConstraint,
  SanitizeOptions,
  SerializeOption,
  IsOptionVisible,
};

// The body of an operand's _evaluate(self, params).
using Evaluation = py::object (*)(py::handle self, py::handle params);

// The kit body of an _evaluate method that runs `evaluation`.
kit::Body evaluation_body(Evaluation evaluation);

// Records `function` (a plain function, or a class member holding one) as `own`.
void register_own(py::handle function, Own own, Evaluation evaluation = nullptr);
// Records `cls.__dict__[member]`.
void register_own_member(py::handle cls, const char* member, Own own, Evaluation evaluation = nullptr);

// Whether `callable`, or the function of a bound method, is this module's `own`.
bool is_own(py::handle callable, Own own);

// The class (or object) that `callable` is bound to when it is a bound method
// of this module's `own`; a null handle otherwise.
py::handle own_method_owner(py::handle callable, Own own);

// operand._evaluate, looked up once, for evaluating the same operand against
// several parameter mappings (one per row). A Lookup or RowLookup also reads
// its target and the module's path reader once.
class OperandEvaluation {
 public:
  explicit OperandEvaluation(py::handle operand);
  py::object operator()(py::handle params) const;

 private:
  py::object operand_;
  py::object method_;
  Evaluation evaluation_ = nullptr;
  py::object target_;
  py::object reader_;
  bool own_reader_ = false;
};

// operand._evaluate(params)
py::object evaluate(py::handle operand, py::handle params);

// The module's _get_key_recursive(params, key).
py::object read_path(py::handle params, py::handle key);

// The path reader of this module, as _get_key_recursive runs it.
py::object get_key_recursive(py::handle params, py::handle key);

// Lookup._evaluate and RowLookup._evaluate: the value at the operand's target.
py::object value_at_target(py::handle self, py::handle params);

// The module's _check_string_in_params(params, *operands).
void check_string_in_params(py::handle params, const py::tuple& operands);

// `a == b` and `a < b`, as Python compares them (equality tests identity first).
bool equals(py::handle a, py::handle b);
bool less(py::handle a, py::handle b);

// len(value)
std::size_t length(py::handle value);

// A new list holding `value` `count` times.
py::list repeated(py::handle value, std::size_t count);

}  // namespace hadrel::parametrization
