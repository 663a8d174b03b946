// The constraint operands that produce values: Lookup (another field's value),
// FunctionLookup (an app function of several operands) and RowLookup (a field
// of the same dynamic-array row). They check their arguments when made and
// compute their value only when evaluated; they neither warn nor catch.
#include <string>

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {
namespace {

// Defines three operands that stand for a value in a constraint and work it out from the
// parameters given at evaluation. Two of them hold a dotted path and share their constructor, text
// form and evaluation, which reads that path. The third holds a function with its arguments: it
// checks their number on creation, and on evaluation replaces nested operands by their values
// before the call. Each evaluation is registered twice, as a Python method and as a C++ function
// for the same member.
const kit::ModuleName kGetFullArgSpec(kModuleName, "getfullargspec");

// The constructor body shared by Lookup and RowLookup. Only the type of the target is checked; a
// path that does not exist is noticed at evaluation, when parameters are at hand.
kit::Body store_target() {
  return [](const kit::Args& args) {
    auto [self, target] = args.take<2>();
    if (!is_text(target)) kit::raise(PyExc_NotImplementedError, "Can only lookup string");
    self.attr("_target") = target;
    return py::object();
  };
}

// The pointer itself is captured, not the text, so kind must outlive the class; the string
// literals passed below do. For the target tab.width the result is Lookup('tab.width').
kit::Body target_repr(const char* kind) {
  return [kind](const kit::Args& args) {
    return kit::text(std::string(kind) + "('" + kit::str(args[0].attr("_target")) + "')");
  };
}

std::size_t count_of(py::handle sequence_or_none) {
  // getfullargspec reports None, not an empty tuple, for a function without defaults, and None has
  // no length.
  return sequence_or_none.is_none() ? 0 : length(sequence_or_none);
}

void define_lookup(const kit::Module& module) {
  py::object cls = kit::ClassBuilder(module, "Lookup")
      .doc("The current value of another input field, named by its dotted path in the parameters.\n\n"
           "Use it for the visibility of a field (a field holding a boolean) or for the minimum or maximum "
           "of a number field.")
      .method("__init__", "(self, target: str)", store_target())
      .method("__repr__", "(self) -> str", target_repr("Lookup"))
      .method("_evaluate", "(self, params: Munch) -> Any", evaluation_body(value_at_target))
      .build();
  // Registration needs the finished class, hence after build(). It ties the method to the C++
  // function behind it, the same one that the Python body wraps.
  register_own_member(cls, "_evaluate", Own::Evaluate, value_at_target);
}

// The function's arguments with each operand replaced by its value for `params`.
py::tuple evaluated_arguments(py::handle lookup, py::handle params) {
  static const kit::InternedName func_args("_func_args");
  py::tuple arguments = func_args.of(lookup);
  // A new tuple starts with empty slots, so every branch below must fill its slot before the tuple
  // reaches Python code.
  py::tuple values(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    py::handle argument = arguments[i];
    if (is_text(argument)) {
      // Text is checked against the parameters but passed on unchanged: it is never read as a
      // path. To pass a field's value, the path has to be wrapped in a Lookup.
      check_string_in_params(params, py::make_tuple(argument));
      values[i] = argument;
    } else if (is_instance(argument, kLookup) || is_instance(argument, kBoolOperator) ||
               is_instance(argument, kFunctionLookup)) {
      // Nested operands are evaluated with the same parameters, so function lookups can be nested.
      // A RowLookup is not among these kinds and is passed on as the object itself.
      values[i] = evaluate(argument, params);
    } else {
      values[i] = argument;
    }
  }
  return values;
}

// The function called with the evaluated arguments, positionally only.
py::object function_value(py::handle self, py::handle params) {
  static const kit::InternedName func("_func");
  py::tuple values = evaluated_arguments(self, params);
  // Errors raised by the app function pass straight to the caller.
  return kit::steal(PyObject_Call(func.of(self).ptr(), values.ptr(), nullptr));
}

void define_function_lookup(const kit::Module& module) {
  py::object cls = kit::ClassBuilder(module, "FunctionLookup")
      .doc("A constraint whose value is a function of several input fields.\n\n"
           "The function is called with `func_args` in order; arguments that are a Lookup, a BoolOperator or "
           "a FunctionLookup stand for their value, all others are passed as they are. Trailing parameters "
           "that have defaults may be left out. Keyword arguments are ignored.")
      .method("__init__", "(self, func: Callable, *func_args: Any, **kwargs: Any)",
              [](const kit::Args& args) {
                // The fourth argument, the keyword dict, is deliberately left out of the
                // unpacking: the signature accepts keywords, but nothing stores them.
                auto [self, func, func_args] = args.take<3>();
                py::object spec = kGetFullArgSpec.get()(func);
                // Only named positional parameters are counted; keyword-only ones and *args are
                // reported separately by getfullargspec.
                std::size_t nargs = length(spec.attr("args"));
                std::size_t ndefaults = count_of(spec.attr("defaults"));
                self.attr("_nargs") = py::int_(nargs);
                self.attr("_ndefaults") = py::int_(ndefaults);
                std::size_t given = length(func_args);
                // For f(a, b, c=1), nargs is 3 and ndefaults is 1, so at least 2 arguments are
                // needed: 2 or 3 are accepted, 1 or 4 raise. Checking here reports a wrong count
                // at declaration instead of during a request.
                std::size_t least = nargs - ndefaults;
                if (given < least || given > nargs)
                  kit::raise(PyExc_TypeError, "Lookup function " + kit::str(func.attr("__name__")) +
                                                  " requires from " + std::to_string(least) + " to " +
                                                  std::to_string(nargs) + " arguments (" +
                                                  std::to_string(given) + " given)");
                self.attr("_func") = func;
                self.attr("_func_args") = func_args;
                return py::object();
              })
      .method("__repr__", "(self) -> str",
              [](const kit::Args& args) {
                return kit::text("FunctionLookup(" + kit::str(args[0].attr("_func").attr("__name__")) + ", ...)");
              })
      .method("_evaluate", "(self, params: Munch) -> Any", evaluation_body(function_value))
      .build();
  register_own_member(cls, "_evaluate", Own::Evaluate, function_value);
}

void define_row_lookup(const kit::Module& module) {
  py::object cls = kit::ClassBuilder(module, "RowLookup")
      .doc("The current value of an input field within the same row of the dynamic array that holds the "
           "constrained field.\n\n"
           "Use it for the visibility, minimum or maximum of a field inside a dynamic array. For more complex "
           "constructions, use a callback function.")
      .method("__init__", "(self, target: str)", store_target())
      .method("__repr__", "(self) -> str", target_repr("RowLookup"))
      .method("_evaluate", "(self, row_params: Munch) -> Any", evaluation_body(value_at_target))
      .build();
  register_own_member(cls, "_evaluate", Own::Evaluate, value_at_target);
}

}  // namespace

// Lookup and RowLookup differ only in what their caller passes.
py::object value_at_target(py::handle self, py::handle params) {
  static const kit::InternedName target("_target");
  // With the standard key reader, a nested path wins over a flat key of the same dotted name, and
  // a path found neither way raises the parameter-not-found error.
  return read_path(params, target.of(self));
}

void define_lookups(const kit::Module& module) {
  define_lookup(module);
  define_function_lookup(module);
  define_row_lookup(module);
}

}  // namespace hadrel::parametrization
