// What dynamic arrays and tables share: walking their members in assignment
// order and reporting the callback failures of their members and of their own
// settings under the container's label and path.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.hpp"

namespace hadrel::parametrization {

struct Member {
  py::object key;  // the attribute name, as stored
  py::object field;
  // The attribute name as text, for messages.
  std::string name() const { return kit::str(key); }
};

// The entries of the container's attribute store whose names do not begin
// with "_", in store order; the "_" entries are the container's own settings.
std::vector<Member> public_members(py::handle container);

// Whether the member was given an explicit storage name with a dot in it;
// rows and columns are addressed relative to their container, so their names
// cannot be paths.
bool has_dotted_name(py::handle field);

// Appends to `failures` one {label, parametrization_path, message} per failure
// record listed under "callback_exceptions" of a member's evaluated entry.
void append_member_failures(py::list& failures, py::handle evaluated, py::handle label, py::handle path);

// One {label, parametrization_path, message} per failure, for the form.
py::list failure_summaries(py::handle failures, py::handle label, py::handle path);

}  // namespace hadrel::parametrization
