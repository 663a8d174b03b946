#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {
namespace {

PyObject* module_namespace = nullptr;  // the module's __dict__, kept for the process

// A tuple of interned keyword names, made once and kept for the process.
PyObject* keyword_names(std::initializer_list<const char*> names) {
  PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(names.size()));
  if (!tuple) throw py::error_already_set();
  Py_ssize_t i = 0;
  for (const char* keyword : names) {
    PyObject* text = PyUnicode_InternFromString(keyword);
    if (!text) throw py::error_already_set();
    PyTuple_SET_ITEM(tuple, i++, text);
  }
  return tuple;
}

py::object steal_result(PyObject* result) {
  if (!result) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(result);
}

}  // namespace

void keep_namespace(const kit::Module& module) {
  if (!module_namespace) module_namespace = module.globals().release().ptr();
}

py::object ModuleName::get() const {
  if (!key_) {
    key_ = PyUnicode_InternFromString(attribute_);
    if (!key_) throw py::error_already_set();
  }
  PyObject* value = PyDict_GetItemWithError(module_namespace, key_);
  if (!value) {
    if (!PyErr_Occurred())
      PyErr_Format(PyExc_AttributeError, "module 'hadrel.parametrization' has no attribute '%s'", attribute_);
    throw py::error_already_set();
  }
  return py::reinterpret_borrow<py::object>(value);
}

bool is_instance(py::handle value, const ModuleName& cls) {
  int result = PyObject_IsInstance(value.ptr(), cls.get().ptr());
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

py::object call_callback(py::handle callback, py::handle params, const Context& context) {
  static PyObject* names = keyword_names({"params", "entity_id", "entity_name", "workspace_id"});
  PyObject* values[] = {params.ptr(), context.entity_id.ptr(), context.entity_name.ptr(),
                        context.workspace_id.ptr()};
  return steal_result(PyObject_Vectorcall(callback.ptr(), values, 0, names));
}

py::object call_with_context(py::handle callable, std::initializer_list<py::handle> positional,
                             const Context& context) {
  static PyObject* names = keyword_names({"entity_id", "entity_name", "workspace_id"});
  PyObject* values[8];
  std::size_t count = 0;
  for (py::handle value : positional) values[count++] = value.ptr();
  values[count] = context.entity_id.ptr();
  values[count + 1] = context.entity_name.ptr();
  values[count + 2] = context.workspace_id.ptr();
  return steal_result(PyObject_Vectorcall(callable.ptr(), values, count, names));
}

py::object evaluate(py::handle operand, py::handle params) {
  static PyObject* method = PyUnicode_InternFromString("_evaluate");
  return steal_result(PyObject_CallMethodOneArg(operand.ptr(), method, params.ptr()));
}

std::size_t length(py::handle value) {
  Py_ssize_t size = PyObject_Length(value.ptr());
  if (size < 0) throw py::error_already_set();
  return static_cast<std::size_t>(size);
}

py::list repeated(py::handle value, std::size_t count) {
  py::list list(count);
  for (std::size_t i = 0; i < count; ++i) list[i] = value;
  return list;
}

}  // namespace hadrel::parametrization
