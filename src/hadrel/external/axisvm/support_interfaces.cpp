// The support interfaces: nodal supports at the one beam member that a node
// ends, and elastic foundations along beams, both in the member's local axes.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "hadrel/external/axisvm/axisvm.hpp"
#include "kit/dict_version.hpp"
#include "kit/first_equal.hpp"
#include "kit/side_table.hpp"

namespace hadrel::external::axisvm {
namespace {

constexpr const char* kDirections[] = {"x", "y", "z", "xx", "yy", "zz"};

const kit::InternedName kLine("_line"), kNode1("_node1"), kNode2("_node2"), kLines("_lines"), kMembers("_members");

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

// The members of a line interface by the end nodes of their lines, kept beside
// the line interface and known by the stamp of the `_members` dict it read
// (kit::dict_version): any change made behind its back (a member replaced or
// taken out, the dict replaced, even by one at the same address) has it read
// the members anew, and define_as_beam keeps it current as it adds a member.
// Nothing is held (a member's line may lead back to the model, which would then
// never be freed): nodes are known by address, the first two member ends at a
// node by a weak reference to their member.
//
// A handle never changes once made: a member keeps its line, and a line its
// ends. So while the dict is unchanged it holds the members, their lines and
// the lines' nodes, no other node can stand at an address that the index knows,
// and the index counts at every node what a walk would count. A node that it
// knows as no member's end is refused at once; a member end that it names is
// still confirmed against its line before it is answered.
struct IndexedMembers {
  struct MemberEnd {
    py::object member;  // a weak reference
    bool at_start = true;
  };
  struct End {
    std::size_t count = 0;
    MemberEnd first, second;
  };
  // The new member's ends and a weak reference to it, read before the dict
  // changes: reading them may run an app's code.
  struct Added {
    py::object start, end, reference;
  };
  std::optional<std::uint64_t> version;  // of the dict, while the index is current
  bool builtin_keys = true;              // every key is one that compares without app code
  std::unordered_map<const PyObject*, End> ends;

  bool current(py::handle members) const { return kit::dict_unchanged(version, members); }

  void add(const Added& member) {
    for (bool at_start : {true, false}) {
      End& found = ends[(at_start ? member.start : member.end).ptr()];
      if (found.count < 2) (found.count == 0 ? found.first : found.second) = MemberEnd{member.reference, at_start};
      ++found.count;
    }
  }
};

kit::SideTable<IndexedMembers> indexed_members;

// The ends of `member`'s line and a weak reference to it; nothing for a
// member that takes no weak reference.
std::optional<IndexedMembers::Added> read_member(py::handle member) {
  py::object line = kLine.of(member);
  IndexedMembers::Added read{kNode1.of(line), kNode2.of(line), kit::weak_reference(member)};
  if (read.reference.is_none()) return std::nullopt;
  return read;
}

// An index of the dict `members` made now; nothing where a member takes no
// weak reference, or where app code that ran while reading changed the dict.
std::optional<IndexedMembers> read_members(py::handle members) {
  const std::optional<std::uint64_t> version = kit::dict_version(members);
  IndexedMembers index;
  // A copy of the entries: reading a member's line may run an app's code.
  py::list entries = kit::steal(PyDict_Items(members.ptr()));
  for (py::handle entry : entries) {
    index.builtin_keys = index.builtin_keys && kit::builtin_key(PyTuple_GET_ITEM(entry.ptr(), 0));
    std::optional<IndexedMembers::Added> member = read_member(PyTuple_GET_ITEM(entry.ptr(), 1));
    if (!member) return std::nullopt;
    index.add(*member);
  }
  if (!kit::dict_unchanged(version, members)) return std::nullopt;
  index.version = version;
  return index;
}

// The member of `end` while its line still has that end at `node`; null where
// the member died or its line was moved.
py::object still_ending(const IndexedMembers::MemberEnd& end, py::handle node) {
  py::object member = kit::referent(end.member);
  if (!member) return member;
  py::object line = kLine.of(member);
  return (end.at_start ? kNode1 : kNode2).of(line).is(node) ? member : py::object();
}

// The member of the node-support interface's lines that ends at `node`. While
// the index is current, a node that it knows as no member's end is refused from
// it, and a node that it knows as the end of one member, or of two or more, is
// answered from it once the line ends that it names are confirmed: two
// confirmed ends are two that the walk also counts, so the walk would refuse
// the node too.
py::object find_node_member(py::handle self, py::handle node) {
  py::object lines = kLines.of(self);
  py::object members = kMembers.of(lines);
  if (PyDict_CheckExact(members.ptr())) {
    IndexedMembers* index = indexed_members.of(lines);
    if (index && !index->current(members)) {
      std::optional<IndexedMembers> read = read_members(members);
      if (read) *index = std::move(*read);
    }
    if (index && index->current(members)) {
      auto found = index->ends.find(node.ptr());
      if (found == index->ends.end()) return one_member(0, py::handle());
      // Copied: confirming runs an app's code, which may change the index.
      const IndexedMembers::End end = found->second;
      py::object first = still_ending(end.first, node);
      bool confirmed = first && (end.count == 1 || still_ending(end.second, node));
      // The index answers for the dict that it read only: reading the lines may have changed it.
      if (confirmed && index->current(members)) return one_member(end.count, first);
    }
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

void keep_member(py::handle lines, py::handle members, py::handle key, py::handle member) {
  IndexedMembers* index =
      PyDict_CheckExact(members.ptr()) && kit::builtin_key(key) ? indexed_members.of(lines) : nullptr;
  // Where every key is a builtin one, looking `key` up and inserting it run no
  // app code: a new key is then the dict's one change, which a current index
  // follows. Reading the member may run app code, so currency is asked again.
  auto followed = [&] { return index && index->builtin_keys && index->current(members); };
  // The index takes the member only where its line has ends that read without
  // an error: define_as_beam asks nothing of a line but its id, so a line that
  // has no ends to read leaves the index no longer current instead.
  std::optional<IndexedMembers::Added> added;
  if (followed()) {
    try {
      added = read_member(member);
    } catch (py::error_already_set& error) {
      if (!error.matches(PyExc_Exception)) throw;
    }
  }
  bool follow = false;
  if (added && followed()) {
    const int contained = PyDict_Contains(members.ptr(), key.ptr());
    if (contained < 0) throw py::error_already_set();
    follow = contained == 0;
  }
  if (PyObject_SetItem(members.ptr(), key.ptr(), member.ptr()) != 0) throw py::error_already_set();
  if (follow) {
    index->add(*added);
    index->version = kit::dict_version(members);
  }
}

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

}  // namespace hadrel::external::axisvm
