#include "kit/first_equal.hpp"

#include <cmath>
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
  if (object == Py_None) return py::reinterpret_borrow<py::object>(value);
  // PyNumber_Index copies an int subclass's value without calling its __index__.
  if (PyLong_Check(object) && compares_as(type, &PyLong_Type)) return steal(PyNumber_Index(object));
  if (PyFloat_Check(object) && compares_as(type, &PyFloat_Type)) {
    double number = PyFloat_AS_DOUBLE(object);
    if (std::isnan(number)) return py::object();
    return PyFloat_CheckExact(object) ? py::reinterpret_borrow<py::object>(value) : py::float_(number);
  }
  if (PyUnicode_Check(object) && compares_as(type, &PyUnicode_Type)) return steal(PyUnicode_FromObject(object));
  return py::object();
}

EqualPositions::EqualPositions(EqualityKey key) : key_(std::move(key)) {}

void EqualPositions::append(py::handle item) {
  py::object key = key_(item);
  if (key) {
    py::int_ number(size_);
    if (!PyDict_SetDefault(first_of_key_.ptr(), key.ptr(), number.ptr())) throw py::error_already_set();
  } else {
    keyless_.push_back(size_);
  }
  ++size_;
}

Py_ssize_t EqualPositions::find(py::handle value, const ItemAt& item_at) const {
  // item_at() gives an owned item, held while it is compared: an app's __eq__ may run.
  py::object key = key_(value);
  auto equal_at = [&](Py_ssize_t position) {
    py::object item = item_at(position);
    return item && equal(item, value);
  };
  if (!key) {
    for (Py_ssize_t position = 0; position < size_; ++position)
      if (equal_at(position)) return position;
    return -1;
  }
  PyObject* first = PyDict_GetItemWithError(first_of_key_.ptr(), key.ptr());
  if (!first && PyErr_Occurred()) throw py::error_already_set();
  const Py_ssize_t keyed = first ? PyLong_AsSsize_t(first) : size_;
  // By index, not by iterator: an app's __eq__ may add items, and so grow the list of positions.
  for (std::size_t i = 0; i < keyless_.size() && keyless_[i] < keyed; ++i) {
    const Py_ssize_t position = keyless_[i];
    if (equal_at(position)) return position;
  }
  return first ? keyed : -1;
}

FirstEqual::FirstEqual(EqualityKey key) : positions_(std::move(key)) {}

FirstEqual::FirstEqual(py::handle items, EqualityKey key) : FirstEqual(std::move(key)) {
  for (py::handle item : items) append(item);
}

void FirstEqual::append(py::handle item) {
  positions_.append(item);
  items_.append(item);
}

Py_ssize_t FirstEqual::find(py::handle value) const {
  return positions_.find(value, [this](Py_ssize_t position) { return item(position); });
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
