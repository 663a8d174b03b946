// State that C++ keeps beside a Python object, such as an index of what the
// object holds, dropped when the object dies. The object's own attributes stay
// as the app sees them: the state lives here, keyed by the object's address,
// and a weak reference to the object erases it.
//
// A state holds no strong reference to a Python object that refers to any
// other: the collector cannot see what is held here, so an object that leads
// back to the owner (an app's object that refers to the model holding it) would
// keep the owner alive for good. A state keeps addresses and positions instead,
// and confirms them against what the owner itself holds, or keeps weak
// references (weak_reference), or keys that refer to nothing (kit::builtin_key).
#pragma once

#include <unordered_map>

#include "kit/kit.hpp"

namespace kit {

// A weak reference to `object`, calling `callback` when it dies, or None for an
// object that takes none: what a state keeps of an object to tell, later,
// whether an address still names it.
inline py::object weak_reference(py::handle object, py::handle callback = py::handle()) {
  PyObject* reference = PyWeakref_NewRef(object.ptr(), callback.ptr());
  if (!reference) {
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
    PyErr_Clear();
    return py::none();
  }
  return py::reinterpret_steal<py::object>(reference);
}

// The object that `reference` (a weak_reference()) refers to while it lives,
// held for as long as the caller uses it; null once it died, or where there is
// no reference.
inline py::object referent(py::handle reference) {
  if (reference.is_none()) return py::object();
#if PY_VERSION_HEX >= 0x030D0000
  PyObject* object = nullptr;
  if (PyWeakref_GetRef(reference.ptr(), &object) < 0) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(object);
#else
  PyObject* object = PyWeakref_GET_OBJECT(reference.ptr());
  return object == Py_None ? py::object() : py::reinterpret_borrow<py::object>(object);
#endif
}

template <class State>
class SideTable {
 public:
  // The state of `owner`, made on first use; null for an object that takes no
  // weak reference, which then has no state kept beside it.
  State* of(py::handle owner) {
    auto found = entries_->find(owner.ptr());
    if (found != entries_->end()) return &found->second.state;
    PyObject* key = owner.ptr();
    auto* entries = entries_;
    py::cpp_function drop([entries, key](py::handle) { entries->erase(key); });
    py::object watch = weak_reference(owner, drop);
    if (watch.is_none()) return nullptr;
    return &entries_->emplace(key, Entry{std::move(watch), State{}}).first->second.state;
  }

 private:
  struct Entry {
    py::object watch;  // the weak reference whose callback erases this entry
    State state;
  };
  // Never freed: entries hold Python objects, which must not outlive the interpreter.
  std::unordered_map<PyObject*, Entry>* entries_ = new std::unordered_map<PyObject*, Entry>();
};

}  // namespace kit
