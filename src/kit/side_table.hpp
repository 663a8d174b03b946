// State that C++ keeps beside a Python object, such as an index of what the
// object holds, dropped when the object dies. The object's own attributes stay
// as the app sees them: the state lives here, keyed by the object's address,
// and a weak reference to the object erases it.
//
// What a state holds must not lead back to its owner: the weak reference would
// never fire, since the collector cannot see references held here.
#pragma once

#include <unordered_map>

#include "kit/kit.hpp"

namespace kit {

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
    py::object watch = py::reinterpret_steal<py::object>(PyWeakref_NewRef(owner.ptr(), drop.ptr()));
    if (!watch) {
      if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
      PyErr_Clear();
      return nullptr;
    }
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
