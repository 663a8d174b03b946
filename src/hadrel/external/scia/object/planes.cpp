// 2D members: planes bounded by corner nodes or circular, openings in them
// and internal edges between their nodes.
#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// (self, object_id, name, thickness, material, plane_type, layer, corner_nodes, internal_nodes,
//  swap_orientation, lcs_rotation, fem_model, orthotropy, ...)
void check_plane(const kit::Args& args) {
  // The positions count the keyword-only parameters too, so a parameter inserted before orthotropy
  // in kPlaneInit shifts the indices used here.
  py::handle fem_model = args[11];
  // A missing fem_model equals no member and passes. An orthotropy given with another model is not
  // refused.
  if (args[12].is_none() && is_member(args[0], fem_model, "FEMModel", "ORTHOTROPIC"))
    kit::raise(PyExc_ValueError, "orthotropy must be defined when fem_model = " + kit::str(fem_model));
}

// Kept apart from a Record because the plane's constructor has a further step once the values are
// stored; define_plane joins the two. Thickness, material and plane_type stay assignable, and the
// remaining settings are private.
const kit::Init kPlaneInit = {
    "(self, object_id: int, name: str, thickness: float, material: Material, *, plane_type: Plane.Type = None, "
    "layer: Layer = None, corner_nodes: List[Node] = None, internal_nodes: List[Node] = None, "
    "swap_orientation: bool = None, lcs_rotation: float = None, fem_model: Plane.FEMModel = None, "
    "orthotropy: Orthotropy = None, center_node: Node = None, vertex_node: Node = None, "
    "axis: Tuple[float, float, float] = None)",
    {HADREL_SCIA_ID_AND_NAME,
     {"thickness", kit::Keep::Public},
     {"material", kit::Keep::Public},
     {"plane_type", kit::Keep::Public}},
    kit::Keep::Private,
    check_plane,
    HADREL_SCIA_CREATED_BY("create_plane"),
};

// A caller's empty node list is not shared: the plane keeps a new one, so
// nodes added to the caller's list later do not reach it. A list with nodes is
// kept as it is.
void own_empty_node_lists(py::handle plane) {
  // Runs on the stored attributes, so it has to follow the storing constructor. None is falsy as
  // well, so a circular plane created without node lists also ends up with two empty ones. Code
  // that takes the length of corner_nodes or loops over internal_nodes relies on this:
  // check_plane_edge then counts 0 edges and accepts no edge number.
  static const kit::InternedName corner_nodes("_corner_nodes"), internal_nodes("_internal_nodes");
  for (const kit::InternedName* nodes : {&corner_nodes, &internal_nodes})
    if (!kit::truthy(nodes->of(plane))) py::setattr(plane, nodes->name(), py::list());
}

// The two node lists have no condition and are written even when empty. The settings marked
// NotNone are left out when None, but a swap_orientation of False or a rotation of 0.0 counts as
// given. Layer, orthotropy and the single nodes are written as ids, the lists as lists of ids.
const std::vector<kit::Key> kPlaneKeys = {
    {"material", "material"},
    {"thickness", "thickness"},
    {"corner_nodes", kit::As::Ids},
    {"internal_nodes", kit::As::Ids},
    {"layer", kit::As::Id, kit::When::NotNone},
    {"plane_type", "plane_type", kit::As::Value, kit::When::NotNone},
    {"swap_orientation", kit::When::NotNone},
    {"lcs_rotation", kit::When::NotNone},
    {"fem_model", kit::As::Value, kit::When::NotNone},
    {"orthotropy", kit::As::Id, kit::When::NotNone},
    {"center_node", kit::As::Id, kit::When::NotNone},
    {"vertex_node", kit::As::Id, kit::When::NotNone},
    {"axis", kit::As::NewList, kit::When::NotNone},
};

// (self, object_id, name, plane, node_1, node_2): both nodes must be the plane's very nodes.
void check_internal_edge(const kit::Args& args) {
  py::handle plane = args[3];
  // py::list does not copy something that is already a list, so the appends below go into the very
  // list that corner_nodes returned. That is harmless because the property hands out a new list;
  // returning the stored one would add the internal nodes to the plane's corners.
  py::list nodes(plane.attr("corner_nodes"));
  for (py::handle node : plane.attr("internal_nodes")) nodes.append(node);
  // Contains works like Python's "in", so a separate node with the same coordinates is not
  // accepted in place of the plane's own. Node 1 is tested first and is the one named when both
  // are foreign.
  if (!nodes.contains(args[4]))
    kit::raise(PyExc_ValueError, "Node 1 is not found as a corner or internal node of the plane");
  if (!nodes.contains(args[5]))
    kit::raise(PyExc_ValueError, "Node 2 is not found as a corner or internal node of the plane");
}

// The slab's own corner nodes are written as ids beside the id of the plane it lies in. Reading
// corner_nodes gives a new list, so changing that list does not reshape the opening.
const kit::Record kOpenSlab = {
    "OpenSlab",
    "SciaObject",
    {"(self, object_id: int, name: str, plane: Plane, corner_nodes: List[Node])", {HADREL_SCIA_ID_AND_NAME},
     kit::Keep::Private, nullptr, HADREL_SCIA_CREATED_BY("create_open_slab")},
    {{"plane", nullptr, "(self) -> Plane"},
     {"corner_nodes", nullptr, "(self) -> List[Node]", nullptr, kit::As::NewList}},
    {"_serialize_properties", "(self) -> dict", {{"plane", kit::As::Id}, {"corner_nodes", kit::As::Ids}}},
};

// The plane property also serves the edge helpers in plane_edges.cpp: where an edge is not a
// (plane, number) tuple, edge_plane reads its plane and written_edge writes its object_id.
const kit::Record kInternalEdge = {
    "InternalEdge",
    "SciaObject",
    {"(self, object_id: int, name: str, plane: Plane, node_1: Node, node_2: Node)", {HADREL_SCIA_ID_AND_NAME},
     kit::Keep::Private, check_internal_edge, HADREL_SCIA_CREATED_BY("create_internal_edge")},
    {{"plane", nullptr, "(self) -> Plane"},
     {"node_1", nullptr, "(self) -> Node"},
     {"node_2", nullptr, "(self) -> Node"}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"plane", kit::As::Id}, {"node_1", kit::As::Id}, {"node_2", kit::As::Id}}},
};

}  // namespace

// Built by hand, since __init__ has to do more than store its arguments. swap_orientation and
// lcs_rotation read False and 0.0 when not given, so callers of these properties need not handle
// None.
void define_plane(const kit::Module& module) {
  nest(scia_class(module, "Plane"), "Plane", {{"FEMModel", codes::kFEMModel}, {"Type", codes::kPlaneType}})
      .method("__init__", kPlaneInit.signature,
              [stored = kit::constructor(kModule, "SciaObject", kPlaneInit)](const kit::Args& args) {
                stored(args);
                // Must follow stored, which creates the attributes that this call reads and
                // replaces.
                own_empty_node_lists(args[0]);
                return py::object();
              },
              kPlaneInit.doc)
      .read_only({"corner_nodes", nullptr, "(self) -> List[Node]", nullptr, kit::As::NewList})
      .read_only({"internal_nodes", nullptr, "(self) -> List[Node]", nullptr, kit::As::NewList})
      .property("swap_orientation", kit::stored_or("_swap_orientation", py::bool_(false)), nullptr, nullptr,
                "(self) -> bool")
      .property("lcs_rotation", kit::stored_or("_lcs_rotation", py::float_(0.0)), nullptr, nullptr, "(self) -> float")
      .writer("_serialize_properties", "(self) -> dict", kit::Keys(kPlaneKeys))
      .build();
}

void define_openings_and_edges(const kit::Module& module) {
  kit::record(module, kOpenSlab).build();
  kit::record(module, kInternalEdge).build();
}

}  // namespace hadrel::external::scia::object
