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

// Beam members by the end nodes of their lines, in the order they were added.
class MemberEnds {
 public:
  // Adds `member` after those added: its line's start node, then its end node.
  void add(py::handle member) {
    py::object line = kLine.of(member);
    py::object start = kNode1.of(line), end = kNode2.of(line);
    const Py_ssize_t position = PyList_GET_SIZE(members_.ptr());
    members_.append(member);
    for (const py::object& node : {start, end}) {
      // Identity, not equality: a line that starts and ends at the node counts twice.
      End& found = ends_[node.ptr()];
      if (found.count++ == 0) found.member = position;
      nodes_.append(node);
    }
  }

  // The one member that ends at `node`.
  py::object member_ending_at(py::handle node) const {
    auto found = ends_.find(node.ptr());
    if (found == ends_.end()) model_error("node is not part of a member (line)");
    if (found->second.count > 1)
      model_error("cannot create a nodal support on a node that is part of 2 or more members");
    return py::reinterpret_borrow<py::object>(PyList_GET_ITEM(members_.ptr(), found->second.member));
  }

  Py_ssize_t size() const { return PyList_GET_SIZE(members_.ptr()); }

 private:
  struct End {
    std::size_t count = 0;
    Py_ssize_t member = 0;  // position of the first member that ends there
  };
  py::list members_;
  py::list nodes_;  // held, so that no other object comes to stand at a node's address
  std::unordered_map<PyObject*, End> ends_;
};

// Members replaced in place by a line's new definition, in every model.
std::uint64_t member_redefinitions = 0;

// The members of a node-support interface's line interface, indexed across
// calls: `_members` only grows (a new key goes last) or has a member replaced
// by a line's new definition, which is counted; after a replacement, or when
// the mapping was replaced or shrank, it is indexed anew.
struct IndexedMembers {
  py::object mapping;  // the `_members` mapping indexed
  std::uint64_t redefinitions = 0;
  MemberEnds ends;
};

kit::SideTable<IndexedMembers> indexed_members;

// The member of the node-support interface's lines that ends at `node`.
py::object find_node_member(py::handle self, py::handle node) {
  py::object members = self.attr("_lines").attr("_members");
  IndexedMembers* index = PyDict_CheckExact(members.ptr()) ? indexed_members.of(self) : nullptr;
  if (!index) {
    MemberEnds all;
    for (py::handle member : members.attr("values")()) all.add(member);
    return all.member_ending_at(node);
  }
  const Py_ssize_t size = PyDict_GET_SIZE(members.ptr());
  if (!index->mapping.is(members) || size < index->ends.size() || index->redefinitions != member_redefinitions)
    *index = IndexedMembers{members, member_redefinitions};
  if (size > index->ends.size()) {
    // The new members are the last ones of the mapping, read from its end.
    std::vector<py::object> added;
    py::object from_end = py::module_::import("builtins").attr("reversed")(members.attr("values")());
    for (py::handle member : from_end) {
      if (static_cast<Py_ssize_t>(added.size()) == size - index->ends.size()) break;
      added.push_back(py::reinterpret_borrow<py::object>(member));
    }
    for (auto member = added.rbegin(); member != added.rend(); ++member) index->ends.add(*member);
  }
  return index->ends.member_ending_at(node);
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
