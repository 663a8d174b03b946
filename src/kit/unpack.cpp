// Unpacking into a fixed number of names, as an assignment does.
#include <string>

#include "kit/kit.hpp"

namespace kit {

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
      raise(PyExc_ValueError, "too many values to unpack (expected " + std::to_string(count) + ")");
    }
    PyTuple_SET_ITEM(values.ptr(), static_cast<py::ssize_t>(i), item);
  }
  return values;
}

}  // namespace kit
