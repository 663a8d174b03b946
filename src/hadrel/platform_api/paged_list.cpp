// The paged-list protocol: a length is the count of a one-item page, an index
// a one-item page at that offset. Nothing is kept between calls, so a listing
// that changes on the platform is seen as it is now.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

py::object request_page(py::handle list, py::object offset, const py::dict& page_arguments) {
  py::kwargs arguments;
  arguments["limit"] = py::int_(1);
  arguments["offset"] = std::move(offset);
  for (auto [key, value] : page_arguments) arguments[key] = value;
  return list.attr("_resolve")(**arguments);
}

bool compare(py::handle left, py::handle right, int operation) {
  int result = PyObject_RichCompareBool(left.ptr(), right.ptr(), operation);
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

[[noreturn]] void out_of_range() { kit::raise(PyExc_IndexError, "list index out of range"); }

}  // namespace

py::object paged_length(py::handle list, const py::dict& page_arguments) {
  return kit::unpack_pair(request_page(list, py::int_(0), page_arguments)).first;
}

py::object paged_length_without_params(const kit::Args& args) {
  return paged_length(args[0], kit::dict({{"include_params", py::bool_(false)}}));
}

py::object paged_item(py::handle list, py::handle index, const py::dict& page_arguments) {
  if (!PyLong_Check(index.ptr()))
    kit::raise(PyExc_TypeError,
               "list indices must be integers, not " + kit::str(py::type::of(index).attr("__name__")));
  py::object position = py::reinterpret_borrow<py::object>(index);
  py::int_ zero(0);
  if (compare(position, zero, Py_LT)) {
    // len() goes through the class's own __len__, as for any sequence.
    position = position + py::int_(py::len(list));
    if (compare(position, zero, Py_LT)) out_of_range();
  }
  auto [count, items] = kit::unpack_pair(request_page(list, position, page_arguments));
  // Checked after the request: only the platform knows where the listing ends.
  if (compare(position, count, Py_GE)) out_of_range();
  py::object first = items[py::int_(0)];
  return first;
}

std::string paged_list_doc(const std::string& marker, const std::string& item_class, const std::string& example,
                           const std::string& item) {
  std::string head = marker.empty() ? std::string() : " " + marker + "\n\n";
  return head + kCreatedByTheApi + "\n\nObject which resembles a list of " + item_class +
         " objects.\n\nMost commonly used list operations are supported:\n\n.. code-block:: python\n\n"
         "    # indexing\n    " + example + "[0]\n    " + example + "[-1]\n\n"
         "    # length\n    len(" + example + ")\n\n"
         "    # for loops\n    for " + item + " in " + example + ":\n        # perform operation on " + item + "\n";
}

}  // namespace hadrel::platform_api
