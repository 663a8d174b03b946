// Two-element unpacking as Python does it: the page methods and the handle's
// path steps are taken apart the way `count, items = reply` would.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// The iterator's next item, or a null object when it is exhausted.
py::object next_of(py::handle iterator) {
  PyObject* item = PyIter_Next(iterator.ptr());
  if (!item && PyErr_Occurred()) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(item);
}

}  // namespace

std::pair<py::object, py::object> unpack_pair(py::handle value) {
  PyObject* raw_iterator = PyObject_GetIter(value.ptr());
  if (!raw_iterator) {
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
    PyErr_Clear();
    kit::raise(PyExc_TypeError,
               "cannot unpack non-iterable " + kit::str(py::type::of(value).attr("__name__")) + " object");
  }
  py::object iterator = py::reinterpret_steal<py::object>(raw_iterator);
  py::object first = next_of(iterator);
  if (!first) kit::raise(PyExc_ValueError, "not enough values to unpack (expected 2, got 0)");
  py::object second = next_of(iterator);
  if (!second) kit::raise(PyExc_ValueError, "not enough values to unpack (expected 2, got 1)");
  if (next_of(iterator)) kit::raise(PyExc_ValueError, "too many values to unpack (expected 2)");
  return {std::move(first), std::move(second)};
}

}  // namespace hadrel::platform_api
