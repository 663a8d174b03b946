// The result requests: the worker computes and returns only what is asked for.
// A request records all its instructions or, when reading an argument fails,
// none of them.
#include <utility>
#include <vector>

#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {
namespace {

// Turns calls for results into instructions for the worker, each a function name with a dict of
// arguments, and computes nothing itself. object_request and section_request build the bodies of
// the request methods: a body first collects its pairs in a local vector, then hands them to
// record_all, which passes them on to an instruction list. Support and line forces share one list,
// displacements have their own, and section requests go to the list that the section interface
// owns. _serialize gathers the three lists into one dict.
const kit::InternedName kId("id");

// A request per node, support or member: where the objects come from when none
// are named, the key of their number, the two function names and the list.
struct ObjectRequest {
  // This and `instructions` name attributes that __init__ sets on the result interface; a name
  // changed in one place only makes the request fail with an attribute error.
  const char* all;  // the interface that holds every object of the kind
  bool members;     // its members (the beams defined on lines) rather than its handles
  const char* key;
  const char* by_load_case;
  const char* by_load_combination;
  const char* instructions;
};

constexpr ObjectRequest kDisplacements = {"_nodes", false, "NodeId", "NodalDisplacementByLoadCaseId",
                                          "NodalDisplacementByLoadCombinationId", "_displacement_instructions"};
constexpr ObjectRequest kSupportForces = {"_node_supports", false, "NodalSupportId", "NodalSupportForceByLoadCaseId",
                                          "NodalSupportForceByLoadCombinationId", "_force_instructions"};
// With `members` true the walk yields members and not line handles, so the number sent as LineId
// is the id read from the member.
constexpr ObjectRequest kLineForces = {"_lines", true, "LineId", "LineForcesByLoadCaseId",
                                       "LineForcesByLoadCombinationId", "_force_instructions"};

using Instructions = std::vector<std::pair<const char*, py::dict>>;

// Keeps the order of `made`. The pairs are complete before the first add_function call, so no id
// is read while the list grows.
void record_all(py::handle instructions, const Instructions& made) {
  py::object add_function = instructions.attr("add_function");
  for (const auto& [function, arguments] : made) add_function(function, arguments);
}

kit::Body object_request(const ObjectRequest& request) {
  // The request is captured by reference, which holds because the three constants above have
  // static storage; a temporary ObjectRequest passed here would dangle by the time the method is
  // called.
  return [&request](const kit::Args& args) {
    auto [self, objects, by_load_case] = args.take<3>();
    // Only None stands for every object. An empty iterable stays empty and records no instruction.
    py::object chosen = py::reinterpret_borrow<py::object>(objects);
    if (chosen.is_none()) {
      // The list is a copy made at the call, so an object created afterwards is not part of this
      // request.
      py::object all = self.attr(request.all);
      // Members in the order in which their lines were first defined as beams.
      chosen = request.members ? py::list(all.attr("_members").attr("values")()) : py::list(all);
    }
    // One choice for the whole call: line_forces(by_load_case=False) uses
    // LineForcesByLoadCombinationId for each of its members.
    const char* function = kit::truthy(by_load_case) ? request.by_load_case : request.by_load_combination;
    Instructions made;
    // One instruction per object, with its id as the only argument: nodes with ids 3 and 7 give
    // {"NodeId": 3} and {"NodeId": 7} under the same function name. A one-pass iterable is enough,
    // as `chosen` is walked once.
    for (py::handle object : chosen) made.emplace_back(function, kit::dict({{request.key, kId.of(object)}}));
    record_all(self.attr(request.instructions), made);
    return py::object();
  };
}

// A request per section and load combination, recorded into the section
// interface's list: combination by combination, every section for each.
kit::Body section_request(const char* function) {
  return [function](const kit::Args& args) {
    auto [self, sections, cases, chain_index] = args.take<4>();
    py::object section_interface = self.attr("_sections");
    // Walked once per combination, so a one-pass iterable is read into a list first.
    py::list chosen = kit::steal(PySequence_List(sections.is_none() ? section_interface.ptr() : sections.ptr()));
    // Both numbers are immutable, so the argument dicts can share them.
    py::int_ one(1), zero(0);
    Instructions made;
    // Two combinations with ids 1 and 2 and sections 4, 5 and 6 give six instructions, as
    // (combination, section): (1,4), (1,5), (1,6), (2,4), (2,5), (2,6). No combinations or no
    // sections give none.
    for (py::handle combination : cases) {
      // Read once per combination and shared by the dicts of all its sections.
      py::object combination_id = kId.of(combination);
      for (py::handle section : chosen)
        made.emplace_back(function, kit::dict({{"Index", kId.of(section)},
                                               {"ChainIndex", held(chain_index)},
                                               {"LoadCombinationId", combination_id},
                                               {"LoadLevelOrModeShapeOrTimeStep", one},
                                               {"AnalysisType", zero}}));
    }
    // Uses the section interface's own list because a section must be defined before its results
    // are asked for: create records the definition before it returns the Section, so a request
    // naming that section comes later.
    record_all(section_interface.attr("_instructions"), made);
    return py::object();
  };
}

}  // namespace

void define_result_interface(const kit::Module& module) {
  kit::ClassBuilder(module, "ResultInterface")
      .doc("Do not use this __init__ directly, but use :attr:`Model.results`")
      .method("__init__",
              "(self, nodes: NodeInterface, node_supports: NodeSupportInterface, lines: LineInterface, "
              "sections: SectionInterface)",
              [](const kit::Args& args) {
                auto [self, nodes, node_supports, lines, sections] = args.take<5>();
                self.attr("_nodes") = nodes;
                self.attr("_node_supports") = node_supports;
                self.attr("_lines") = lines;
                self.attr("_sections") = sections;
                // One list for support and line forces, so their instructions stay in the order of
                // the calls.
                self.attr("_force_instructions") = name("_InstructionList")();
                self.attr("_displacement_instructions") = name("_InstructionList")();
                return py::object();
              })
      .method("nodal_displacements", "(self, nodes: Iterable[Node] = None, *, by_load_case: bool = True) -> None",
              object_request(kDisplacements),
              "Requests the displacements of nodes.\n\n"
              ":param nodes: the nodes (default: every node of the model at this moment)\n"
              ":param by_load_case: True: for every load case; False: for every load combination\n")
      .method("nodal_support_forces",
              "(self, node_supports: Iterable[NodeSupport] = None, *, by_load_case: bool = True) -> None",
              object_request(kSupportForces),
              "Requests the forces of nodal supports.\n\n"
              ":param node_supports: the supports (default: every nodal support of the model at this moment)\n"
              ":param by_load_case: True: for every load case; False: for every load combination\n")
      .method("line_forces", "(self, members: Iterable[Member] = None, *, by_load_case: bool = True) -> None",
              object_request(kLineForces),
              "Requests the line forces of members.\n\n"
              ":param members: the members (default: every member of the model at this moment)\n"
              ":param by_load_case: True: for every load case; False: for every load combination\n")
      .method("section_surface_forces",
              "(self, sections: Optional[Iterable[Section]], cases: Iterable[LoadCombination], "
              "chain_index: int = 1) -> None",
              section_request("GetSegmentChainSurfaceForcesByLoadCombinationId"),
              "Requests the surface forces along the segment chain of sections, per load combination.\n\n"
              ":param sections: the sections (None: every section of the model at this moment)\n"
              ":param cases: the load combinations\n"
              ":param chain_index: index of the segment chain\n")
      .method("section_surface_stresses",
              "(self, sections: Optional[Iterable[Section]], cases: Iterable[LoadCombination], "
              "chain_index: int = 1) -> None",
              section_request("GetSegmentChainSurfaceStressesByLoadCombinationId"),
              "Requests the surface stresses along the segment chain of sections, per load combination.\n\n"
              ":param sections: the sections (None: every section of the model at this moment)\n"
              ":param cases: the load combinations\n"
              ":param chain_index: index of the segment chain\n")
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // "Sections" comes from the section interface, so it holds the section definitions
                // as well as the result requests.
                return kit::dict({{"Forces", self.attr("_force_instructions").attr("serialize")()},
                                  {"Displacements", self.attr("_displacement_instructions").attr("serialize")()},
                                  {"Sections", self.attr("_sections").attr("_instructions").attr("serialize")()}});
              })
      .build();
}

}  // namespace hadrel::external::axisvm
