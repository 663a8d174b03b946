// NumberField and IntegerField: numeric inputs whose bounds are fixed numbers,
// callbacks or lookups, evaluated per request while the field is visible.
#include <cmath>
#include <string>

#include "hadrel/parametrization/field_evaluation.hpp"
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

// Builds a number field in three stages. Construction checks the variant and the callback
// signatures, then stores the bounds unevaluated; the definition entry checks fixed bounds against
// each other and the step, and lists them; evaluation works out both bounds for a visible field.
// Each bound passes through a min or max handler and then a common one, which turns a failing
// callback into a failure record. At each of these levels an overriding Python method is called,
// while the registered built-in one is reached directly in C++. The whole-number field reuses all
// this with two arguments fixed.
const kit::ModuleName kAbsoluteTolerance(kModuleName, "ISCLOSE_ATOL");

// The two bounds, as origins of their handling and as keys of the entry's options.
const kit::InternedName kMin("min"), kMax("max");

// isinstance(value, (int, float)): booleans count, as do subclasses.
bool is_int_or_float(py::handle value) { return PyLong_Check(value.ptr()) || PyFloat_Check(value.ptr()); }

// isinstance(value, numbers.Number)
bool is_numeric(py::handle value) {
  // The common types are settled without calling into Python; only others, such as Decimal, need
  // the abstract Number test.
  if (is_int_or_float(value)) return true;
  int result = PyObject_IsInstance(value.ptr(), kNumbers.get().attr("Number").ptr());
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

// math.isclose(a, b, rel_tol=1e-9, abs_tol=ISCLOSE_ATOL)
bool is_close(py::handle a, py::handle b) {
  constexpr double relative_tolerance = 1e-9;
  const double x = PyFloat_AsDouble(a.ptr());
  // -1.0 is also a legitimate value, so it signals a failed conversion only when a Python error is
  // pending.
  if (x == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  const double y = PyFloat_AsDouble(b.ptr());
  if (y == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  // Equal infinities must be accepted before the next line rejects infinite values; without that
  // rejection, the infinite tolerance would make every number close to infinity. NaN fails all the
  // comparisons and is close to nothing.
  if (x == y) return true;
  if (std::isinf(x) || std::isinf(y)) return false;
  const double difference = std::fabs(y - x);
  return difference <= std::fabs(relative_tolerance * y) || difference <= std::fabs(relative_tolerance * x) ||
         difference <= kAbsoluteTolerance.get().cast<double>();
}

py::object construct_number_field(const kit::Args& args) {
  auto [self, ui_name, field_name, prefix, suffix, default_, step, min, max, num_decimals, visible, flex, variant,
        description] = args.take<14>();
  // The base receives only the arguments it knows; step, bounds, decimals and variant are stored
  // below, once their checks have passed.
  init_base("Field", self,
            {{"ui_name", ui_name}, {"name", field_name}, {"prefix", prefix}, {"suffix", suffix},
             {"default", default_}, {"flex", flex}, {"visible", visible}, {"description", description}});
  // The bounds may be callbacks, so their signatures are checked now, at declaration, rather than
  // when a request first calls them.
  check_callback_signature(min, ui_name);
  check_callback_signature(max, ui_name);
  const py::str slider("slider");
  // None is allowed besides the two names because IntegerField passes it; such a field gets no
  // variant key in its entry.
  if (!equals(variant, py::str("standard")) && !equals(variant, slider) && !variant.is_none())
    kit::raise(PyExc_ValueError, "NumberField '" + kit::str(variant) + "' is not a valid variant.");
  if (equals(variant, slider)) {
    if (min.is_none() || max.is_none())
      kit::raise(PyExc_ValueError, "Both 'min' and 'max' need to be defined if variant is 'slider'");
    // A slider refuses callbacks and lookups even though the standard variant takes them. The
    // accepted types are int and float with their subclasses, narrower than the Number test used
    // in validation.
    if (!is_int_or_float(min) || !is_int_or_float(max))
      kit::raise(PyExc_TypeError, "Both 'min' and 'max' need to be static if variant is 'slider'");
  }
  store(self, {{"_step", step}, {"_min", min}, {"_max", max}, {"_num_decimals", num_decimals}, {"_variant", variant}});
  return py::object();
}

// The checks that need fixed bounds; they run whenever the entry is made.
py::object validate_parameters(const kit::Args& args) {
  static const kit::InternedName min_name("_min"), max_name("_max"), step_name("_step");
  py::handle self = args[0];
  py::object min = min_name.of(self), max = max_name.of(self);
  // Text is refused before the numeric test, which would otherwise treat it like a callback or
  // lookup and return without complaint.
  if (PyUnicode_Check(min.ptr()) || PyUnicode_Check(max.ptr()))
    kit::raise(PyExc_ValueError, "Min or max is of type str!");
  // With a bound missing or computed per request there is no fixed range, so neither the order of
  // the bounds nor the step can be checked.
  if (!is_numeric(min) || !is_numeric(max)) return py::object();
  // Equal bounds pass: the comparison is strict. It returns -1 when the two values cannot be
  // compared, with the Python error pending.
  const int larger = PyObject_RichCompareBool(min.ptr(), max.ptr(), Py_GT);
  if (larger < 0) throw py::error_already_set();
  if (larger) kit::raise(PyExc_ValueError, "min is larger than max");
  py::object step = step_name.of(self);
  if (step.is_none()) return py::object();
  // A zero step never fits a range; the remainder below would divide by it.
  if (equals(step, py::int_(0))) kit::raise(PyExc_ValueError, "Provided step not valid");
  py::object span = kit::steal(PyNumber_Subtract(max.ptr(), min.ptr()));
  py::object remainder = kit::steal(PyNumber_Remainder(span.ptr(), step.ptr()));
  // Rounding can leave a remainder just under the step instead of zero: from 0 to 1 with step 0.1
  // it is about 0.09999999999999995, so closeness to the step counts as a fit. From 0 to 10 with
  // step 3 the remainder is 1, close to neither 0 nor 3, and the step is refused.
  if (!is_close(remainder, py::int_(0)) && !is_close(remainder, step))
    kit::raise(PyExc_ValueError, "Provided step not valid");
  return py::object();
}

py::object definition(const kit::Args& args) {
  static const kit::Keys shape{HADREL_ENTRY_HEAD, {"prefix"},       {"suffix"}, {"options", kit::From::EmptyDict},
                               {"default"},       {"num_decimals"}, {"flex"},   HADREL_ENTRY_TAIL};
  static const kit::InternedName validate("_validate_parameters"), min_name("_min"), max_name("_max"),
      step_name("_step"), variant_name("_variant"), options_key("options"), step_key("step"), variant_key("variant");
  auto [self, path] = args.take<2>();
  // Called through the attribute so that a subclass's own checks are used. It runs before the
  // entry is built, so an invalid field produces none.
  validate.of(self)();
  py::dict entry = shape(self, path);
  // Only fixed bounds are known before a request.
  py::dict options;
  py::object min = min_name.of(self), max = max_name.of(self);
  // A callback or lookup is simply left out here; its value appears in the options of the
  // evaluated entry.
  if (is_int_or_float(min)) kit::set_item(options, kMin, min);
  if (is_int_or_float(max)) kit::set_item(options, kMax, max);
  // Replaces the empty dict that the shape placed under this key, which keeps its position in the
  // entry.
  kit::set_item(entry, options_key, options);
  py::object step = step_name.of(self), variant = variant_name.of(self);
  // These two keys are absent when unset, instead of holding None.
  if (!step.is_none()) kit::set_item(entry, step_key, step);
  if (!variant.is_none()) kit::set_item(entry, variant_key, variant);
  return std::move(entry);
}

py::object handle_min_max_constraint(py::handle self, py::handle params, py::handle dynamic_array_name,
                                     py::handle origin, const Context& context) {
  static const kit::InternedName min_name("_min"), max_name("_max");
  const bool lower = equals(origin, kMin.text());
  // A wrong origin is raised outside the try block, so it reaches the caller as an error and is
  // not reported as a callback failure.
  if (!lower && !equals(origin, kMax.text())) kit::raise(PyExc_ValueError, "'origin' should be 'min' or 'max'");
  py::object constraint = (lower ? min_name : max_name).of(self);
  try {
    // The result is always a pair of value and failure in which at least one is None; a bound that
    // evaluates to None gives None for both.
    return py::make_tuple(call_get_min_max(self, constraint, params, dynamic_array_name, context), py::none());
  } catch (py::error_already_set& error) {
    // Only ordinary exceptions become a failure record. KeyboardInterrupt and SystemExit do not
    // derive from Exception and go on up.
    if (!error.matches(PyExc_Exception)) throw;
    return py::make_tuple(py::none(), callback_failure(lower ? "min" : "max", error));
  }
}

// These names match, one by one and in order, the values listed in the call_with_keywords call
// below.
kit::KeywordNames kBoundKeywords{"origin", "entity_id", "entity_name", "workspace_id"};

// self._handle_min_max_constraint(params, dynamic_array_name, origin=..., **context)
py::object handle_bound(py::handle self, const kit::InternedName& origin, py::handle params,
                        py::handle dynamic_array_name, const Context& context) {
  static const kit::InternedName handler("_handle_min_max_constraint");
  py::object handle = handler.of(self);
  // Looking the method up on self first is what makes overrides work; only when it is the
  // registered built-in is the Python call skipped.
  if (is_own(handle, Own::HandleMinMaxConstraint))
    return handle_min_max_constraint(self, params, dynamic_array_name, origin.text(), context);
  return call_with_keywords(handle, {params, dynamic_array_name}, kBoundKeywords,
                            {origin.text(), context.entity_id, context.entity_name, context.workspace_id});
}

// self._handle_min_constraint(...) or self._handle_max_constraint(...)
py::object bound_of_request(py::handle self, bool lower, py::handle params,
                                                   py::handle dynamic_array_name, const Context& context) {
  static const kit::InternedName handle_min("_handle_min_constraint"), handle_max("_handle_max_constraint");
  py::object handle = (lower ? handle_min : handle_max).of(self);
  if (is_own(handle, lower ? Own::HandleMinConstraint : Own::HandleMaxConstraint))
    return handle_bound(self, lower ? kMin : kMax, params, dynamic_array_name, context);
  // An overriding min or max handler gets no origin, since its name already tells which bound is
  // meant.
  return call_with_context(handle, {params, dynamic_array_name}, context);
}

py::object evaluate_number_field(const kit::Args& args) {
  static const kit::InternedName visible_key("visible"), options_key("options"),
      callback_exceptions_key("callback_exceptions");
  FieldRequest request(args);
  // Visibility comes first because it decides whether the bounds are worked out at all.
  py::object visibility = request.visibility(request.self);
  py::dict options;
  // A hidden field's bounds are not evaluated, so their callbacks do not run.
  if (kit::truthy(visibility)) {
    // The minimum is evaluated before the maximum, so its callback also runs first. One failing
    // bound does not stop the other, as the built-in handler returns failures rather than throwing
    // them.
    for (bool lower : {true, false}) {
      py::object bound = request.take(
          bound_of_request(request.self, lower, request.params, request.dynamic_array_name, request.context));
      // A bound that is None, whether unset or failed, leaves its key out. A hidden field
      // therefore ends with empty options.
      if (!bound.is_none()) kit::set_item(options, lower ? kMin : kMax, bound);
    }
  }
  kit::set_item(request.entry, visible_key, visibility);
  kit::set_item(request.entry, options_key, options);
  // Stored last, after the visibility and both bounds have had the chance to add a failure.
  kit::set_item(request.entry, callback_exceptions_key, request.failures);
  return request.result();
}

// _handle_min_constraint and _handle_max_constraint: the handler above for one origin.
kit::Body bound_handler(const kit::InternedName& origin) {
  // The origin is captured by reference, so it must live as long as the method. kMin and kMax do,
  // being namespace-level constants; a temporary would dangle.
  return [&origin](const kit::Args& args) {
    // The context starts at index 3, after self, params and dynamic_array_name. The common handler
    // takes origin at 3, so its context starts at 4.
    return handle_bound(args[0], origin, args[1], args[2], context_at(args, 3));
  };
}

#define HADREL_BOUND_PARAMETERS                                                                              \
  "(self, params: Munch, dynamic_array_name: str = None, *, entity_id: int, entity_name: str, "              \
  "workspace_id: int) -> tuple[Optional[Union[float, list]], Optional[dict]]"

}  // namespace

void define_number_fields(const kit::Module& module) {
  // The class object is kept because the registrations below need it. The joined help text is a
  // temporary that lasts until the end of this statement, so its pointer stays valid through
  // build().
  py::object number_field =
      kit::ClassBuilder(module, "NumberField")
      .base(module.module().attr("Field"))
      .doc("A numeric input with spinner buttons, optional bounds and number of decimals, shown as an input "
           "box or as a slider. Its parameter holds an integer or a float, or None when empty.")
      .attr("_type", py::str("number"))
      .method("__init__",
              "(self, ui_name: str, name: str = None, prefix: str = None, *, suffix: str = None, "
              "default: float = None, step: float = None, min: MinMaxType = None, max: MinMaxType = None, "
              "num_decimals: int = None, visible: VisibleType = True, flex: int = None, variant: str = 'standard', "
              "description: str = None)",
              construct_number_field,
              (std::string(kValueParametersDoc) +
               "\nstep: increment of the spinner buttons; with fixed bounds it must divide their range.\n"
               "min: lower bound: a number, a Lookup, FunctionLookup or RowLookup, or a callback.\n"
               "max: upper bound, of the same kinds as min.\n"
               "num_decimals: number of decimals shown.\n"
               "variant: 'standard' (an input box) or 'slider' (which needs fixed bounds).")
                  .c_str())
      .method("_validate_parameters", "(self) -> None", validate_parameters)
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", definition)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Union[dict, list]]", evaluate_number_field)
      .method("_handle_min_max_constraint",
              "(self, params: Munch, dynamic_array_name: str = None, *, origin: str, entity_id: int, "
              "entity_name: str, workspace_id: int) -> tuple[Optional[Union[float, list]], Optional[dict]]",
              [](const kit::Args& args) {
                return handle_min_max_constraint(args[0], args[1], args[2], args[3], context_at(args, 4));
              })
      .method("_handle_min_constraint", HADREL_BOUND_PARAMETERS, bound_handler(kMin))
      .method("_handle_max_constraint", HADREL_BOUND_PARAMETERS, bound_handler(kMax))
      .build();
  // These registrations are what the is_own tests in the bound functions compare with, so each tag
  // has to belong to the method of the same role.
  register_own_member(number_field, "_handle_min_max_constraint", Own::HandleMinMaxConstraint);
  register_own_member(number_field, "_handle_min_constraint", Own::HandleMinConstraint);
  register_own_member(number_field, "_handle_max_constraint", Own::HandleMaxConstraint);

  // The whole-number variant: no decimals and never a slider.
  kit::ClassBuilder(module, "IntegerField")
      .base(module.module().attr("NumberField"))
      .doc("A whole-number input. Its parameter holds an integer, or None when empty.")
      .attr("_type", py::str("integer"))
      .init("NumberField",
            {"(self, ui_name: str, name: str = None, prefix: str = None, *, suffix: str = None, "
             "default: int = None, step: int = None, min: MinMaxType = None, max: MinMaxType = None, "
             "visible: VisibleType = True, flex: int = None, description: str = None)",
             {}, kit::Keep::Base, nullptr, kValueParametersDoc},
            {{"num_decimals", py::int_(0)}, {"variant", py::none()}})
      .build();
}

}  // namespace hadrel::parametrization

#undef HADREL_BOUND_PARAMETERS
