// The one place where every module of the package finds the state they share:
// a capsule in the interpreter's dict, which every copy of the kit reaches
// though none of them can see another's symbols.
#include "kit/package_state.hpp"

#include "kit/kit.hpp"

namespace kit {

void* package_state(const char* key, void* offered) {
  PyObject* shared = PyInterpreterState_GetDict(PyInterpreterState_Get());
  if (!shared) {
    PyErr_NoMemory();
    throw py::error_already_set();
  }
  py::object name = steal(PyUnicode_FromString(key));
  py::object capsule = steal(PyCapsule_New(offered, key, nullptr));
  // The first capsule stored under the key stays; a later module's is dropped unread.
  PyObject* registered = PyDict_SetDefault(shared, name.ptr(), capsule.ptr());  // borrowed
  if (!registered) throw py::error_already_set();
  void* state = PyCapsule_GetPointer(registered, key);
  if (!state) throw py::error_already_set();
  return state;
}

}  // namespace kit
