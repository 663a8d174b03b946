// The model: one interface per kind of object, the result requests and the
// calculation interface, and the model block that the analysis sends.
#include <array>
#include <string>
#include <utility>

#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {
namespace {

// The model's members in the order they are made, each with its public
// property and the members made before it that its constructor is given.
struct ModelMember {
  const char* attribute;
  const char* property;  // none: internal
  const char* type;
  std::array<const char*, 4> given = {};
};

constexpr ModelMember kModelMembers[] = {
    {"_references", "references", "ReferenceInterface"},
    {"_materials", "materials", "MaterialInterface"},
    {"_nodes", "nodes", "NodeInterface"},
    {"_cross_sections", "cross_sections", "CrossSectionInterface"},
    {"_lines", "lines", "LineInterface"},
    {"_domains", "domains", "DomainInterface"},
    {"_node_supports", "node_supports", "NodeSupportInterface", {"_lines"}},
    {"_line_supports", "line_supports", "LineSupportInterface"},
    {"_load_cases", "load_cases", "LoadCaseInterface"},
    {"_loads", "loads", "LoadInterface"},
    {"_load_combinations", "load_combinations", "LoadCombinationInterface"},
    {"_calculations", nullptr, "_CalculationInterface"},
    {"_sections", "sections", "SectionInterface"},
    {"_results", "results", "ResultInterface", {"_nodes", "_node_supports", "_lines", "_sections"}},
};

// The keys of the model block and the members whose instruction lists they hold.
constexpr std::pair<const char*, const char*> kBlocks[] = {
    {"References", "_references"},
    {"Materials", "_materials"},
    {"Nodes", "_nodes"},
    {"CrossSections", "_cross_sections"},
    {"Lines", "_lines"},
    {"Domains", "_domains"},
    {"NodesSupports", "_node_supports"},
    {"LineSupports", "_line_supports"},
    {"LoadCases", "_load_cases"},
    {"Loads", "_loads"},
    {"LoadCombinations", "_load_combinations"},
    {"Calculation", "_calculations"},
};

void make_members(py::handle self) {
  for (const ModelMember& member : kModelMembers) {
    py::list given;
    for (const char* earlier : member.given)
      if (earlier) given.append(self.attr(earlier));
    self.attr(member.attribute) = name(member.type)(*given);
  }
  // The model is made to be analysed: its one analysis instruction is recorded
  // once, so that every job built from it carries exactly one.
  self.attr("_calculations").attr("create_linear_analysis")();
}

py::dict model_block(py::handle self, bool linear_analysis) {
  py::dict block;
  for (const auto& [key, member] : kBlocks) block[key] = self.attr(member).attr("_serialize")();
  // A model that is only built, not analysed, carries no analysis instruction.
  if (!linear_analysis) block["Calculation"] = name("_InstructionList")().attr("serialize")();
  return block;
}

}  // namespace

void define_model(const kit::Module& module) {
  kit::ClassBuilder model(module, "Model");
  model.doc("An AxisVM model, described through its interfaces; each records the AxisVM instructions that "
            "build what it creates.\n\n"
            "Example::\n\n"
            "    model = Model()\n"
            "    n1 = model.nodes.create(0, 0, 0)\n"
            "    n2 = model.nodes.create(5, 0, 0)\n"
            "    line = model.lines.create(n1, n2)\n")
      .method("__init__", "(self)",
              [](const kit::Args& args) {
                make_members(args[0]);
                return py::object();
              });
  for (const ModelMember& member : kModelMembers) {
    if (!member.property) continue;
    std::string signature = std::string("(self) -> ") + member.type;
    model.read_only({member.property, nullptr, signature.c_str(), member.attribute});
  }
  model
      .method("_serialize", "(self, *, linear_analysis: bool = True) -> dict",
              [](const kit::Args& args) { return model_block(args[0], kit::truthy(args[1])); },
              "The model block of a job: each interface's instruction list under its AxisVM key, and the "
              "linear analysis unless `linear_analysis` is false.")
      .build();
}

}  // namespace hadrel::external::axisvm
