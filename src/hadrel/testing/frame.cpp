// What the doubles share: names read at call time, the check of a call
// against the real method, the reserved-name check, and the decorator that
// hands a test to its installer.
#include <utility>

#include "hadrel/testing/testing.hpp"
#include "kit/module_state.hpp"

namespace hadrel::testing {
namespace {

// Gives the doubles their common steps. The real signatures are captured once, and check_real_call
// later binds each mocked call to them, so capture_real_signatures must run before the first
// mocked call. next_of_supply draws answers, and installer_decorator wraps a test so that each run
// goes through its installer.
const kit::ModuleName kBytesIO("io", "BytesIO");
const kit::ModuleName kStringIO("io", "StringIO");

// The captured signatures by method name, one mapping per real class, made by
// the module's body.
kit::ModuleObject kCapturedApi, kCapturedEntity;

py::dict capture(const char* cls, std::initializer_list<const char*> methods) {
  py::object real = py::module_::import("hadrel.platform_api").attr(cls);
  py::object signature = py::module_::import("inspect").attr("signature");
  py::dict captured;
  // The signature is worked out now and stored, so replacing the method on the real class
  // afterwards does not change what calls are checked against.
  for (const char* method : methods) captured[method] = signature(real.attr(method));
  return captured;
}

}  // namespace

py::object name(const char* attribute) { return kit::module_attribute(kModuleName, attribute); }

// These lists must cover each method that a double checks; one that is absent makes
// check_real_call fail with KeyError instead of checking the call.
void capture_real_signatures() {
  kCapturedApi.keep(capture("_API", {"get_entity", "create_child_entity", "delete_entity", "generate_upload_url",
                                     "get_current_user", "get_entities_by_type", "get_entity_children",
                                     "get_entity_siblings", "get_root_entities", "get_entity_parent",
                                     "get_entity_revisions", "get_entity_file", "rename_entity", "set_entity_params"}));
  kCapturedEntity.keep(capture("Entity", {"get_file", "parent", "children", "siblings", "revisions",
                                          "create_child", "rename", "set_params", "delete"}));
}

void check_real_call(RealClass owner, const char* method, py::handle positional, py::handle keywords) {
  py::handle signatures = owner == RealClass::Api ? kCapturedApi.get() : kCapturedEntity.get();
  auto captured = py::reinterpret_borrow<py::dict>(signatures);
  py::list arguments;
  // The signatures were taken from the class, so they still begin with self. None fills that
  // place: get_entity(7) is bound as (None, 7).
  arguments.append(py::none());
  for (py::handle argument : positional) arguments.append(argument);
  // Only the binding matters and its result is dropped. bind raises TypeError for a missing,
  // surplus or unknown argument, without running the method.
  captured[method].attr("bind")(*arguments, **py::reinterpret_borrow<py::dict>(keywords));
}

py::tuple positional_of(std::initializer_list<py::handle> named, py::handle rest) {
  py::list arguments;
  for (py::handle argument : named) arguments.append(argument);
  for (py::handle argument : rest) arguments.append(argument);
  return py::tuple(arguments);
}

// An entry of rest would replace a named one with the same key.
py::dict keywords_of(std::initializer_list<std::pair<const char*, py::handle>> named, py::handle rest) {
  py::dict keywords;
  for (const auto& [key, value] : named) keywords[key] = value;
  for (auto [key, value] : py::reinterpret_borrow<py::dict>(rest)) keywords[key] = value;
  return keywords;
}

// params must have a get method. A reserved name that is absent, or present with a falsy value
// such as None or 0, is let through.
void refuse_reserved_names(py::handle params, const char* error_class) {
  for (py::handle reserved : name("_PARAMS_BLACKLIST"))
    if (kit::truthy(params.attr("get")(reserved))) kit::raise(name(error_class));
}

void raise_used_up(const std::string& message) {
  py::object error = py::reinterpret_borrow<py::object>(PyExc_ValueError)(message);
  // Hides an exception that was being handled at the time, so the traceback shows this message
  // alone.
  error.attr("__suppress_context__") = true;
  kit::raise_instance(error);
}

// Asks for an iterator and drops it without taking an item. Only TypeError means no; another error
// raised by the object's own __iter__ goes on to the caller. Strings and dicts count as iterable.
bool iterable(py::handle value) {
  PyObject* iterator = PyObject_GetIter(value.ptr());
  if (iterator) {
    Py_DECREF(iterator);
    return true;
  }
  if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
  PyErr_Clear();
  return false;
}

std::optional<py::object> next_of_supply(py::handle supply) {
  // Being an iterator is what marks a per-call supply. A list is iterable but not an iterator, so
  // it is returned whole at each call.
  if (!PyIter_Check(supply.ptr())) return py::reinterpret_borrow<py::object>(supply);
  PyObject* item = PyIter_Next(supply.ptr());
  if (item) return py::reinterpret_steal<py::object>(item);
  // PyIter_Next returns null both at the end and on failure; only a pending error tells them
  // apart. Without this test a failing generator would look used up.
  if (PyErr_Occurred()) throw py::error_already_set();
  return std::nullopt;
}

py::object bytes_io() {
  return kBytesIO.get();
}

py::object string_io() {
  return kStringIO.get();
}

py::object empty_output(bool as_file, py::handle stream_class) {
  return as_file ? name("File").attr("from_data")("") : stream_class();
}

void refuse_answer(const std::string& getter, py::handle answer, bool as_file, const char* stream) {
  kit::raise(PyExc_TypeError, "Mocked '" + getter + "' returns object of type " + kit::str(py::type::of(answer)) +
                                  ", whereas code expects type '" + (as_file ? "File" : stream) + "' (" + getter +
                                  "(as_file=" + (as_file ? "True" : "False") + "))");
}

kit::Body reported_class(const char* platform_class) {
  // The class is looked up when the body runs, so a patched module attribute is the one reported.
  return [platform_class](const kit::Args&) { return name(platform_class); };
}

py::object offline_client() { return name("_API")("", ""); }

// An installer object that was handed in wins; otherwise the name is resolved at each call.
py::object Installer::get() const { return given ? given : testing::name(name); }

py::object installer_decorator(const kit::Module& module, const char* factory, Installer installer,
                               py::tuple replacements, Wrapping wrapping, const char* double_name) {
  std::string prefix = factory + std::string(".<locals>.");
  std::string refusal = std::string(double_name ? double_name : factory) +
                        " decorates a test function or method, not a class";
  return module.function(
      "decorator", (prefix + "decorator").c_str(), "(func: Callable) -> Callable",
      [module, prefix, refusal, installer, replacements, wrapping](const kit::Args& args) {
        // A class would become one function that test runners collect nothing from:
        // its tests would silently never run.
        if (PyType_Check(args[0].ptr())) kit::raise(PyExc_TypeError, refusal);
        py::object func = py::reinterpret_borrow<py::object>(args[0]);
        // The body owns references to the test and the replacements, so every run of the test
        // passes the same replacement objects. The installer is called with the test, its
        // positional tuple, its keyword dict and then the replacements, and what it returns is the
        // result of the run.
        kit::Body run = [func, installer, replacements](const kit::Args& call) {
          py::list arguments;
          arguments.append(func);
          arguments.append(call[0]);
          arguments.append(call[1]);  // the keywords: a new dict at each call
          for (py::handle replacement : replacements) arguments.append(replacement);
          return installer.get()(*arguments);
        };
        // This path returns early, so the attribute copying below applies only to the generic
        // wrapper.
        if (wrapping == Wrapping::LikeFunc) return kit::wrapper(module, func, std::move(run));
        py::object wrapper = module.function("wrapper", (prefix + "decorator.<locals>.wrapper").c_str(),
                                             "(*args: Any, **kwargs: Any) -> Any", std::move(run));
        // What decorators below this one left on the test (pytest's marks, a patch's
        // mock arguments) stays with it, as functools.update_wrapper keeps it.
        py::object attributes = py::getattr(func, "__dict__", py::none());
        // Must stay ahead of the __wrapped__ assignment. If func is itself a wrapper, its dict
        // holds a __wrapped__ that points further in, and copying it afterwards would make the new
        // wrapper skip func.
        if (!attributes.is_none()) wrapper.attr("__dict__").attr("update")(attributes);
        // inspect.signature follows this reference: test runners see the test's own
        // parameters and hand it their fixtures and parametrized arguments.
        wrapper.attr("__wrapped__") = func;
        return wrapper;
      });
}

}  // namespace hadrel::testing
