// Python semantics taken from Python: errors, warnings, text of values, JSON,
// the clock, context managers and the items of iterables.
#include <pybind11/pybind11.h>

#include "kit/kit.hpp"

namespace kit {
namespace {

// Read at each call, so that a test's patch of the module wins.
const ModuleName kJsonDumps("json", "dumps"), kJsonLoads("json", "loads");
const ModuleName kWallClock("time", "time"), kMonotonicClock("time", "monotonic"), kSleep("time", "sleep");

py::object make_error(py::handle cls, std::string_view message) { return cls(text(message)); }

// Raises an error whose context is already chosen. PyErr_SetObject would
// replace it by the exception a Python caller happens to be handling.
[[noreturn]] void throw_chained(const py::object& instance) {
  PyErr_Restore(Py_NewRef(reinterpret_cast<PyObject*>(Py_TYPE(instance.ptr()))), Py_NewRef(instance.ptr()),
                nullptr);
  throw py::error_already_set();
}

// While alive, `error` is the exception being handled, as inside an except
// clause: errors raised meanwhile take it as their context.
class Handling {
 public:
  explicit Handling(const py::error_already_set& error) {
    PyErr_GetExcInfo(&type_, &value_, &trace_);
    PyErr_SetExcInfo(Py_NewRef(error.type().ptr()), Py_NewRef(error.value().ptr()),
                     Py_XNewRef(error.trace().ptr()));
  }
  ~Handling() { PyErr_SetExcInfo(type_, value_, trace_); }
  Handling(const Handling&) = delete;
  Handling& operator=(const Handling&) = delete;

 private:
  PyObject* type_ = nullptr;
  PyObject* value_ = nullptr;
  PyObject* trace_ = nullptr;
};

[[noreturn]] void raise_chained(py::object instance, py::error_already_set& cause) {
  instance.attr("__cause__") = cause.value();
  instance.attr("__context__") = cause.value();
  throw_chained(instance);
}

}  // namespace

void raise_instance(const py::object& instance) {
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(instance.ptr())), instance.ptr());
  throw py::error_already_set();
}

void raise(py::handle cls, std::string_view message) { raise_instance(make_error(cls, message)); }

void raise(py::handle cls) { raise_instance(cls()); }

void raise_from(py::handle cls, std::string_view message, py::error_already_set& cause) {
  raise_chained(make_error(cls, message), cause);
}

void raise_from(py::handle cls, py::error_already_set& cause) { raise_chained(cls(), cause); }

void raise_from_none(py::handle cls, std::string_view message, py::error_already_set& context) {
  py::object instance = make_error(cls, message);
  instance.attr("__context__") = context.value();
  instance.attr("__suppress_context__") = true;
  throw_chained(instance);
}

py::object steal(PyObject* result) {
  if (!result) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(result);
}

bool matches(const py::error_already_set& error, py::handle cls) { return error.matches(cls); }

void warn(std::string_view message, py::handle category, int stacklevel) {
  // PyErr_WarnEx would read the text as strict UTF-8: "%U" hands it over as a str.
  if (PyErr_WarnFormat(category.ptr(), stacklevel, "%U", text(message).ptr()) != 0) throw py::error_already_set();
}

void log_exception(py::handle logger, const py::error_already_set& error, const char* method,
                   const char* message) {
  py::object value = error.value();
  // An error that only crossed C++ frames carries its traceback beside it.
  if (error.trace() && PyException_SetTraceback(value.ptr(), error.trace().ptr()) != 0)
    throw py::error_already_set();
  logger.attr(method)(message, py::arg("exc_info") = value);
}

bool truthy(py::handle value) {
  int result = PyObject_IsTrue(value.ptr());
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

py::object sequence_of(py::handle items) {
  if (PyList_Check(items.ptr()) || PyTuple_Check(items.ptr())) return py::reinterpret_borrow<py::object>(items);
  PyObject* iterator = PyObject_GetIter(items.ptr());
  if (!iterator) {
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
    PyErr_Clear();
    return py::reinterpret_borrow<py::object>(items);
  }
  return steal(PySequence_List(steal(iterator).ptr()));
}

PyObject* lookup_on_type(PyTypeObject* type, py::handle name, PyTypeObject* kind) {
  // Held: a key's __eq__ run by a look-up may give the class a new order.
  py::object order = py::reinterpret_borrow<py::object>(type->tp_mro);
  if (!order) return nullptr;
  for (py::handle base : py::reinterpret_borrow<py::tuple>(order)) {
#if PY_VERSION_HEX >= 0x030C0000
    // A builtin class's dict is kept per interpreter from 3.12: only this call reaches it.
    py::object own = steal(PyType_GetDict(reinterpret_cast<PyTypeObject*>(base.ptr())));
#else
    py::handle own = reinterpret_cast<PyTypeObject*>(base.ptr())->tp_dict;
#endif
    if (!own) continue;
    PyObject* found = PyDict_GetItemWithError(own.ptr(), name.ptr());
    if (found && (!kind || Py_IS_TYPE(found, kind))) return found;
    if (PyErr_Occurred()) {
      // As the interpreter's own look-up of a type's attribute: a key of a
      // class's dict that fails to compare with the name leaves it not found.
      PyErr_Clear();
      return nullptr;
    }
  }
  return nullptr;
}

std::string str(py::handle value) { return utf8(steal(PyObject_Str(value.ptr()))); }

std::string repr(py::handle value) { return utf8(steal(PyObject_Repr(value.ptr()))); }

std::string format(py::handle value, std::string_view spec) {
  return utf8(steal(PyObject_Format(value.ptr(), text(spec).ptr())));
}

std::string json_dumps(py::handle value, py::kwargs options) {
  return py::str(kJsonDumps.get()(value, **options));
}

py::object json_loads(std::string_view text) {
  return kJsonLoads.get()(py::str(text.data(), text.size()));
}

double time_now() { return kWallClock.get()().cast<double>(); }

double monotonic() { return kMonotonicClock.get()().cast<double>(); }

void sleep(double seconds) { kSleep.get()(seconds); }

std::pair<py::object, py::object> unpack_pair(py::handle value) {
  PyObject* raw = value.ptr();
  if (PyTuple_CheckExact(raw) && PyTuple_GET_SIZE(raw) == 2)
    return {py::reinterpret_borrow<py::object>(PyTuple_GET_ITEM(raw, 0)),
            py::reinterpret_borrow<py::object>(PyTuple_GET_ITEM(raw, 1))};
  py::tuple values = unpack(value, 2);
  return {values[0], values[1]};
}

void with(py::handle manager, const std::function<void(py::handle)>& body) {
  // Looked up on the type, as the with statement does.
  py::object type = py::type::of(manager);
  py::object exit = type.attr("__exit__");
  py::object entered = type.attr("__enter__")(manager);
  auto offer_to_exit = [&](py::error_already_set& error) {
    // An error raised in C++ has no traceback until it reaches a Python frame.
    py::object trace = error.trace() ? py::object(error.trace()) : py::object(py::none());
    bool suppress;
    {
      Handling handling(error);
      suppress = truthy(exit(manager, error.type(), error.value(), trace));
    }
    if (!suppress) throw error;
  };
  try {
    body(entered);
  } catch (py::error_already_set& error) {
    offer_to_exit(error);
    return;
  } catch (ThreadExit&) {
    // Not an error of the body, and not __exit__'s to swallow: see ThreadExit.
    throw;
  } catch (...) {
    // A C++ exception becomes the Python error it stands for first.
    py::detail::try_translate_exceptions();
    py::error_already_set error;
    offer_to_exit(error);
    return;
  }
  exit(manager, py::none(), py::none(), py::none());
}

py::object super(py::handle cls, py::handle self) {
  PyObject* arguments[] = {cls.ptr(), self.ptr()};
  PyObject* proxy = PyObject_Vectorcall(reinterpret_cast<PyObject*>(&PySuper_Type), arguments, 2, nullptr);
  if (!proxy) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(proxy);
}

py::module_ import_quietly(const char* module) {
  py::object warnings = py::module_::import("warnings");
  py::module_ imported;
  with(warnings.attr("catch_warnings")(), [&](py::handle) {
    warnings.attr("simplefilter")("ignore");
    imported = py::module_::import(module);
  });
  return imported;
}

}  // namespace kit
