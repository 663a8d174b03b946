// The support interfaces: nodal supports at the one beam member that a node
// ends, and elastic foundations along beams, both in the member's local axes.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "hadrel/external/axisvm/axisvm.hpp"
#include "kit/side_table.hpp"

namespace hadrel::axisvm {
namespace {

constexpr const char* kDirections[] = {"x", "y", "z", "xx", "yy", "zz"};

const kit::InternedName kLine("_line"), kNode1("_node1"), kNode2("_node2");

// The one member that ends at a node, of `count` that end there, the first of which is `first`.
py::object one_member(std::size_t count, py::handle first) {
  if (count == 0) model_error("node is not part of a member (line)");
  if (count > 1) model_error("cannot create a nodal support on a node that is part of 2 or more members");
  return py::reinterpret_borrow<py::object>(first);
}

// The member of the mapping `members` that ends at `node`, found by a walk over them all.
py::object walk_to_member(py::handle members, py::handle node) {
  std::size_t count = 0;
  py::object first;
  for (py::handle member : members.attr("values")()) {
    py::object line = kLine.of(member);
    py::object start = kNode1.of(line), end = kNode2.of(line);
    // Identity, not equality: a line that starts and ends at the node counts twice.
    for (const py::object& end_node : {start, end})
      if (end_node.is(node) && count++ == 0) first = py::reinterpret_borrow<py::object>(member);
  }
  return one_member(count, first);
}

// Members replaced in place by a line's new definition, in every model.
std::uint64_t member_redefinitions = 0;

// The members of a node-support interface's line interface by the end nodes of
// their lines, indexed across calls: `_members` only grows (a new key goes
// last) or has a member replaced by a line's new definition, which is counted;
// after a replacement, or when the mapping was replaced or shrank, it is
// indexed anew. Nothing is held (a member's line may lead back to the model,
// which would then never be freed): nodes are known by address, and a node's
// first member by a weak reference. While that member lives, so do its line and
// the line's nodes, and no other node can stand at the address; once it died,
// the mapping no longer holds it, and the index is made anew.
struct IndexedMembers {
  struct End {
    std::size_t count = 0;
    py::object first;  // a weak reference to the first member that ends there
  };
  const PyObject* mapping = nullptr;  // the `_members` mapping indexed, known by its address
  std::uint64_t redefinitions = 0;
  Py_ssize_t size = 0;
  std::unordered_map<const PyObject*, End> ends;
};

kit::SideTable<IndexedMembers> indexed_members;

// Brings `index` up to date with the mapping `members`, made anew when `anew`;
// false, with an empty index, where a member takes no weak reference.
bool bring_up_to_date(IndexedMembers& index, py::handle members, bool anew) {
  const Py_ssize_t size = PyDict_GET_SIZE(members.ptr());
  if (anew || index.mapping != members.ptr() || size < index.size || index.redefinitions != member_redefinitions)
    index = IndexedMembers{members.ptr(), member_redefinitions};
  if (size == index.size) return true;
  // The new members are the last ones of the mapping, read from its end.
  std::vector<py::object> added;
  py::object from_end = py::module_::import("builtins").attr("reversed")(members.attr("values")());
  for (py::handle member : from_end) {
    if (static_cast<Py_ssize_t>(added.size()) == size - index.size) break;
    added.push_back(py::reinterpret_borrow<py::object>(member));
  }
  for (auto member = added.rbegin(); member != added.rend(); ++member) {
    py::object line = kLine.of(*member);
    py::object start = kNode1.of(line), end = kNode2.of(line);
    py::object reference = kit::weak_reference(*member);
    if (reference.is_none()) {
      index = IndexedMembers{};
      return false;
    }
    for (const py::object& node : {start, end}) {
      IndexedMembers::End& found = index.ends[node.ptr()];
      if (found.count++ == 0) found.first = reference;
    }
    ++index.size;
  }
  return true;
}

// The member of the node-support interface's lines that ends at `node`.
py::object find_node_member(py::handle self, py::handle node) {
  py::object members = self.attr("_lines").attr("_members");
  IndexedMembers* index = PyDict_CheckExact(members.ptr()) ? indexed_members.of(self) : nullptr;
  for (bool anew : {false, true}) {
    if (!index || !bring_up_to_date(*index, members, anew)) break;
    auto found = index->ends.find(node.ptr());
    if (found == index->ends.end()) return one_member(0, py::handle());
    // A first member that died was taken out of the mapping behind the index's back.
    py::handle first = kit::referent(found->second.first);
    if (first) return one_member(found->second.count, first);
  }
  return walk_to_member(members, node);
}

// {"x": values[0], "y": values[1], ...} over the first `count` directions.
py::dict by_direction(const py::handle* values, std::size_t count, bool codes) {
  py::dict written;
  for (std::size_t i = 0; i < count; ++i) written[kDirections[i]] = codes ? code(values[i]) : held(values[i]);
  return written;
}

py::object create_nodal_support(const kit::Args& args) {
  py::handle self = args[0], node = args[1];
  // stiffness_x ... stiffness_zz, resistance_x ... resistance_zz, non_linearity_x ... non_linearity_zz
  std::vector<py::handle> given;
  for (std::size_t i = 2; i < 20; ++i) given.push_back(args[i]);
  py::object member = self.attr("_find_node_member")(node);
  py::dict written = kit::dict({{"Stiffnesses", by_direction(&given[0], 6, false)},
                                {"NonLinearity", by_direction(&given[12], 6, true)},
                                {"Resistances", by_direction(&given[6], 6, false)},
                                {"NodeId", node.attr("id")},
                                {"BeamId", member.attr("id")}});
  record_function(self, "AddNodalBeamRelative", written);
  return keep(self, name("NodeSupport")(next_number(self)));
}

py::object create_line_support(const kit::Args& args) {
  py::handle self = args[0], member = args[1];
  const py::handle stiffnesses[] = {args[2], args[3], args[4]};
  const py::handle non_linearities[] = {args[5], args[6], args[7]};
  const py::handle resistances[] = {args[8], args[9], args[10]};
  if (member.attr("_type").not_equal(name("Member").attr("_Type").attr("BEAM")))
    model_error("member must be of type 'beam'");
  py::dict written = kit::dict({{"BeamId", member.attr("id")},
                                {"StiffnessesXYZ", by_direction(stiffnesses, 3, false)},
                                {"NonLinearityXYZ", by_direction(non_linearities, 3, true)},
                                {"ResistancesXYZ", by_direction(resistances, 3, false)}});
  record_function(self, "AddBeamElasticFoundation", written);
  return keep(self, name("LineSupport")(next_number(self)));
}

}  // namespace

void member_redefined() { ++member_redefinitions; }

void define_support_interfaces(const kit::Module& module) {
  object_interface(module, "NodeSupportInterface", "NodeSupport", "node_supports")
      .method("__init__", "(self, lines: LineInterface)",
              [](const kit::Args& args) {
                auto [self, lines] = args.take<2>();
                name("_Interface").attr("__init__")(self);
                self.attr("_lines") = lines;
                return py::object();
              })
      .method("create_relative_to_member",
              "(self, node: Node, *, stiffness_x: float = 0.0, stiffness_y: float = 0.0, stiffness_z: float = 0.0, "
              "stiffness_xx: float = 0.0, stiffness_yy: float = 0.0, stiffness_zz: float = 0.0, "
              "resistance_x: float = 0.0, resistance_y: float = 0.0, resistance_z: float = 0.0, "
              "resistance_xx: float = 0.0, resistance_yy: float = 0.0, resistance_zz: float = 0.0, "
              "non_linearity_x: LineSupport.NonLinearity = LineSupport.NonLinearity.LINEAR, "
              "non_linearity_y: LineSupport.NonLinearity = LineSupport.NonLinearity.LINEAR, "
              "non_linearity_z: LineSupport.NonLinearity = LineSupport.NonLinearity.LINEAR, "
              "non_linearity_xx: LineSupport.NonLinearity = LineSupport.NonLinearity.LINEAR, "
              "non_linearity_yy: LineSupport.NonLinearity = LineSupport.NonLinearity.LINEAR, "
              "non_linearity_zz: LineSupport.NonLinearity = LineSupport.NonLinearity.LINEAR) -> NodeSupport",
              create_nodal_support,
              "Creates a nodal support relative to the one member that the node ends, in the member's local "
              "axes.\n\n"
              ":param node: an end node of exactly one member\n"
              ":param stiffness_x: translational stiffness [kN/m] along the local x axis (likewise y, z)\n"
              ":param stiffness_xx: rotational stiffness [kNm/rad] about the local x axis (likewise yy, zz)\n"
              ":param resistance_x: translational resistance along the local x axis (likewise y, z)\n"
              ":param resistance_xx: rotational resistance about the local x axis (likewise yy, zz)\n"
              ":param non_linearity_x: non-linear behaviour along the local x axis (likewise the others)\n")
      .method("_find_node_member", "(self, node: Node) -> Member",
              [](const kit::Args& args) { return find_node_member(args[0], args[1]); })
      .build();

  object_interface(module, "LineSupportInterface", "LineSupport", "line_supports")
      .method("create_on_member",
              "(self, member: Member, k_x: float, k_y: float, k_z: float, *, "
              "non_linearity_x: LineSupport.NonLinearity = LineSupport.NonLinearity.LINEAR, "
              "non_linearity_y: LineSupport.NonLinearity = LineSupport.NonLinearity.LINEAR, "
              "non_linearity_z: LineSupport.NonLinearity = LineSupport.NonLinearity.LINEAR, "
              "resistance_fx: float = 0.0, resistance_fy: float = 0.0, resistance_fz: float = 0.0) -> LineSupport",
              create_line_support,
              "Creates an elastic foundation along a beam member, in the member's local axes.\n\n"
              ":param member: a member of type beam\n"
              ":param k_x: stiffness [kN/m/m] in the local x direction (likewise k_y, k_z)\n"
              ":param non_linearity_x: non-linear behaviour in the local x direction (likewise y, z)\n"
              ":param resistance_fx: resistance [kN/m] in the local x direction (likewise fy, fz)\n")
      .build();
}

}  // namespace hadrel::axisvm
