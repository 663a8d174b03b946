// View: the declaration that marks a controller method as a view. It keeps
// the view's definition, decides its visibility, and wraps the method so that
// every call checks the method's signature and the class of its result.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Both limits are inclusive, since check_length raises only above them: a description of 200
// characters passes and one of 201 is refused.
constexpr std::size_t kMaxDescription = 200;
constexpr std::size_t kMaxUpdateLabel = 30;

// These are the keys of the definition that _serialize emits; the underscored names below are the
// attributes and class members it and the other methods read.
const kit::InternedName kDurationGuess("duration_guess"),
    kUpdateLabel("update_label"), kViewSettings("view_settings"), kViewType("view_type");
const kit::InternedName kDurationGuessAttribute("_duration_guess"),
    kUpdateLabelAttribute("_update_label"),
    kViewSettingsAttribute("_view_settings"), kResultType("_result_type"), kViewTypeName("_view_type_name"),
    kViewFunction("_view_function"), kVisible("_visible");

// Both are looked up in hadrel.views by name when used, so replacing `signature` or `logger` in
// that module takes effect here.
const kit::ModuleName kSignature(kModuleName, "signature"), kLogger(kModuleName, "logger");

// An exception raised for a callable that has no readable signature passes through to the caller.
py::object signature_of(py::handle callable) {
  return kSignature.get()(callable);
}

// The "**kwargs" rule is a test on the signature as inspect renders it: a
// catch-all keyword parameter under another name fails it.
bool has_kwargs(py::handle signature) { return kit::str(signature).find("**kwargs") != std::string::npos; }

// None means "not given" and passes. The length is what Python's len() gives, so text is counted
// in characters, not bytes. `label` only serves the message and goes through str, because the
// constructor has not yet checked its type at this point.
void check_length(py::handle text, std::size_t maximum, const char* argument, py::handle label) {
  if (is_none(text)) return;
  std::size_t length = py::len(text);
  if (length > maximum)
    kit::raise(PyExc_ValueError, std::string("The '") + argument + "' in View " + kit::str(label) +
                                     " exceeds the maximum number of characters (" + std::to_string(length) +
                                     " / " + std::to_string(maximum) + ")");
}

py::object view_error() { return name("ViewError"); }

}  // namespace

// Control runs in three stages: __init__ checks and stores the definition, __call__ stores the
// method and hands out `_wrapper`, and each later call of the view goes through `_wrapper`.
// `_result_type` is abstract, so View itself cannot be instantiated; a kind becomes usable by
// setting it as a class attribute.
void define_view(const kit::Module& module) {
  kit::ClassBuilder(module, "View")
      .abc()
      .doc("The declaration of a view method of a controller, applied to the method as a decorator. Every view "
           "kind names the result class that its method must return.")
      .method("__init__",
              "(self, label: str, duration_guess: int = None, *, description: str = None, update_label: str = None, "
              "visible: Union[bool, Callable] = True, **kwargs: Any)",
              [](const kit::Args& args) {
                // The order follows the Python signature. `kwargs` collects the keywords that View
                // does not name, which is how a kind hands over settings of its own.
                auto [self, label, duration_guess, description, update_label, visible, kwargs] = args.take<7>();
                // Only None is replaced by the default of 1; an explicit 0 is kept as given.
                py::object duration = is_none(duration_guess) ? py::int_(1)
                                                               : py::reinterpret_borrow<py::object>(duration_guess);
                // The lengths are checked before the types, so a call that breaks both rules gets
                // the ValueError and not the ViewError.
                check_length(description, kMaxDescription, "description", label);
                check_length(update_label, kMaxUpdateLabel, "update_label", label);
                if (!PyUnicode_CheckExact(label.ptr()))
                  kit::raise(view_error(), "Input argument 'label' should be of type string.");
                // The exact check also refuses True and False, which an ordinary isinstance test
                // would accept because bool derives from int.
                if (!PyLong_CheckExact(duration.ptr()))
                  kit::raise(view_error(), "Input argument 'duration_guess' should be an integer.");
                // A boolean is not callable and skips this check. A callback is tested here, at
                // declaration, so that a wrong signature shows before the view is ever evaluated:
                // "(params, **kwargs)" passes and "(params)" does not.
                if (PyCallable_Check(visible.ptr()) && !has_kwargs(signature_of(visible)))
                  kit::raise(PyExc_TypeError, "Signature of callback function " + kit::repr(visible.attr("__name__")) +
                                                  " in View " + kit::repr(label) +
                                                  " should be of format func(..., **kwargs)");
                // Nothing is stored until every check has passed, so a refused declaration carries
                // none of these attributes.
                self.attr("_label") = label;
                self.attr("_duration_guess") = duration;
                self.attr("_description") = description;
                self.attr("_update_label") = update_label;
                self.attr("_view_settings") = kwargs;
                self.attr("_visible") = visible;
                return py::object();
              },
              "label: name on the view's tab.\n"
              "duration_guess: estimated computation time in seconds; slow views get an update button.\n"
              "description: tooltip text, at most 200 characters.\n"
              "update_label: caption of the update button, at most 30 characters.\n"
              "visible: whether the view is shown: a boolean, or a callback func(params, **kwargs) returning one.\n"
              "kwargs: settings of the view, passed on unchanged.")
      .method(
          "__call__", "(self, view_function: Callable) -> Callable",
          [](const kit::Args& args) {
            auto [self, view_function] = args.take<2>();
            // One declaration serves one method. The wrapper reads the function from `self` on
            // each call, so applying the same declaration again would also redirect the wrapper
            // handed out earlier.
            self.attr("_view_function") = view_function;
            // This is a method already bound to the declaration, and Python does not rebind it
            // when it is read from a controller instance. The caller must therefore pass the
            // controller itself, as a positional argument, to a view method that takes `self`.
            return py::object(self.attr("_wrapper"));
          },
          "Applies the declaration to the view method: returns the checking wrapper that stands in its place.")
      .abstract_property(
          "_result_type", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The result class that the view method must return.", "(self) -> type")
      .method(
          "_wrapper", "(self, *args, **kwargs)",
          [](const kit::Args& args) {
            auto [self, positional, keywords] = args.take<3>();
            py::object view_function = kViewFunction.of(self);
            // The signature is checked on each call and not when the decorator is applied: a
            // method without **kwargs can be declared, but fails here before any of its code runs.
            py::object signature = signature_of(view_function);
            if (!has_kwargs(signature))
              kit::raise(view_error(), "Signature of view method '" + kit::str(view_function.attr("__name__")) +
                                           "' should be of format func(self, ..., **kwargs)");
            // Iterating `parameters` yields the names in declaration order. The end is tested
            // before the iterator is dereferenced. For "(self, params, **kwargs)" the first name
            // is "self" and the positional arguments are passed on; for "(params, **kwargs)" it is
            // "params" and they are dropped.
            py::iterator first = py::iter(signature.attr("parameters"));
            bool takes_self = first != py::iterator::sentinel() && compare(*first, Py_EQ, py::str("self"));
            py::dict named = py::reinterpret_borrow<py::dict>(keywords);
            // The wrapper is bound to the declaration: a method without `self` gets the keywords alone.
            py::object result = takes_self ? view_function(*py::reinterpret_borrow<py::tuple>(positional), **named)
                                           : view_function(**named);
            py::object result_type = kResultType.of(self);
            // The test accepts subclasses: a GeoJSONView may return a MapResult, which derives
            // from GeoJSONResult. The answer is 1, 0, or -1 with a Python error set, and -1 must
            // be handled first because `!accepted` would treat it as a match.
            int accepted = PyObject_IsInstance(result.ptr(), result_type.ptr());
            if (accepted < 0) throw py::error_already_set();
            if (!accepted)
              kit::raise(view_error(), "Result of view method '" + kit::str(view_function.attr("__name__")) +
                                           "' should be of type '" + kit::str(result_type.attr("__name__")) + "'.");
            return result;
          },
          "Calls the view method and returns its result, after checking the method's signature and before "
          "checking the result's class.")
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // The view type comes from the result class, not from the view, so the two cannot
            // disagree. It is read on the class without an instance, which requires
            // `_view_type_name` to be a plain class attribute. MapView thus yields "geojson",
            // which MapResult inherits.
            py::object view_type = kViewTypeName.of(kResultType.of(self));
            // `_visible` is left out, as it may be a callback; _evaluate_visible answers that
            // question separately.
            return kit::dict_of({{&kLabel, kLabelAttribute.of(self)},
                                 {&kDurationGuess, kDurationGuessAttribute.of(self)},
                                 {&kDescription, kDescriptionAttribute.of(self)},
                                 {&kUpdateLabel, kUpdateLabelAttribute.of(self)},
                                 {&kViewSettings, kViewSettingsAttribute.of(self)},
                                 {&kViewType, view_type}});
          },
          "The view definition.")
      .method(
          "_evaluate_visible", "(self, params: Munch, **kwargs) -> Tuple[Optional[bool], Optional[Exception]]",
          [](const kit::Args& args) {
            auto [self, params, kwargs] = args.take<3>();
            py::object visible = kVisible.of(self);
            // A fixed boolean needs no call and cannot fail, so the error slot is None.
            if (PyBool_Check(visible.ptr())) return py::object(py::make_tuple(visible, py::none()));
            // The callback gets everything by keyword, so it has to name its first parameter
            // `params` or find it in its **kwargs. The fresh dict leaves the caller's keywords
            // untouched.
            py::dict keywords;
            keywords["params"] = params;
            for (auto [key, value] : py::reinterpret_borrow<py::dict>(kwargs)) keywords[key] = value;
            py::object result;
            try {
              result = visible(**keywords);
            } catch (py::error_already_set& error) {
              // KeyboardInterrupt and SystemExit do not derive from Exception, so they are thrown
              // on and still stop the process.
              if (!error.matches(PyExc_Exception)) throw;
              kit::log_exception(kLogger.get(), error);
              // None as visibility keeps a failed callback apart from one that returned False.
              return py::object(py::make_tuple(py::none(), error.value()));
            }
            // The result is not converted by truthiness: a callback that returns 0 or None gives a
            // warning and a visible view, not a hidden one.
            if (!PyBool_Check(result.ptr())) {
              kit::warn("Function that is used to set visibility of View " + kit::repr(kLabelAttribute.of(self)) +
                        " does not evaluate to a boolean, please check your logic. Visibility will be set to True.");
              result = py::bool_(true);
            }
            return py::object(py::make_tuple(result, py::none()));
          },
          "The view's visibility for `params`, and the error of a visibility callback that failed (which is "
          "logged; the visibility is then None).")
      .build();
}

}  // namespace hadrel::views
