// Where a load or a hinge lies along a plane edge or a beam: the edge
// references (a plane with an edge number, or an internal edge) and the
// positions measured along the edge or the beam.
#include <string>
#include <utility>

#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {

py::object edge_plane(py::handle edge) {
  return PyTuple_Check(edge.ptr()) ? py::object(edge[py::int_(0)]) : py::object(edge.attr("plane"));
}

py::object written_edge(py::handle edge) {
  static const kit::InternedName object_id("object_id");
  if (!PyTuple_Check(edge.ptr())) return object_id.of(edge);
  return py::make_tuple(object_id.of(edge[py::int_(0)]), edge[py::int_(1)]);
}

kit::Body edge_plane_getter() {
  return [](const kit::Args& args) {
    static const kit::InternedName edge("_edge");
    return edge_plane(edge.of(args[0]));
  };
}

kit::Body edge_writer(kit::Keys keys) {
  return [keys = std::move(keys)](const kit::Args& args) {
    static const kit::InternedName edge("_edge");
    py::handle self = args[0];
    py::dict written;
    written["edge"] = written_edge(edge.of(self));
    add_keys(written, self, keys);
    return written;
  };
}

void check_edge_number(py::handle edge, bool planes_without_corners) {
  if (!PyTuple_Check(edge.ptr())) return;
  py::object plane = edge[py::int_(0)], number = edge[py::int_(1)];
  Py_ssize_t edges = PyObject_Length(plane.attr("corner_nodes").ptr());
  if (edges < 0) throw py::error_already_set();
  if (edges == 0 && planes_without_corners) return;
  if (!(number > py::int_(0) && number <= py::int_(edges)))
    kit::raise(PyExc_ValueError,
               "edge must be between 1 and number of edges on plane (" + std::to_string(edges) + ").");
}

void check_absolute_positions(py::handle self, py::handle c_def, py::handle position_x1, py::handle position_x2) {
  if (is_member(self, c_def, "CDef", "ABSOLUTE") && (position_x1.is_none() || position_x2.is_none()))
    kit::raise(PyExc_ValueError, "position_x1 and position_x2 must be set if c_def = " + kit::str(c_def));
}

}  // namespace hadrel::external::scia::object
