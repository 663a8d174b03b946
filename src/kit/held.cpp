// Copies that hold every item of a list or dict, for walks that call app code.
#include "kit/kit.hpp"

namespace kit {

py::tuple held_sequence(py::handle iterable, const char* message) {
  py::object items = steal(PySequence_Fast(iterable.ptr(), message));
  if (PyTuple_Check(items.ptr())) return py::reinterpret_steal<py::tuple>(items.release());
  return py::reinterpret_steal<py::tuple>(steal(PyList_AsTuple(items.ptr())).release());
}

std::vector<std::pair<py::object, py::object>> held_items(py::handle mapping) {
  py::dict dict = py::reinterpret_borrow<py::object>(mapping);
  std::vector<std::pair<py::object, py::object>> items;
  items.reserve(static_cast<std::size_t>(PyDict_GET_SIZE(dict.ptr())));
  Py_ssize_t position = 0;
  PyObject *key, *value;
  // Only reference counts change while the dict is walked: no app code runs.
  while (PyDict_Next(dict.ptr(), &position, &key, &value))
    items.emplace_back(py::reinterpret_borrow<py::object>(key), py::reinterpret_borrow<py::object>(value));
  return items;
}

}  // namespace kit
