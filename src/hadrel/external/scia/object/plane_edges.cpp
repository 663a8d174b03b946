// Plane edges as hinges and line supports name them: a (plane, edge number)
// pair, edge 1 running from the plane's first corner node to its second, or
// an internal edge of the plane.
#include <string>

#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::scia_object {

void check_plane_edge(py::handle edge) {
  if (!PyTuple_Check(edge.ptr())) return;
  py::object plane = edge[py::int_(0)], number = edge[py::int_(1)];
  Py_ssize_t edges = PyObject_Length(plane.attr("corner_nodes").ptr());
  if (edges < 0) throw py::error_already_set();
  if (!(number > py::int_(0) && number <= py::int_(edges)))
    kit::raise(PyExc_ValueError,
               "edge must be between 1 and number of edges on plane (" + std::to_string(edges) + ").");
}

void check_absolute_positions(py::handle self, py::handle c_def, py::handle position_x1, py::handle position_x2) {
  if (is_member(self, c_def, "CDef", "ABSOLUTE") && (position_x1.is_none() || position_x2.is_none()))
    kit::raise(PyExc_ValueError, "position_x1 and position_x2 must be set if c_def = " + kit::str(c_def));
}

py::object edge_plane(py::handle edge) {
  return PyTuple_Check(edge.ptr()) ? py::object(edge[py::int_(0)]) : py::object(edge.attr("plane"));
}

py::object written_edge(py::handle edge) {
  static const kit::InternedName object_id("object_id");
  if (!PyTuple_Check(edge.ptr())) return object_id.of(edge);
  return py::make_tuple(object_id.of(edge[py::int_(0)]), edge[py::int_(1)]);
}

}  // namespace hadrel::scia_object
