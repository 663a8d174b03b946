// What the field base and the constraint classes share: reading the module's
// names at call time, the exact type tests of the evaluation rules, and calls
// with the evaluation context.
//
// Evaluation runs once per field and per request, so these helpers avoid
// re-importing the module: they read its namespace directly, which still sees
// every rebinding an app or a test makes.
#pragma once

#include <initializer_list>

#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

// Remembers the module's namespace; every define_* of these files calls it
// before its bodies can run.
void keep_namespace(const kit::Module& module);

// A name of the module, read from its namespace at each use.
class ModuleName {
 public:
  explicit ModuleName(const char* attribute) : attribute_(attribute) {}
  py::object get() const;

 private:
  const char* attribute_;
  mutable PyObject* key_ = nullptr;  // interned once, kept for the process
};

// isinstance(value, <the module's class>)
bool is_instance(py::handle value, const ModuleName& cls);

// Exactly True or False: numbers and numpy booleans are not booleans.
inline bool is_bool(py::handle value) { return PyBool_Check(value.ptr()); }
// An instance of str, subclasses included.
inline bool is_text(py::handle value) { return PyUnicode_Check(value.ptr()); }
// An instance of list, subclasses included.
inline bool is_list(py::handle value) { return PyList_Check(value.ptr()); }
// A value whose type is exactly int or exactly float (so not a bool).
inline bool is_number(py::handle value) {
  return PyLong_CheckExact(value.ptr()) || PyFloat_CheckExact(value.ptr());
}
inline bool is_callable(py::handle value) { return PyCallable_Check(value.ptr()) == 1; }

// The request context that evaluation hands unchanged to app callbacks.
struct Context {
  py::handle entity_id;
  py::handle entity_name;
  py::handle workspace_id;
};

// callback(params=params, entity_id=..., entity_name=..., workspace_id=...)
py::object call_callback(py::handle callback, py::handle params, const Context& context);

// callable(*positional, entity_id=..., entity_name=..., workspace_id=...), with at
// most five positional arguments.
py::object call_with_context(py::handle callable, std::initializer_list<py::handle> positional,
                             const Context& context);

// operand._evaluate(params)
py::object evaluate(py::handle operand, py::handle params);

// len(value)
std::size_t length(py::handle value);

// A new list holding `value` `count` times.
py::list repeated(py::handle value, std::size_t count);

}  // namespace hadrel::parametrization
