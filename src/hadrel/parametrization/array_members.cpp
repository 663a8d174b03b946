#include "hadrel/parametrization/array_members.hpp"

namespace hadrel::parametrization {

std::vector<Member> public_members(py::handle container) {
  std::vector<Member> members;
  py::object attrs = container.attr("_attrs");
  for (py::handle item : attrs.attr("items")()) {
    py::tuple pair = py::reinterpret_borrow<py::tuple>(item);
    std::string text = kit::str(pair[0]);
    if (!text.empty() && text[0] == '_') continue;
    members.push_back({pair[0], std::move(text), pair[1]});
  }
  return members;
}

bool has_dotted_name(py::handle field) {
  py::object explicit_name = py::getattr(field, "_name", py::none());
  if (!kit::truthy(explicit_name)) return false;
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
