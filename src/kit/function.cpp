// Functions with exact Python signatures.
//
// Each function is a real Python function whose code is a one-line trampoline
// `return __kit_body(a, b, ...)` and whose closure cell holds the C++ body.
// Python itself therefore binds the arguments: its TypeError texts, defaults,
// inspect.signature, method binding and functools.wraps all behave as for a
// `def`. Trampoline code is compiled once per parameter shape and shared;
// making one more function of a known shape costs a few microseconds.
#include "kit/function.hpp"

#include <pybind11/pybind11.h>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "kit/module_state.hpp"
#include "kit/names.hpp"
#include "kit/signature.hpp"

namespace kit {
namespace {

// Every module's body makes a kit::Module, which hands its functions the builtins.
ModuleObject kBuiltinsModule([]() -> py::object { return py::module_::import("builtins"); });
const ModuleName kCompile("builtins", "compile");
const ModuleName kGetLogger("logging", "getLogger");
const ModuleName kSignature("inspect", "signature"), kParameter("inspect", "Parameter");
const ModuleName kUpdateWrapper("functools", "update_wrapper");

}  // namespace

namespace detail {
namespace {

constexpr const char* kBodyCapsule = "kit.body";

PyObject* call_body(PyObject* capsule, PyObject* const* args, Py_ssize_t nargs) {
  auto* body = static_cast<Body*>(PyCapsule_GetPointer(capsule, kBodyCapsule));
  if (!body) return nullptr;
  // Counted as nested_call counts (kit.hpp), without its extra frame on the hottest path.
  if (enter_called_body(kNestedCallWhere) != 0) return nullptr;
  PyObject* out = nullptr;
  try {
    py::object result = (*body)(Args(args, static_cast<std::size_t>(nargs)));
    out = result ? result.release().ptr() : Py_NewRef(Py_None);
  } catch (py::error_already_set& error) {
    error.restore();
  } catch (ThreadExit&) {
    // Not an error of the body: see ThreadExit. The count ends with the thread.
    throw;
  } catch (...) {
    py::detail::try_translate_exceptions();
  }
  leave_recursive_call();
  return out;
}

PyMethodDef body_method{"body", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&call_body)),
                        METH_FASTCALL, nullptr};

py::object body_callable(Body body) {
  py::capsule owner(new Body(std::move(body)), kBodyCapsule,
                    [](PyObject* capsule) {
                      delete static_cast<Body*>(PyCapsule_GetPointer(capsule, kBodyCapsule));
                    });
  PyObject* function = PyCFunction_NewEx(&body_method, owner.ptr(), nullptr);
  if (!function) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(function);
}

struct Shape {
  Signature signature;
  py::object code;
};

// Compiled shapes by signature text: made empty, and filled under the GIL as
// functions are made. Lives as long as the process; the code objects are
// deliberately never released at exit.
std::unordered_map<std::string, Shape*>& shapes() {
  static auto* cache = new std::unordered_map<std::string, Shape*>();
  return *cache;
}

const Shape& shape_of(const std::string& signature_text) {
  auto& cache = shapes();
  auto found = cache.find(signature_text);
  if (found != cache.end()) return *found->second;

  auto shape = std::make_unique<Shape>();
  try {
    shape->signature = parse_signature(signature_text);
  } catch (const std::invalid_argument& error) {
    throw py::value_error(error.what());
  }
  std::string source = "def __kit_outer(__kit_body):\n def __kit_f(" +
                       shape_parameters(shape->signature) + "):\n  return __kit_body(" +
                       body_arguments(shape->signature) + ")\n return __kit_f\n";
  py::object module_code = kCompile.get()(source, "<hadrel>", "exec");
  auto code_type = reinterpret_cast<PyObject*>(&PyCode_Type);
  for (py::handle outer : module_code.attr("co_consts")) {
    if (!PyObject_TypeCheck(outer.ptr(), reinterpret_cast<PyTypeObject*>(code_type))) continue;
    for (py::handle inner : outer.attr("co_consts")) {
      if (PyObject_TypeCheck(inner.ptr(), reinterpret_cast<PyTypeObject*>(code_type))) {
        shape->code = py::reinterpret_borrow<py::object>(inner);
      }
    }
  }
  if (!shape->code) throw std::logic_error("trampoline code not found");
  return *cache.emplace(signature_text, shape.release()).first->second;
}

// Leading zeros are left to the compiler, which refuses "007" as a def does.
bool is_plain_int(const std::string& text) {
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size() || text.size() > 18) return false;
  if (text[i] == '0' && i + 1 < text.size()) return false;
  for (; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// Evaluates a default expression as Python would at `def` time: in the
// module's namespace, with `names` on top. Common literals skip the compiler.
py::object evaluate_default(const std::string& text, const py::dict& globals, const py::dict& names) {
  if (text == "None") return py::none();
  if (text == "True") return py::bool_(true);
  if (text == "False") return py::bool_(false);
  if (is_plain_int(text)) return py::int_(std::stoll(text));
  // Compiled expressions by text, made empty as shapes() is; kept for the process.
  static auto* compiled = new std::unordered_map<std::string, py::object>();
  auto found = compiled->find(text);
  if (found == compiled->end()) {
    py::object code = kCompile.get()(text, "<default>", "eval");
    found = compiled->emplace(text, code).first;
  }
  PyObject* value = PyEval_EvalCode(found->second.ptr(), globals.ptr(), names.ptr());
  if (!value) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(value);
}

}  // namespace

py::object make_function(const py::dict& globals, const std::string& name,
                         const std::string& qualname, const std::string& signature_text,
                         Body body, const char* doc, const py::dict& names) {
  const Shape& shape = shape_of(signature_text);
  py::object code = shape.code.attr("replace")(py::arg("co_name") = text(name),
                                               py::arg("co_qualname") = text(qualname));
  py::object function = py::reinterpret_steal<py::object>(PyFunction_New(code.ptr(), globals.ptr()));
  if (!function) throw py::error_already_set();

  py::tuple closure(1);
  closure[0] = py::reinterpret_steal<py::object>(PyCell_New(body_callable(std::move(body)).ptr()));
  if (PyFunction_SetClosure(function.ptr(), closure.ptr()) != 0) throw py::error_already_set();

  py::list positional_defaults;
  py::dict keyword_defaults;
  py::dict annotations;
  for (const Param& param : shape.signature.params) {
    if (!param.annotation.empty()) annotations[py::str(param.name)] = py::str(param.annotation);
    if (param.default_text.empty()) continue;
    py::object value = evaluate_default(param.default_text, globals, names);
    if (param.kind == ParamKind::KeywordOnly) keyword_defaults[py::str(param.name)] = value;
    else positional_defaults.append(value);
  }
  if (!shape.signature.return_annotation.empty())
    annotations["return"] = py::str(shape.signature.return_annotation);
  if (!positional_defaults.empty() &&
      PyFunction_SetDefaults(function.ptr(), py::tuple(positional_defaults).ptr()) != 0)
    throw py::error_already_set();
  if (!keyword_defaults.empty() && PyFunction_SetKwDefaults(function.ptr(), keyword_defaults.ptr()) != 0)
    throw py::error_already_set();
  if (!annotations.empty() && PyFunction_SetAnnotations(function.ptr(), annotations.ptr()) != 0)
    throw py::error_already_set();
  function.attr("__qualname__") = text(qualname);
  if (doc) function.attr("__doc__") = doc;
  return function;
}

py::dict names_dict(Names names) {
  py::dict out;
  for (const auto& [key, value] : names) out[key] = value;
  return out;
}

}  // namespace detail

Module::Module(py::module_ module) : module_(std::move(module)), name_(py::str(module_.attr("__name__"))) {
  // The module's dict is the globals of its functions; imports made while one
  // of them runs look up `__builtins__` there, as in a Python module.
  py::dict namespace_ = globals();
  if (!namespace_.contains("__builtins__")) namespace_["__builtins__"] = kBuiltinsModule.get();
  // The module is not importable until it has loaded, yet its bodies may run before.
  detail::remember_module(name_, module_);
}

py::dict Module::globals() const { return module_.attr("__dict__"); }

py::object Module::add(const char* name, py::object value) const {
  module_.attr(name) = value;
  return value;
}

void Module::import_from(const char* module, std::initializer_list<const char*> names) const {
  py::module_ source = py::module_::import(module);
  for (const char* imported : names) add(imported, source.attr(imported));
}

void Module::export_all(std::initializer_list<const char*> names) const {
  py::list all;
  for (const char* exported : names) all.append(exported);
  add("__all__", all);
}

py::object Module::def(const char* name, const char* signature, Body body, const char* doc,
                       Names names) const {
  return add(name, function(name, name, signature, std::move(body), doc, names));
}

py::object Module::function(const char* name, const char* qualname, const char* signature, Body body,
                            const char* doc, Names names) const {
  return detail::make_function(globals(), name, qualname, signature, std::move(body), doc,
                               detail::names_dict(names));
}

py::object Module::logger() const {
  return kGetLogger.get()(name_);
}

namespace {

// The name and qualified name that a wrapper of `wrapped` takes, whatever text they hold.
std::pair<std::string, std::string> names_of(py::handle wrapped) {
  std::string name = str(py::getattr(wrapped, "__name__", py::str("wrapper")));
  std::string qualname = str(py::getattr(wrapped, "__qualname__", text(name)));
  return {std::move(name), std::move(qualname)};
}

}  // namespace

py::object wraps(const Module& module, py::handle wrapped, Body body) {
  // Rebuild the wrapped callable's parameter list; defaults and annotations
  // are then copied as objects, so nothing is re-evaluated.
  py::object parameter = kParameter.get();
  py::object signature = kSignature.get()(wrapped);
  std::string text = "(";
  bool star_written = false;
  py::object previous_kind = py::none();
  py::list positional_defaults;
  py::dict keyword_defaults;
  for (py::handle param : signature.attr("parameters").attr("values")()) {
    py::object kind = param.attr("kind");
    std::string name = py::str(param.attr("name"));
    if (!previous_kind.is_none() && previous_kind.equal(parameter.attr("POSITIONAL_ONLY")) &&
        !kind.equal(parameter.attr("POSITIONAL_ONLY")))
      text += "/, ";
    bool has_default = !param.attr("default").is(parameter.attr("empty"));
    if (kind.equal(parameter.attr("VAR_POSITIONAL"))) {
      text += "*" + name;
      star_written = true;
    } else if (kind.equal(parameter.attr("VAR_KEYWORD"))) {
      text += "**" + name;
    } else {
      if (kind.equal(parameter.attr("KEYWORD_ONLY"))) {
        if (!star_written) text += "*, ";
        star_written = true;
        if (has_default) keyword_defaults[py::str(name)] = param.attr("default");
      } else if (has_default) {
        positional_defaults.append(param.attr("default"));
      }
      text += name;
      if (has_default) text += "=None";
    }
    text += ", ";
    previous_kind = kind;
  }
  if (!previous_kind.is_none() && previous_kind.equal(parameter.attr("POSITIONAL_ONLY"))) text += "/, ";
  if (text.size() > 1) text.resize(text.size() - 2);
  text += ")";

  auto [name, qualname] = names_of(wrapped);
  py::object function =
      detail::make_function(module.globals(), name, qualname, text, std::move(body), nullptr, py::dict());
  function.attr("__defaults__") = positional_defaults.empty() ? py::object(py::none())
                                                              : py::object(py::tuple(positional_defaults));
  function.attr("__kwdefaults__") =
      keyword_defaults.empty() ? py::object(py::none()) : py::object(keyword_defaults);
  kUpdateWrapper.get()(function, wrapped);
  return function;
}

py::object wrapper(const Module& module, py::handle wrapped, Body body) {
  auto [name, qualname] = names_of(wrapped);
  py::object function = detail::make_function(module.globals(), name, qualname, "(*args, **kwargs)",
                                              std::move(body), nullptr, py::dict());
  return kUpdateWrapper.get()(function, wrapped);
}

}  // namespace kit
