// The one place where every module of the package finds the state they share:
// a capsule in the interpreter's dict, which every module's copy of the kit
// reaches while none of them can see another's symbols.
#include "kit/package_state.hpp"

#include "kit/kit.hpp"

namespace kit {

void* package_state(const char* key, void* offered) {
  PyObject* shared = PyInterpreterState_GetDict(PyInterpreterState_Get());
  if (!shared) {
    PyErr_NoMemory();
    throw py::error_already_set();
  }
  PyObject* found = PyDict_GetItemString(shared, key);  // borrowed
  if (found) {
    void* registered = PyCapsule_GetPointer(found, key);
    if (!registered) throw py::error_already_set();
    return registered;
  }
  py::object capsule = steal(PyCapsule_New(offered, key, nullptr));
  if (PyDict_SetItemString(shared, key, capsule.ptr()) != 0) throw py::error_already_set();
  return offered;
}

}  // namespace kit
