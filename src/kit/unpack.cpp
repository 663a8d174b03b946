// Unpacking into a fixed number of names, as an assignment does.
#include <string>

#include "kit/kit.hpp"

namespace kit {
namespace {

// The running Python's text for a value that holds more than `count` items.
// From 3.14 it also gives how many an exact list, tuple or dict holds.
std::string too_many_values(py::handle value, std::size_t count) {
  std::string text = "too many values to unpack (expected " + std::to_string(count);
#if PY_VERSION_HEX >= 0x030E0000
  PyObject* raw = value.ptr();
  Py_ssize_t size = -1;
  if (PyList_CheckExact(raw) || PyTuple_CheckExact(raw)) size = Py_SIZE(raw);
  else if (PyDict_CheckExact(raw)) size = PyDict_GET_SIZE(raw);
  if (size > static_cast<Py_ssize_t>(count)) text += ", got " + std::to_string(size);
#else
  static_cast<void>(value);
#endif
  return text + ")";
}

}  // namespace

py::tuple unpack(py::handle value, std::size_t count) {
  PyObject* raw_iterator = PyObject_GetIter(value.ptr());
  if (!raw_iterator) {
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
    PyErr_Clear();
    raise(PyExc_TypeError, std::string("cannot unpack non-iterable ") + Py_TYPE(value.ptr())->tp_name + " object");
  }
  py::object iterator = py::reinterpret_steal<py::object>(raw_iterator);
  py::tuple values(count);
  for (std::size_t i = 0; i <= count; ++i) {
    PyObject* item = PyIter_Next(iterator.ptr());
    if (!item) {
      if (PyErr_Occurred()) throw py::error_already_set();
      if (i == count) return values;
      raise(PyExc_ValueError, "not enough values to unpack (expected " + std::to_string(count) + ", got " +
                                  std::to_string(i) + ")");
    }
    if (i == count) {
      Py_DECREF(item);
      raise(PyExc_ValueError, too_many_values(value, count));
    }
    PyTuple_SET_ITEM(values.ptr(), static_cast<py::ssize_t>(i), item);
  }
  return values;
}

}  // namespace kit
