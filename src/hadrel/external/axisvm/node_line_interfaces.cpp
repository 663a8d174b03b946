// The node and line interfaces: nodes at coordinates, straight and curved lines
// between them, beams defined on lines (the members), and line splits.
#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {
namespace {

// Names the dict that the line interface's __init__ creates; the two spellings must agree or
// define_as_beam finds no dict.
const kit::InternedName kBeamMembers("_members");

// The fixed elliptic-arc block of every line: AxisVM reads it only for elliptic
// geometry, which no line here has. Its points are integer zeros.
py::dict ellipse_arc() {
  // The integer and real zeros are kept apart on purpose: the points are written with 0 and the
  // four scalars with 0.0.
  py::int_ zero(0);
  py::float_ real_zero(0.0);
  return kit::dict({{"Center", point_mapping(zero, zero, zero)},
                    {"NormalVector", point_mapping(zero, zero, zero)},
                    {"Alfa", real_zero},
                    {"Ratio", real_zero},
                    {"StartAlfa", real_zero},
                    {"EndAlfa", real_zero}});
}

// Writes one "Add" instruction whose geometry block has the same shape for straight and curved
// lines; the type code tells which applies. Without an arc, the block still holds a circle arc
// made of two origin points and a zero.
py::object create_line(py::handle self, py::handle start_node, py::handle end_node, py::handle circle_arc) {
  py::object geometry_types = name("Line").attr("_GeomType");
  // An owning object is needed because the variable may be replaced by a newly made arc, which
  // nothing else would keep alive.
  py::object arc = held(circle_arc);
  const char* geometry = "CIRCLE_ARC";
  if (circle_arc.is_none()) {
    py::object origin = py::make_tuple(0.0, 0.0, 0.0);
    arc = name("CircleArc")(origin, origin, 0.0);
    geometry = "STRAIGHT_LINE";
  }
  // The whole block is built before anything is recorded, so a node without an id or an arc that
  // fails to serialize raises with no instruction added.
  py::dict written = kit::dict({{"StartNode", start_node.attr("id")},
                                {"EndNode", end_node.attr("id")},
                                {"GeomType", code(geometry_types.attr(geometry))},
                                {"GeomData", kit::dict({{"CircleArc", arc.attr("_serialize")()},
                                                        {"EllipseArc", ellipse_arc()}})}});
  record_function(self, "Add", written);
  // The line receives this interface along with its nodes, besides its number.
  return keep(self, name("Line")(next_number(self), self, start_node, end_node));
}

// Records a beam on an existing line and returns its Member. Everything that reads the arguments
// comes first, then the optional reference, then the beam instruction, and last the bookkeeping
// under the line's id.
py::object define_as_beam(const kit::Args& args) {
  auto [self, line, material, css_start, css_end, local_z_reference] = args.take<6>();
  // Read once because it also stands for the end section when none is given: a start id of 2 alone
  // writes 2 and 2, while an end id of 5 writes 2 and 5.
  py::object start_id = css_start.attr("id");
  py::dict written = kit::dict({{"MaterialIndex", material.attr("id")},
                                {"StartCrossSectionIndex", start_id},
                                {"EndCrossSectionIndex", css_end.is_none() ? start_id : css_end.attr("id")},
                                {"StartEccentricity", zero_point()},
                                {"EndEccentricity", zero_point()},
                                {"LineIndex", line.attr("id")}});
  // This runs before the beam is recorded because _set_reference raises for anything but a vector
  // reference; the failed call then leaves no beam instruction behind.
  if (!local_z_reference.is_none()) self.attr("_set_reference")(line, local_z_reference);
  record_function(self, "DefineAsBeam", written);
  py::object beam_type = name("Member").attr("_Type").attr("BEAM");
  py::object member = name("Member")(line, beam_type);
  // A line defined again keeps its place in the order of first definitions.
  keep_member(self, kBeamMembers.of(self), line.attr("id"), member);
  return member;
}

}  // namespace

void define_node_interface(const kit::Module& module) {
  object_interface(module, "NodeInterface", "Node", "nodes")
      .method("create", "(self, x: float, y: float, z: float) -> Node",
              [](const kit::Args& args) {
                // The same three values go into the instruction and the handle, so the node can
                // report its coordinates without reading the instruction back.
                auto [self, x, y, z] = args.take<4>();
                record_function(self, "Add", kit::dict({{"x", held(x)}, {"y", held(y)}, {"z", held(z)}}));
                return keep(self, name("Node")(next_number(self), x, y, z));
              },
              "Creates a node.\n\n:param x: x coordinate [m]\n:param y: y coordinate [m]\n:param z: z coordinate [m]\n")
      .build();
}

void define_line_interface(const kit::Module& module) {
  object_interface(module, "LineInterface", "Line", "lines")
      .method("__init__", "(self)",
              [](const kit::Args& args) {
                // This __init__ replaces the inherited one, so the base has to be called
                // explicitly to set up its own state before the member dict is added.
                name("_Interface").attr("__init__")(args[0]);
                // Made per instance, so the beams of one model do not appear in another;
                // define_as_beam files members here by line id.
                args[0].attr("_members") = py::dict();
                return py::object();
              })
      .method("create", "(self, start_node: Node, end_node: Node, circle_arc: CircleArc = None) -> Line",
              [](const kit::Args& args) {
                auto [self, start_node, end_node, circle_arc] = args.take<4>();
                return create_line(self, start_node, end_node, circle_arc);
              },
              "Creates a line between two nodes.\n\n"
              ":param start_node: start node\n"
              ":param end_node: end node\n"
              ":param circle_arc: the arc along which the line runs (default: a straight line)\n")
      .method("define_as_beam",
              "(self, line: Line, material: Material, css_start: CrossSection, css_end: CrossSection = None, *, "
              "local_z_reference: Reference = None) -> Member",
              define_as_beam,
              "Defines a line as a beam.\n\n"
              ":param line: the line\n"
              HADREL_AXISVM_BEAM_DOC)
      .method("split_by_number", "(self, line: Line, n: int) -> None",
              [](const kit::Args& args) {
                // Only the instruction is recorded: no Line handles are made for the parts, and
                // the caller gets None.
                auto [self, line, n] = args.take<3>();
                record_function(self, "SplitByN", kit::dict({{"N", held(n)}, {"LineIndex", line.attr("id")}}));
                return py::object();
              },
              "Splits a line into `n` equal parts.")
      .method("_set_reference", "(self, line: Line, reference: Reference) -> None",
              [](const kit::Args& args) {
                auto [self, line, reference] = args.take<3>();
                // The test is against the vector class itself, because points, axes, planes and
                // angles are references too and would pass a test against the common base.
                // model_error raises, so nothing below runs for them.
                if (!py::isinstance(reference, name("_ReferenceVector")))
                  model_error("reference must be of type 'vector'");
                py::dict value = kit::dict({{"ReferenceIndex", reference.attr("id")}, {"LineIndex", line.attr("id")}});
                // The reference is recorded as a property entry of the instruction list, not as a
                // function call like the other instructions here.
                self.attr("_instructions").attr("add_property")("Reference", value);
                return py::object();
              })
      .build();
}

}  // namespace hadrel::external::axisvm
