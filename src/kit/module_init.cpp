// The refusal of a subinterpreter, and the slots of every module's definition.
#include "kit/module_init.hpp"

#include <cstring>

#include "kit/module_state.hpp"
#include "kit/names.hpp"

namespace kit {

bool in_main_interpreter(const char* dotted_name) {
  if (PyInterpreterState_Get() == PyInterpreterState_Main()) return true;
  PyErr_Format(PyExc_ImportError,
               "hadrel runs only in the main interpreter: %s cannot be imported in a subinterpreter",
               dotted_name);
  return false;
}

namespace {

// Whether an interpreter entered this library. That one carries the mark of
// entered_mark_key() in its own dictionary, which a later interpreter, made
// after it was finalized, lacks: the two may have the same address and the
// same id, and the interpreter is told by the mark alone.
bool g_entered = false;

// The key of the mark, with the address of this library's g_entered: a second
// install's library in the process marks the interpreters it enters apart.
PyObject* entered_mark_key() {
  return PyUnicode_FromFormat("hadrel.library_entered.%p", static_cast<void*>(&g_entered));
}

}  // namespace

bool in_first_interpreter(const char* dotted_name) {
  PyObject* state = PyInterpreterState_GetDict(PyInterpreterState_Get());  // borrowed; null when memory ran out
  PyObject* key = state ? entered_mark_key() : nullptr;
  if (!key) {
    if (!PyErr_Occurred()) PyErr_NoMemory();
    return false;
  }
  int marked = g_entered ? PyDict_Contains(state, key) : PyDict_SetItem(state, key, Py_True) == 0 ? 1 : -1;
  Py_DECREF(key);
  if (marked == 0)
    PyErr_Format(PyExc_ImportError,
                 "hadrel runs only in the first interpreter that imports it in a process: %s cannot be imported "
                 "once that interpreter has been finalized",
                 dotted_name);
  if (marked != 1) return false;
  g_entered = true;
  return true;
}

namespace {

// The modules that this library executed whole, by the names they were imported
// under: a module imported again is the same module, and its body does not run
// twice, as pybind11 3.1.0 makes it (detail::cached_create_module and
// PYBIND11_MODULE_EXEC). pybind11 keeps them in the interpreter's dict, where a
// second install of the package in the process would be handed the first one's
// modules; each library keeps its own. Made by the first module executed whole,
// and kept for the process.
PyObject* g_whole_modules = nullptr;

// The name in `spec` (a new reference), or null with the ImportError set.
PyObject* spec_name(PyObject* spec) {
  PyObject* name = PyObject_GetAttrString(spec, "name");
  if (!name) PyErr_Clear();
  if (!name || name == Py_None) {
    Py_XDECREF(name);
    PyErr_SetString(PyExc_ImportError, "module spec is missing a name");
    return nullptr;
  }
  return name;
}

// pybind11 3.1.0's create slot (detail::init_slots), after the refusal, with this
// library's modules.
PyObject* create_in_main_interpreter(PyObject* spec, PyModuleDef* definition) {
  if (!in_main_interpreter(definition->m_name)) return nullptr;
  PyObject* name = spec_name(spec);
  if (!name) return nullptr;
  PyObject* whole = g_whole_modules ? PyDict_GetItemWithError(g_whole_modules, name) : nullptr;  // borrowed
  PyObject* module = whole ? Py_NewRef(whole) : PyErr_Occurred() ? nullptr : PyModule_NewObject(name);
  Py_DECREF(name);
  return module;
}

// pybind11 3.1.0's PYBIND11_MODULE_EXEC, with this library's modules: runs
// `body` unless the module was executed whole before. False, with the error
// set as the import's, where it failed.
bool run_body(PyObject* module, void (*body)(pybind11::module_&)) {
  try {
    pybind11::detail::ensure_internals();
    auto executed = pybind11::reinterpret_borrow<pybind11::module_>(module);
    pybind11::object name = executed.attr("__spec__").attr("name");
    if (g_whole_modules && pybind11::reinterpret_borrow<pybind11::dict>(g_whole_modules).contains(name))
      return true;
    body(executed);
    if (!g_whole_modules) g_whole_modules = pybind11::dict().release().ptr();
    if (PyDict_SetItem(g_whole_modules, name.ptr(), module) != 0) throw pybind11::error_already_set();
    return true;
  }
  PYBIND11_CATCH_INIT_EXCEPTIONS
  return false;
}

// Runs `step`, with its error set as the import's; false where it failed.
template <class Step>
bool run_step(Step step) {
  try {
    step();
    return true;
  } catch (pybind11::error_already_set& error) {
    error.restore();
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_ImportError, error.what());
  }
  return false;
}

// The import system waits for a module's parent package only when it imports
// that package itself: a thread that imports a module while another thread
// still executes the package's own start-up would run the module's body at
// once, before what that start-up makes whole (importlib, which the bodies'
// imports reach) is whole. Importing the package waits for the thread that
// executes it, as a top-level import does; in that thread, and once the
// package is whole, it reads sys.modules and returns.
//
// Where the start-up waited for fails, the failure is that thread's: the
// package is gone from sys.modules, or another thread has begun its start-up
// anew, which may fail too. So the wait goes on, as the import system's own
// does from 3.14, until sys.modules holds the package that the import handed
// back: where it holds none, this thread imports the package anew, as the
// import system imports a parent that sys.modules lacks, and the module's
// import goes on as if begun after the failure, bound to a whole package, or
// fails with that start-up's error. Hence the package is imported at the level
// that hands back the module waited for, not by PyImport_ImportModule, which
// turns the package's absence into a KeyError.
bool wait_for_package(const char* dotted_name) {
  const char* dot = std::strchr(dotted_name, '.');
  auto name = py::reinterpret_steal<py::object>(
      PyUnicode_FromStringAndSize(dotted_name, dot ? dot - dotted_name : std::strlen(dotted_name)));
  if (!name) return false;
  for (;;) {
    auto waited = py::reinterpret_steal<py::object>(PyImport_ImportModuleLevelObject(name.ptr(), nullptr, nullptr,
                                                                                     nullptr, 0));
    if (!waited) return false;
    auto package = py::reinterpret_steal<py::object>(PyImport_GetModule(name.ptr()));
    if (package.is(waited)) return true;
    if (PyErr_Occurred()) return false;
  }
}

}  // namespace

ModuleSlots module_slots(int (*execute)(PyObject*)) {
  return {{
      {Py_mod_create, reinterpret_cast<void*>(&create_in_main_interpreter)},
      {Py_mod_exec, reinterpret_cast<void*>(execute)},
#ifdef Py_mod_multiple_interpreters
      // The import machinery is told that any interpreter may load the module, so
      // that it leaves the refusal to the create slot: its own, in a subinterpreter
      // with a GIL of its own, would name neither the package nor the main
      // interpreter.
      {Py_mod_multiple_interpreters, Py_MOD_PER_INTERPRETER_GIL_SUPPORTED},
#endif
      {0, nullptr},
  }};
}

int execute_module(PyObject* module, const char* dotted_name, void (*body)(pybind11::module_&)) {
  if (!wait_for_package(dotted_name)) return -1;
  detail::ModuleRecord& record = detail::module_record(dotted_name);
  detail::ExecutingModule executing(record);
  if (!run_step([&] { make_module_state(record); })) return -1;
  if (!run_body(module, body)) return -1;
  bool kept = run_step([&] {
    detail::take_known_modules(detail::package_record(), detail::Taking::not_kept_yet);
    detail::take_known_modules(record, detail::Taking::not_kept_yet);
  });
  return kept ? 0 : -1;
}

}  // namespace kit
