// The section interface: named straight segments along which AxisVM gives
// results. Its list also carries the section result requests, behind the
// definitions they use.
#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {
namespace {

// Creates a section in two steps: it records an "Add" instruction that describes a segment, then
// keeps and returns a Section handle with the same number and name. The caller decides only the
// two points, the normal and the name; the other entries are fixed for every section. Name and
// points are worked out before record_function, so an exception from any of them leaves no
// instruction behind. define_section_interface exposes this function as the method `create`.
py::object create_section(const kit::Args& args) {
  auto [self, start_point, end_point, normal_vector, given_name] = args.take<5>();
  py::int_ number = next_number(self);
  py::object section_name = unique_name(self, given_name, number, "Section");
  py::int_ zero(0), one(1);
  // No argument of create reaches this block; it is the same for every section and goes in nested
  // under "ResultBlock".
  py::dict result_block = kit::dict({{"AnalysisType", zero},
                                     {"CombinationType", zero},
                                     {"EnvelopeUID", zero},
                                     {"LoadCaseId", one},
                                     {"LoadCombinationId", one},
                                     {"LoadLevel", one},
                                     {"MinMaxType", py::int_(2)},
                                     {"ResultType", one}});
  py::object segment = name("Section").attr("_Type").attr("SEGMENT");
  py::dict start = point_mapping(start_point);
  py::dict normal = point_mapping(normal_vector);
  py::dict end = point_mapping(end_point);
  // For create((0, 0, 0), (5, 0, 0), (0, 1, 0)) "P" is made from the first point, "SegmentEndP"
  // from (5, 0, 0) and "N" from (0, 1, 0). The end is given as a position, not as an offset from
  // the start.
  py::dict section = kit::dict({{"SectionType", code(segment)},
                                {"Name", section_name},
                                {"Visible", zero},
                                {"P", start},
                                {"N", normal},
                                {"SegmentEndP", end},
                                {"InAllResultBlocks", one},
                                {"ResultBlock", result_block},
                                {"ForAllResultComponents", one},
                                {"ResultComponent", zero},
                                {"DisplayMode", zero},
                                {"L", zero},
                                {"R", zero},
                                {"DiagOnBothSide", zero},
                                {"DiagInPlane", zero}});
  record_function(self, "Add", kit::dict({{"Section", section}}));
  // Comes after the recording, so a failure there leaves no handle without a definition.
  return keep(self, name("Section")(number, self, section_name));
}

}  // namespace

void define_section_interface(const kit::Module& module) {
  object_interface(module, "SectionInterface", "Section", "sections")
      .method("create",
              "(self, start_point: Tuple[float, float, float], end_point: Tuple[float, float, float], "
              "normal_vector: Tuple[float, float, float], *, name: str = None) -> Section",
              create_section,
              "Creates a section, a straight segment along which results can be obtained.\n\n"
              ":param start_point: (x, y, z) position [m] of the start point\n"
              ":param end_point: (x, y, z) position [m] of the end point\n"
              ":param normal_vector: (x, y, z) components [m] of the normal vector of the section plane\n"
              ":param name: name of the section; must be unique (automatic when not given)\n")
      .build();
}

}  // namespace hadrel::external::axisvm
