/*
 * Reads Python containers and failure records through their Python interface and keeps no state
 * between calls. Members are collected into a vector that owns its references. The two reporters
 * build the same dict per failure, but one appends to the caller's list and takes None as nothing
 * to report, while the other needs an iterable and returns a new list.
 */
#include "hadrel/parametrization/array_members.hpp"

namespace hadrel::parametrization {

std::vector<Member> public_members(py::handle container) {
  std::vector<Member> members;
  py::object attrs = container.attr("_attrs");
  for (py::handle item : attrs.attr("items")()) {
    auto [key, field] = kit::unpack_pair(item);
    PyObject* text = PyUnicode_Check(key.ptr()) ? key.ptr() : nullptr;
    py::object converted;
    if (!text) {
      // `converted` owns the new string that `text` points to.
      converted = py::str(key);
      text = converted.ptr();
    }
    // The length is tested first, so an empty name is kept and no character of it is read.
    if (PyUnicode_GET_LENGTH(text) > 0 && PyUnicode_READ_CHAR(text, 0) == '_') continue;
    members.push_back({std::move(key), std::move(field)});
  }
  return members;
}

bool has_dotted_name(py::handle field) {
  py::object explicit_name = py::getattr(field, "_name", py::none());
  if (!kit::truthy(explicit_name)) return false;
  // For a string this is a substring test: "a.b" gives 1, "ab" gives 0, and a negative result
  // means a Python error is set.
  int found = PySequence_Contains(explicit_name.ptr(), py::str(".").ptr());
  if (found < 0) throw py::error_already_set();
  return found == 1;
}

void append_member_failures(py::list& failures, py::handle evaluated, py::handle label, py::handle path) {
  py::object records = evaluated.attr("get")("callback_exceptions");
  if (records.is_none()) return;
  for (py::handle record : records)
    failures.append(kit::dict({{"label", py::reinterpret_borrow<py::object>(label)},
                               {"parametrization_path", py::reinterpret_borrow<py::object>(path)},
                               {"message", record["message"]}}));
}

py::list failure_summaries(py::handle failures, py::handle label, py::handle path) {
  py::list summaries;
  for (py::handle failure : failures)
    summaries.append(kit::dict({{"label", py::reinterpret_borrow<py::object>(label)},
                                {"parametrization_path", py::reinterpret_borrow<py::object>(path)},
                                {"message", failure["message"]}}));
  return summaries;
}

}  // namespace hadrel::parametrization
