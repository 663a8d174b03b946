// The model's 2D members: planes bounded by corner nodes, circular planes,
// openings in planes and internal edges between a plane's nodes. Both kinds of
// plane share one store and one numbering.
#include <string>

#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {
namespace {

using model::Factory;
using model::number_name_and;
using model::Reference;

// Creates planes and the openings and internal edges that belong to them. Planes are built by
// hand-written functions, since they clean up their node lists and, for a circle, compute a rim
// node; openings and edges are plain table rows. Both plane functions check their references
// before they touch the model, then draw a number, build the Plane and keep it. A circular plane
// also adds a node through the model's own create_node, and takes it back if the Plane is refused.
constexpr const char* kPlaneSettingsDoc =
    ":param material: material of the plane\n"
    ":param plane_type: PLATE (default), WALL or SHELL\n"
    ":param layer: a layer of this model\n"
    ":param internal_nodes: nodes of this model inside the plane\n"
    ":param swap_orientation: the plate's orientation is swapped (default false)\n"
    ":param lcs_rotation: rotation of the local coordinate system [deg] (default 0)\n"
    ":param fem_model: ISOTROPIC (default) or ORTHOTROPIC\n"
    ":param orthotropy: an orthotropy of this model, needed with ORTHOTROPIC\n";

// Positions count from self at 0. Reference::Each goes with the corner nodes of an opening, which
// arrive as a list, while an internal edge checks its two nodes one by one and so can say which of
// them is foreign.
const Factory kPlaneFactories[] = {
    {"create_open_slab", "(self, name: str, plane: Plane, corner_nodes: List[Node]) -> OpenSlab",
     "An opening in a plane of this model, bounded by nodes of this model.",
     {{2, Store::planes, "Plane not defined in current model"},
      {3, Store::nodes, "One or more corner nodes not defined in current model", Reference::Each}},
     Store::open_slabs,
     "OpenSlab",
     number_name_and({{2}, {3}}),
     1},
    {"create_internal_edge", "(self, plane: Plane, node_1: Node, node_2: Node, *, name: str = None) -> InternalEdge",
     "An edge inside a plane of this model between two of its corner or internal nodes, named \"ES\" and its "
     "number when it has no name.",
     {{1, Store::planes, "Plane not defined in current model"},
      {2, Store::nodes, "Node 1 not defined in current model"},
      {3, Store::nodes, "Node 2 not defined in current model"}},
     Store::internal_edges,
     "InternalEdge",
     number_name_and({{1}, {2}, {3}}),
     4,
     "ES"},
};

// The node list that a plane gets for `nodes`: a new empty list for none.
py::object node_list(py::handle nodes) {
  // An empty list counts as none here and is replaced too, whereas a filled one is passed on as
  // the same object with a reference of its own.
  return kit::truthy(nodes) ? py::reinterpret_borrow<py::object>(nodes) : py::object(py::list());
}

// The reference checks that both kinds of plane share, after their own nodes;
// returns the internal nodes as the plane receives them.
py::object require_plane_settings(py::handle self, py::handle internal_nodes, py::handle layer,
                                  py::handle orthotropy) {
  // The result of the check, not the argument, is what goes into the plane, so callers must use
  // the returned object.
  py::object internal = model::require_each(self, Store::nodes, internal_nodes,
                                            "One or more internal nodes not defined in current model");
  // Layer and orthotropy default to None, hence require_given and not require.
  model::require_given(self, Store::layers, layer, "Layer not defined in current model");
  model::require_given(self, Store::orthotropy_objects, orthotropy, "Orthotropy not defined in current model");
  return internal;
}

// The reference checks come before the number and the constructor, so a foreign node, layer or
// orthotropy is refused while the model is still unchanged.
py::object create_plane(const kit::Args& args) {
  auto [self, given_corners, thickness, material, name, plane_type, layer, internal_nodes, swap_orientation,
        lcs_rotation, fem_model, orthotropy] = args.take<12>();
  py::object given_internal = node_list(internal_nodes);
  py::object corner_nodes =
      model::require_each(self, Store::nodes, given_corners, "One or more corner nodes not defined in current model");
  py::object internal = require_plane_settings(self, given_internal, layer, orthotropy);
  // Drawn from the store that circular planes use as well: after a polygonal plane 1 and a
  // circular plane 2, the next plane of either kind is 3.
  py::int_ number = model::next_number(self, Store::planes);
  return model::keep(self, Store::planes,
                     model::object_class("Plane")(
                         number, model::name_or_default(name, "S", number), thickness, material,
                         py::arg("plane_type") = plane_type, py::arg("corner_nodes") = corner_nodes,
                         py::arg("layer") = layer, py::arg("internal_nodes") = internal,
                         py::arg("swap_orientation") = swap_orientation, py::arg("lcs_rotation") = lcs_rotation,
                         py::arg("fem_model") = fem_model, py::arg("orthotropy") = orthotropy));
}

// a + b, as Python adds them.
py::object plus(py::handle a, py::handle b) { return kit::steal(PyNumber_Add(a.ptr(), b.ptr())); }

// The rim of a circle of `diameter` about `axis` lies this far from its
// centre: across the axis and the global X axis, or along Y for an axis along X.
py::object radius_vector(py::handle axis, py::handle diameter) {
  py::object vector = model::object_class("Vector");
  // For the axis (0, 0, 1) the cross product with (1, 0, 0) is (0, 1, 0), which lies in the plane
  // of the circle.
  py::object across = axis.attr("cross")(vector(1, 0, 0));
  // An axis along X gives a zero cross product, which has no direction to normalize; Y is at right
  // angles to such an axis and takes its place.
  if (across.equal(vector(0, 0, 0))) across = vector(0, 1, 0);
  // True division, so an integer diameter of 5 gives 2.5 and not 2.
  py::object half = kit::steal(PyNumber_TrueDivide(diameter.ptr(), py::int_(2).ptr()));
  // Normalizing first removes the length of the axis: (0, 0, 3) crosses to (0, 3, 0), becomes (0,
  // 1, 0), and with diameter 4 gives (0, 2, 0), as (0, 0, 1) does.
  return across.attr("normalize")() * half;
}

// The order is deliberate in effect: checks and geometry first, then the rim node as the first
// change to the model, then the plane.
py::object create_circular_plane(const kit::Args& args) {
  auto [self, center, diameter, thickness, material, axis, name, plane_type, layer, internal_nodes,
        swap_orientation, lcs_rotation, fem_model, orthotropy] = args.take<14>();
  py::object given_internal = node_list(internal_nodes);
  // Has to come before the centre's coordinates and name are read below.
  model::require(self, Store::nodes, center, "Center node not defined in current model");
  py::object internal = require_plane_settings(self, given_internal, layer, orthotropy);
  py::object vector = model::object_class("Vector");
  // A tuple is unpacked into a Vector; an object of another type is used as it is and must itself
  // offer cross, x, y and z.
  py::object a = axis.is_none() ? vector(0, 0, 1)
                 : PyTuple_Check(axis.ptr()) ? vector(*py::reinterpret_borrow<py::tuple>(axis))
                                             : py::reinterpret_borrow<py::object>(axis);
  py::object r = radius_vector(a, diameter);
  py::object cx = center.attr("x"), cy = center.attr("y"), cz = center.attr("z");
  // The plane receives a point on its axis, not a direction: centre (1, 2, 3) with axis (0, 0, 1)
  // gives (1, 2, 4).
  py::tuple axis_point = py::make_tuple(plus(cx, a.attr("x")), plus(cy, a.attr("y")), plus(cz, a.attr("z")));
  py::object vertex_name = plus(center.attr("name"), py::str("_vertex"));
  // Counted before create_node, because take_back uses the earlier size to tell a new node from
  // one that the model already held.
  Py_ssize_t nodes_before = model::size_of(self, Store::nodes);
  // With centre (1, 2, 3), diameter 4 and the default axis, the rim node lies at (1, 4, 3).
  py::object vertex = self.attr("create_node")(vertex_name, plus(cx, r.attr("x")), plus(cy, r.attr("y")),
                                               plus(cz, r.attr("z")));
  py::int_ number = model::next_number(self, Store::planes);
  py::object plane;
  try {
    plane = model::object_class("Plane")(
        number, model::name_or_default(name, "S", number), thickness, material, py::arg("plane_type") = plane_type,
        py::arg("layer") = layer, py::arg("center_node") = center, py::arg("vertex_node") = vertex,
        py::arg("axis") = axis_point, py::arg("internal_nodes") = internal,
        py::arg("swap_orientation") = swap_orientation, py::arg("lcs_rotation") = lcs_rotation,
        py::arg("fem_model") = fem_model, py::arg("orthotropy") = orthotropy);
  } catch (py::error_already_set&) {
    // A refused plane leaves the model as it was: the vertex node goes again,
    // unless create_node handed back a node that the model held before.
    model::take_back(self, Store::nodes, vertex, nodes_before);
    // Rethrows the caught Python error, so the caller sees why the plane was refused.
    throw;
  }
  return model::keep(self, Store::planes, plane);
}

}  // namespace

void define_model_planes(kit::ClassBuilder& model) {
  // The temporary string lives until this call ends, so the pointer from c_str() is valid during
  // the call and no longer. The parameter order has to match the twelve values that create_plane
  // unpacks.
  model.method("create_plane",
               "(self, corner_nodes: List[Node], thickness: float, *, material: Material, name: str = None, "
               "plane_type: Plane.Type = None, layer: Layer = None, internal_nodes: List[Node] = None, "
               "swap_orientation: bool = None, lcs_rotation: float = None, fem_model: Plane.FEMModel = None, "
               "orthotropy: Orthotropy = None) -> Plane",
               create_plane,
               (std::string("A 2D member bounded by nodes of this model, in order around it; named \"S\" and its "
                            "number when it has no name.\n\n:param thickness: [m]\n") +
                kPlaneSettingsDoc)
                   .c_str());
  // Fourteen values with self, in the order that create_circular_plane unpacks them; axis and name
  // come after material, so the shared settings sit two places later than in create_plane.
  model.method("create_circular_plane",
               "(self, center_node: Node, diameter: float, thickness: float, *, material: Material, "
               "axis: Union[Vector, Tuple[float, float, float]] = None, name: str = None, "
               "plane_type: Plane.Type = None, layer: Layer = None, internal_nodes: List[Node] = None, "
               "swap_orientation: bool = None, lcs_rotation: float = None, fem_model: Plane.FEMModel = None, "
               "orthotropy: Orthotropy = None) -> Plane",
               create_circular_plane,
               (std::string("A circular 2D member about a node of this model; named \"S\" and its number when it "
                            "has no name. A node on its rim, named after the centre node with \"_vertex\", is "
                            "added to the model with it.\n\n"
                            ":param diameter: [m]\n:param thickness: [m]\n"
                            ":param axis: direction of the plane's axis (default (0, 0, 1))\n") +
                kPlaneSettingsDoc)
                   .c_str());
  model::define_factories(model, kPlaneFactories);
}

}  // namespace hadrel::external::scia::scia
