// How every extension module of the package is defined: KIT_MODULE(name, m) { ... }
// in place of pybind11's module macro, with pybind11's multi-phase definition and
// its module body.
//
// The package runs in the main interpreter only. A subinterpreter that imports a
// module gets an ImportError that says so before pybind11 makes or reaches its
// internals for that interpreter or takes the GIL there through the thread state
// API: either would tie the subinterpreter to state of the main interpreter (on
// 3.11 the import waits forever for the GIL that its own thread holds; later
// versions fail in the subinterpreter or leave the main interpreter unable to
// import the package). Every interpreter that imports a multi-phase module calls
// its entry point and its create slot again, so the refusal holds whichever
// interpreter imports first. Before 3.13 the entry point runs in the importing
// interpreter, and refuses first thing. From 3.13 the import machinery runs it
// with the main interpreter active: it then passes, and makes pybind11's
// internals for the main interpreter, where the package runs, as pybind11's own
// entry point does; the create slot, which runs in the importing interpreter,
// refuses first thing there.
//
// The package also runs in one interpreter per process: the first main
// interpreter that enters the library. An embedding program may finalize that
// interpreter and start another, but the library stays loaded, and all that it
// made for the first one stays with it: the modules executed whole, the pieces
// of the modules' state, the modules that names are read from, the dict
// watcher's stamps and pybind11's internals, each of which refers to objects of
// the finished interpreter. A module imported in a later interpreter gets an
// ImportError that says so, from its entry point, before any of that is read.
//
// KIT_MODULE_NAME, the dotted name of the module ("hadrel.parametrization"), and
// KIT_MODULE_ENTRY, the name of its entry point in the package's library, are
// defined by the build before each module's sources.
#pragma once

#include <array>

#include <pybind11/pybind11.h>

namespace kit {

// True in the main interpreter; otherwise sets the ImportError that says the
// package runs only there, naming the module `dotted_name`, and returns false.
// It uses no pybind11 state.
bool in_main_interpreter(const char* dotted_name);

// True in the interpreter that entered this library first, which the first
// call makes the importing one; otherwise sets the ImportError that says the
// package runs only there, naming the module `dotted_name`, and returns false.
// Run by every module's entry point in the main interpreter, before pybind11's
// internals are made or reached.
bool in_first_interpreter(const char* dotted_name);

// The slots of a module's definition: a create slot that refuses a
// subinterpreter before pybind11 makes the module, and an exec slot,
// `execute`, that runs execute_module.
using ModuleSlots = std::array<PyModuleDef_Slot, 4>;
ModuleSlots module_slots(int (*execute)(PyObject*));

// Executes the module named `dotted_name`: waits for the package's own
// start-up (its __init__, which another thread may still execute), makes the
// module's state (kit/module_state.hpp), runs `body` on the module unless this
// library executed it whole before, then keeps the modules that the body
// imported for the names read from them (kit::ModuleName).
int execute_module(PyObject* module, const char* dotted_name, void (*body)(pybind11::module_&));

}  // namespace kit

// The entry point of pybind11 3.1.0's PYBIND11_MODULE (PYBIND11_MODULE_PYINIT in
// pybind11/detail/common.h), with the refusals first, this package's slots and the
// dotted name; the module body is that of pybind11's PYBIND11_MODULE_EXEC, run by
// execute_module. The module's code lives in the package's library beside every
// other module's, so the entry point has a name of the module's own,
// KIT_MODULE_ENTRY, made from its whole dotted name (two modules may share the
// last part, `name`), which the module's file, loaded by the import system, calls
// from its PyInit_<name> (src/kit/entry/). The module's two functions beside it
// are named by KIT_MODULE_ENTRY too (KIT_MODULE_OWN_NAME), so that such modules
// can share a unit of the library.
#define KIT_MODULE(name, variable)                                                                \
  static void KIT_MODULE_OWN_NAME(kit_body_)(::pybind11::module_&);                               \
  static int KIT_MODULE_OWN_NAME(kit_execute_)(PyObject * module) {                               \
    return ::kit::execute_module(module, KIT_MODULE_NAME, &KIT_MODULE_OWN_NAME(kit_body_));       \
  }                                                                                               \
  extern "C" PYBIND11_EXPORT PyObject* KIT_MODULE_ENTRY() {                                       \
    if (!::kit::in_main_interpreter(KIT_MODULE_NAME)) return nullptr;                             \
    if (!::kit::in_first_interpreter(KIT_MODULE_NAME)) return nullptr;                            \
    PYBIND11_CHECK_PYTHON_VERSION                                                                 \
    try {                                                                                         \
      ::pybind11::detail::ensure_internals();                                                     \
      static ::kit::ModuleSlots slots = ::kit::module_slots(&KIT_MODULE_OWN_NAME(kit_execute_)); \
      static PyModuleDef definition{PyModuleDef_HEAD_INIT, KIT_MODULE_NAME, nullptr, 0, nullptr,  \
                                    slots.data(), nullptr, nullptr, nullptr};                     \
      return PyModuleDef_Init(&definition);                                                       \
    }                                                                                             \
    PYBIND11_CATCH_INIT_EXCEPTIONS                                                                \
    return nullptr;                                                                               \
  }                                                                                               \
  void KIT_MODULE_OWN_NAME(kit_body_)(::pybind11::module_ & variable)

// `prefix` followed by the module's entry name (KIT_MODULE_ENTRY expanded first).
#define KIT_MODULE_OWN_NAME(prefix) KIT_MODULE_PASTE(prefix, KIT_MODULE_ENTRY)
#define KIT_MODULE_PASTE(prefix, entry) KIT_MODULE_PASTE_EXPANDED(prefix, entry)
#define KIT_MODULE_PASTE_EXPANDED(prefix, entry) prefix##entry
