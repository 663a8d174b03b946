// Reading and writing lists of stored references.
#include "hadrel/parametrization/reference_values.hpp"

namespace hadrel::parametrization {

// The iterator is dropped at once, as only a failed request matters. An iterator asked for itself
// gives up no items, so the caller can still walk the value from its start.
void require_iterable(py::handle value, const std::string& message) {
  try {
    py::iter(py::reinterpret_borrow<py::object>(value));
  } catch (py::error_already_set& error) {
    // An error of another type raised by the value's own `__iter__` reaches the caller unchanged.
    if (!error.matches(PyExc_TypeError)) throw;
    kit::raise_from_none(PyExc_TypeError, message, error);
  }
}

std::string list_problem(const char* kind, const char* problem) {
  return std::string("Could not create a list of ") + kind + " objects: " + problem;
}

kit::Body reference_list_reader(const char* element_class, const char* kind) {
  return [element_class, kind](const kit::Args& args) {
    auto [value, workspace_id, api] = args.take<3>();
    require_iterable(value, list_problem(kind, "value is not a sequence."));
    py::object reader = name(element_class).attr("_deserialize_param");
    py::list read;
    for (py::handle item : value) {
      py::object reference = reader(item, py::arg("workspace_id") = workspace_id, py::arg("api") = api);
      // The test is on what the element reader returned, so a None item passes through that reader
      // first.
      if (reference.is_none()) kit::raise(PyExc_TypeError, list_problem(kind, "array value cannot be None."));
      read.append(reference);
    }
    return read;
  };
}

kit::Body element_writer(const char* element_class) {
  return [element_class](const kit::Args& args) {
    py::object writer = name(element_class).attr("_serialize_param");
    py::list written;
    // There is no test beforehand: a value that cannot be walked fails here with Python's own
    // error.
    for (py::handle item : args[0]) written.append(writer(item));
    return written;
  };
}

}  // namespace hadrel::parametrization
