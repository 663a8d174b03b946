// Reading and writing lists of stored references.
#include "hadrel/parametrization/reference_values.hpp"

namespace hadrel::parametrization {

void require_iterable(py::handle value, const std::string& message) {
  try {
    py::iter(py::reinterpret_borrow<py::object>(value));
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_TypeError)) throw;
    kit::raise_from_none(PyExc_TypeError, message, error);
  }
}

std::string list_problem(const char* kind, const char* problem) {
  return std::string("Could not create a list of ") + kind + " objects: " + problem;
}

py::list read_reference_list(py::handle value, const char* kind, py::handle reader, py::handle workspace_id,
                             py::handle api) {
  require_iterable(value, list_problem(kind, "value is not a sequence."));
  py::list read;
  for (py::handle item : value) {
    py::object reference = reader(item, py::arg("workspace_id") = workspace_id, py::arg("api") = api);
    if (reference.is_none()) kit::raise(PyExc_TypeError, list_problem(kind, "array value cannot be None."));
    read.append(reference);
  }
  return read;
}

py::list write_each(py::handle value, py::handle writer) {
  py::list written;
  for (py::handle item : value) written.append(writer(item));
  return written;
}

}  // namespace hadrel::parametrization
