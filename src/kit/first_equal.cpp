#include "kit/first_equal.hpp"

#include <utility>

namespace kit {
namespace {

// Whether `type` compares and hashes as `builtin` does: it is that type, or a
// subclass that overrides neither.
bool compares_as(PyTypeObject* type, PyTypeObject* builtin) {
  return type->tp_richcompare == builtin->tp_richcompare && type->tp_hash == builtin->tp_hash;
}

// item == value, asked of the item first, as list.index asks it.
bool equal(py::handle item, py::handle value) {
  int result = PyObject_RichCompareBool(item.ptr(), value.ptr(), Py_EQ);
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

}  // namespace

py::object builtin_key(py::handle value) {
  PyObject* object = value.ptr();
  PyTypeObject* type = Py_TYPE(object);
  if (object == Py_None || (PyLong_Check(object) && compares_as(type, &PyLong_Type)) ||
      (PyFloat_Check(object) && compares_as(type, &PyFloat_Type)) ||
      (PyUnicode_Check(object) && compares_as(type, &PyUnicode_Type)))
    return py::reinterpret_borrow<py::object>(value);
  return py::object();
}

FirstEqual::FirstEqual(EqualityKey key) : key_(std::move(key)) {}

FirstEqual::FirstEqual(py::handle items, EqualityKey key) : FirstEqual(std::move(key)) {
  for (py::handle item : items) append(item);
}

void FirstEqual::append(py::handle item) {
  py::object key = key_(item);
  const Py_ssize_t position = size();
  if (key) {
    py::int_ number(position);
    if (!PyDict_SetDefault(first_of_key_.ptr(), key.ptr(), number.ptr())) throw py::error_already_set();
  } else {
    keyless_.push_back(position);
  }
  items_.append(item);
}

Py_ssize_t FirstEqual::find(py::handle value) const {
  // item() holds each item while it is compared: an app's __eq__ may run.
  py::object key = key_(value);
  if (!key) {
    for (Py_ssize_t position = 0; position < size(); ++position)
      if (equal(item(position), value)) return position;
    return -1;
  }
  PyObject* first = PyDict_GetItemWithError(first_of_key_.ptr(), key.ptr());
  if (!first && PyErr_Occurred()) throw py::error_already_set();
  const Py_ssize_t keyed = first ? PyLong_AsSsize_t(first) : size();
  // By index, not by iterator: an app's __eq__ may add items, and so grow the list of positions.
  for (std::size_t i = 0; i < keyless_.size() && keyless_[i] < keyed; ++i) {
    const Py_ssize_t position = keyless_[i];
    if (equal(item(position), value)) return position;
  }
  return first ? keyed : -1;
}

Py_ssize_t FirstEqual::index(py::handle value) const {
  Py_ssize_t position = find(value);
  if (position < 0) {
    PyErr_Format(PyExc_ValueError, "%R is not in list", value.ptr());
    throw py::error_already_set();
  }
  return position;
}

}  // namespace kit
