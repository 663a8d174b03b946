// Boolean operators and comparisons of constraint operands: And, Or, Not,
// IsEqual and its shorthands, and the check that warns when a comparison is
// given the plain text of a parameter path where a Lookup was likely meant.
//
// An operand that is a Lookup or an operator is evaluated with the same
// parameters; every other operand is a constant. Operators catch nothing and
// never short-circuit, so an error of a later operand always reaches the caller.
#include <string>

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {
namespace {

// The methods look these up by name when they run, because the classes and the function are
// created after these constants.
const kit::ModuleName kIsNotEqual(kModuleName, "IsNotEqual");
const kit::ModuleName kCheckStringInParams(kModuleName, "_check_string_in_params");
const kit::ModuleName kIsTrue(kModuleName, "IsTrue"), kIsFalse(kModuleName, "IsFalse"),
    kIsNotNone(kModuleName, "IsNotNone");

constexpr const char* kEvaluateSignature = "(self, params: Munch) -> bool";

bool is_evaluable(py::handle operand) {
  return is_instance(operand, kLookup) || is_instance(operand, kBoolOperator);
}

// Gives a new reference in both cases, so the caller can hold a constant and an evaluated value in
// the same way.
py::object value_of(py::handle operand, py::handle params) {
  return is_evaluable(operand) ? evaluate(operand, params) : py::reinterpret_borrow<py::object>(operand);
}

// Runs when And, Or or Not is constructed. A constant must already be a boolean, so And(1) is
// refused here, while a Lookup is accepted as it is and its value is tested by truth_of on
// evaluation.
void check_logical_operand(py::handle operand) {
  if (is_evaluable(operand) || is_bool(operand)) return;
  kit::raise(PyExc_TypeError, "Operand '" + kit::str(operand) +
                                  "' cannot evaluate to a boolean. Please use types Lookup, BoolOperator, or boolean.");
}

// The truth of an operand of And, Or or Not. An evaluated value that is not a
// boolean raises TypeError(operand): the callers recognise the error by its type
// and quote the operand, not its value.
bool truth_of(py::handle operand, py::handle params) {
  if (!is_evaluable(operand)) return kit::truthy(operand);
  py::object value = evaluate(operand, params);
  if (!is_bool(value)) kit::raise_instance(py::handle(PyExc_TypeError)(operand));
  // Python has a single True object, so identity is enough once the value is known to be a
  // boolean.
  return value.ptr() == Py_True;
}

// And starts true and turns false on a false operand; Or the other way round.
py::object combined(py::handle self, py::handle params, bool start) {
  static const kit::InternedName operands("_operands");
  // For And(True, False, True) the result starts true, the False differs from `start` and turns it
  // false, and the last True equals `start` and changes nothing. Without operands the start value
  // is the answer: And() is true and Or() is false.
  bool result = start;
  // The loop holds its own reference to the tuple, which therefore stays alive even if an
  // evaluation assigns a new `_operands`.
  for (py::handle operand : py::tuple(operands.of(self)))
    if (truth_of(operand, params) != start) result = !start;
  return py::bool_(result);
}

py::object and_value(py::handle self, py::handle params) { return combined(self, params, true); }
py::object or_value(py::handle self, py::handle params) { return combined(self, params, false); }
py::object not_value(py::handle self, py::handle params) {
  static const kit::InternedName operand("_operand");
  return py::bool_(!truth_of(operand.of(self), params));
}

// The shared `__init__` of And and Or. The starred operands arrive as one sequence, and the whole
// sequence is checked before the assignment, so one refused operand means that nothing is stored.
kit::Body store_operands() {
  return [](const kit::Args& args) {
    auto [self, operands] = args.take<2>();
    for (py::handle operand : operands) check_logical_operand(operand);
    self.attr("_operands") = operands;
    return py::object();
  };
}

void define_logical_operators(const kit::Module& module, py::handle base) {
  struct Combination {
    const char* name;
    const char* doc;
    // Serves both as the body of the Python method and in the registration of that method below;
    // the two must name the same function.
    Evaluation evaluation;
  };
  for (const Combination& combination : {Combination{"And", "True when all of its operands are true.", and_value},
                                         Combination{"Or", "True when at least one of its operands is true.",
                                                     or_value}}) {
    py::object cls = kit::ClassBuilder(module, combination.name)
                         .base(base)
                         .doc(combination.doc)
                         .method("__init__", "(self, *operands: Union[Lookup, BoolOperator, bool])", store_operands())
                         .method("_evaluate", kEvaluateSignature, evaluation_body(combination.evaluation))
                         .build();
    register_own_member(cls, "_evaluate", Own::Evaluate, combination.evaluation);
  }
  py::object not_class = kit::ClassBuilder(module, "Not")
                             .base(base)
                             .doc("True when its operand is false.")
                             .method("__init__", "(self, operand: Union[Lookup, BoolOperator, bool])",
                                     [](const kit::Args& args) {
                                       auto [self, operand] = args.take<2>();
                                       check_logical_operand(operand);
                                       // Stored unevaluated, since its value depends on the params
                                       // of each later call.
                                       self.attr("_operand") = operand;
                                       return py::object();
                                     })
                             .method("_evaluate", kEvaluateSignature, evaluation_body(not_value))
                             .build();
  register_own_member(not_class, "_evaluate", Own::Evaluate, not_value);
}

// The result need not be a Python bool: for values other than floats it is whatever their `==`
// returns. The check for texts that match a parameter path comes before either operand is
// evaluated, so it warns even when an evaluation then raises.
py::object is_equal(py::handle self, py::handle params) {
  static const kit::InternedName first("_operand1");
  static const kit::InternedName second("_operand2");
  py::object operand1 = first.of(self);
  py::object operand2 = second.of(self);
  check_string_in_params(params, py::make_tuple(operand1, operand2));
  py::object value1 = value_of(operand1, params);
  py::object value2 = value_of(operand2, params);
  // Exact types: 5 is not 5.0, True is not 1.
  if (Py_TYPE(value1.ptr()) != Py_TYPE(value2.ptr())) return py::bool_(false);
  // Both types are equal here, so testing one value is enough. allclose applies its default
  // tolerances, which makes 0.1 + 0.2 equal to 0.3, but also 1000000.0 equal to 1000001.0; two NaN
  // values stay unequal.
  if (PyFloat_Check(value1.ptr())) return kNumpy.get().attr("allclose")(value1, value2);
  PyObject* equal = PyObject_RichCompare(value1.ptr(), value2.ptr(), Py_EQ);
  if (!equal) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(equal);
}

// Negates the inherited comparison, including its type rule: for 5 and 5.0 the types differ, the
// parent gives false and this gives true. The parent also issues the warning for texts, so it is
// not repeated here. The truth test is needed because the parent may return an object that is not
// a bool.
py::object is_not_equal(py::handle self, py::handle params) {
  py::object equal = kit::super(kIsNotEqual.get(), self).attr("_evaluate")(params);
  return py::bool_(!kit::truthy(equal));
}

// Warns for each text operand that names a parameter path; the text is still
// compared as a constant.
void warn_for_texts_in_params(py::handle params, py::handle operands) {
  for (py::handle operand : operands) {
    if (!is_text(operand)) continue;
    try {
      // Only whether the read succeeds matters; the value is dropped.
      read_path(params, operand);
    } catch (py::error_already_set& error) {
      // A path that is not found is the normal case for a constant text and moves on to the next
      // operand. Any other error is passed on and ends the comparison.
      if (error.matches(kParamNotFoundError.get())) continue;
      throw;
    }
    std::string text = kit::str(operand);
    kit::warn("Operand '" + text + "' is found in the params. Did you mean to use Lookup('" + text + "') instead?");
  }
}

// The order of definitions matters: IsNotEqual needs the finished IsEqual as its base, and the
// shorthands need both.
void define_comparisons(const kit::Module& module, py::handle base) {
  constexpr const char* kOperand = "(self, operand: Union[Lookup, BoolOperator, Any])";
  py::object is_equal_class =
      kit::ClassBuilder(module, "IsEqual")
          .base(base)
          .doc("True when its two operands are equal.")
          .method("__init__",
                  "(self, operand1: Union[Lookup, BoolOperator, Any], operand2: Union[Lookup, BoolOperator, Any])",
                  [](const kit::Args& args) {
                    auto [self, operand1, operand2] = args.take<3>();
                    self.attr("_operand1") = operand1;
                    self.attr("_operand2") = operand2;
                    return py::object();
                  })
          .method("_evaluate", kEvaluateSignature, evaluation_body(is_equal))
          .build();
  register_own_member(is_equal_class, "_evaluate", Own::Evaluate, is_equal);

  // The registration lets check_string_in_params recognise this function and call its C++ body
  // directly.
  register_own(module.def("_check_string_in_params",
                          "(params: Munch, *operands: Union[Lookup, 'BoolOperator', Any]) -> None",
                          [](const kit::Args& args) {
                            warn_for_texts_in_params(args[0], args[1]);
                            return py::object();
                          }),
               Own::CheckStringInParams);

  // Defines no `__init__` of its own, so the operands are stored by IsEqual under the names that
  // is_equal reads.
  py::object is_not_equal_class =
      kit::ClassBuilder(module, "IsNotEqual")
          .base(is_equal_class)
          .doc("True when its two operands are not equal.")
          .method("_evaluate", kEvaluateSignature, evaluation_body(is_not_equal))
          .build();
  register_own_member(is_not_equal_class, "_evaluate", Own::Evaluate, is_not_equal);

  // The shorthands compare their one operand with a fixed constant.
  struct Shorthand {
    const char* name;
    // The name of the class rather than the class, which does not exist yet when its `__init__` is
    // built. The pointer stays valid because the names are namespace constants.
    const kit::ModuleName* own_class;
    // A borrowed handle; the local class objects above keep the base alive during the loop.
    py::handle base;
    py::object constant;
    const char* doc;
  };
  const Shorthand shorthands[] = {
      {"IsTrue", &kIsTrue, is_equal_class, py::bool_(true), "True when its operand is true."},
      {"IsFalse", &kIsFalse, is_equal_class, py::bool_(false), "True when its operand is false."},
      {"IsNotNone", &kIsNotNone, is_not_equal_class, py::none(), "True when its operand is not None."},
  };
  for (const Shorthand& shorthand : shorthands) {
    kit::ClassBuilder(module, shorthand.name)
        .base(shorthand.base)
        .doc(shorthand.doc)
        .method("__init__", kOperand,
                [own_class = shorthand.own_class, constant = shorthand.constant](const kit::Args& args) {
                  auto [self, operand] = args.take<2>();
                  // The constant becomes the second operand and evaluation is inherited, so the
                  // exact type rule applies: IsTrue on the value 1 is false, and IsNotNone on 0 is
                  // true because int and NoneType differ.
                  kit::super(own_class->get(), self).attr("__init__")(operand, constant);
                  return py::object();
                })
        .build();
  }
}

}  // namespace

// Fetches the module's current function on each call, so a replacement assigned in Python takes
// effect. Only the registered original is short-cut to C++.
void check_string_in_params(py::handle params, const py::tuple& operands) {
  py::object current = kCheckStringInParams.get();
  if (is_own(current, Own::CheckStringInParams)) {
    warn_for_texts_in_params(params, operands);
    return;
  }
  // Unpacked, because the Python signature takes the operands as separate positional arguments.
  current(params, *operands);
}

void define_bool_operators(const kit::Module& module) {
  py::object base =
      kit::ClassBuilder(module, "BoolOperator")
          .abc()
          .doc("Base class of the operators that constrain a field's visibility, minimum or maximum.\n\n"
               "Do not use it directly in an app; use And, Or, Not, IsEqual, IsNotEqual, IsTrue, IsFalse "
               "or IsNotNone.")
          .abstract_method("_evaluate", kEvaluateSignature, [](const kit::Args&) { return py::object(); },
                           "Evaluate the operator.")
          .build();
  // Both calls derive their classes from `base`, so it has to be built first.
  define_logical_operators(module, base);
  define_comparisons(module, base);
}

}  // namespace hadrel::parametrization
