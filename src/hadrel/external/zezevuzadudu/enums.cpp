// The program's codes: twelve plain enumerations, declared from one table, and
// the program's display texts of pile types, pile materials and slip layers.
// An alias (a second name with an earlier value) is the earlier member itself.
#include <vector>

#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

struct PileCode {
  const char* name;
  int value;
  const char* text;  // the display text of a member that has one in a naming table
};

struct PileEnumeration {
  const char* name;
  const char* doc;
  std::vector<PileCode> members;
  const char* naming = nullptr;  // the module's table of the members' display texts
};

const std::vector<PileEnumeration>& pile_enumerations() {
  static const std::vector<PileEnumeration> table = {
      {"SoilType", "Soil type of a material.", {{"GRAVEL", 0}, {"SAND", 1}, {"LOAM", 2}, {"CLAY", 3}, {"PEAT", 4}}},
      {"MaxConeResistType", "How the maximum cone resistance of a material is set.", {{"STANDARD", 0}, {"MANUAL", 1}}},
      {"CPTRule",
       "CPT interpretation rule of a profile.",
       {{"NEN", 0}, {"NEN_STRESS", 0}, {"CUR", 1}, {"TYPE_3", 2}, {"QC_ONLY", 3}}},
      {"ConstructionSequence",
       "Order in which the CPT, the excavation and the pile installation take place.",
       {{"CPT_EXCAVATION_INSTALL", 1},
        {"INSTALL_CPT_EXCAVATION", 2},
        {"EXCAVATION_CPT_INSTALL", 3},
        {"EXCAVATION_INSTALL_CPT", 4},
        {"INSTALL_EXCAVATION_CPT", 5},
        {"CPT_INSTALL_EXCAVATION", 6},
        {"EXCAVATION_CPT_BOTH_BEFORE_AND_AFTER_INSTALL", 7}}},
      {"_MainCalculationType",
       "Main calculation type, written beside the calculation type.",
       {{"PRELIMINARY_DESIGN", 0}, {"VERIFICATION", 1}}},
      {"CalculationType",
       "The calculation to run.",
       {{"DESIGN_CALCULATION", 0},
        {"COMPLETE_CALCULATION", 1},
        {"INDICATION_BEARING_CAPACITY", 2},
        {"BEARING_CAPACITY_AT_FIXED_PILE_TIP_LEVEL", 3},
        {"PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY", 4}}},
      {"_ReductionConeResistance",
       "Method by which the cone resistance is reduced for an excavation.",
       {{"SAFE", 0}, {"BEGEMANN", 1}, {"MANUAL", 2}}},
      {"PileType",
       "The pile types of the program.",
       {{"PREFAB_CONCRETE", 0, "Prefabricated concrete pile"},
        {"CLOSED_STEEL", 1, "Closed-ended steel pipe pile"},
        {"DRIVEN_TUBE_BACK_DRIVING", 2, "Driven cast-in-place pile, tube back by driving"},
        {"DRIVEN_TUBE_BACK_VIBRATION", 3, "Driven cast-in-place pile, tube back by vibration"},
        {"TAPERED_TIMBER", 4, "Tapered timber pile"},
        {"STRAIGHT_TIMBER", 5, "Straight timber pile"},
        {"SCREW_LOST_TIP", 6, "Screw pile, cast in place, lost tip"},
        {"SCREW_WITH_GROUT", 7, "Screw pile, cast in place, with grout"},
        {"PREFAB_WITH_GROUT", 8, "Prefabricated screw pile with grout*"},
        {"PREFAB_WITHOUT_GROUT", 9, "Prefabricated screw pile without grout"},
        {"STEEL", 10, "Steel section"},
        {"CONTINUOUS_FLIGHT_AUGER", 11, "Continuous flight auger pile"},
        {"BORED_DRILLING", 12, "Bored pile (drilling mud, uncased borehole)"},
        {"BORED_SHELLING", 13, "Bored pile (shelling tech., permanent casting)"},
        {"OPEN_STEEL", 14, "Open-ended steel pipe pile"},
        {"MV", 15, "MV pile"},
        {"MICRO_DOUBLE_EXTORTED", 16, "Micro pile, double pipe, extorted"},
        {"MICRO_DOUBLE_NOT_EXTORTED", 17, "Micro pile, double pipe, not extorted"},
        {"MICRO_SINGLE_EXTORTED", 18, "Micro pile, single pipe, extorted"},
        {"MICRO_SINGLE_NOT_EXTORTED", 19, "Micro pile, single pipe, not extorted"},
        {"MICRO_ANCHOR_BORED", 20, "Micro pile, anchor, bored"},
        {"MICRO_ANCHOR_SCREWED", 21, "Micro pile, anchor, screwed"},
        {"MICRO_VIBRATED", 22, "Micro pile, vibrated"},
        {"GROUTED_STEEL_PROFILE", 23, "Grouted steel profile (with footplate)"},
        {"GROUTED_STEEL_PIPE", 24, "Grouted steel pipe pile (screwed)"},
        {"USER_DEFINED_VIBRATING", 25, "User defined (vibrating)"},
        {"USER_DEFINED_LOW_VIBRATING", 26, "User defined (low vibrating)"},
        {"USER_DEFINED", 27, "User defined"}},
       "_TYPE_NAMING"},
      {"PileTypeClayLoamPeat",
       "The pile-type choice behind the alpha factor for clay, loam and peat.",
       {{"ACCORDING_TO_STANDARD", 0}, {"USER_DEFINED", 1}}},
      {"PileLoadSettlementCurve", "The load-settlement curve of a bearing pile type.", {{"ONE", 0}, {"TWO", 1}, {"THREE", 2}}},
      {"PileMaterial",
       "Material of a pile type.",
       {{"CONCRETE", 0, "Concrete"},
        {"STEEL", 1, "Steel"},
        {"TIMBER", 2, "Timber"},
        {"WOOD", 2, "Timber"},
        {"USER_DEFINED", 3, "User defined material type"}},
       "_MATERIAL_NAMING"},
      {"PileSlipLayer",
       "Slip layer of a bearing pile type.",
       {{"NONE", 0, "None"},
        {"SYNTHETIC", 1, "Synthetic"},
        {"BENTONITE", 2, "Bentonite"},
        {"BITUMEN", 3, "Bitumen"},
        {"USER_DEFINED", 4, "User defined"}},
       "_SLIP_LAYER_NAMING"},
  };
  return table;
}

// The display texts of an enumeration's members, keyed by the member each
// name gives in the finished enumeration (an alias lands on its member).
py::dict naming_table(py::handle enumeration, const PileEnumeration& row) {
  py::dict naming;
  for (const PileCode& code : row.members) naming[enumeration[py::str(code.name)]] = py::str(code.text);
  return naming;
}

}  // namespace

void define_enums(const kit::Module& module) {
  for (const PileEnumeration& row : pile_enumerations()) {
    std::vector<kit::EnumMember> members;
    for (const PileCode& code : row.members) members.push_back({code.name, py::int_(code.value)});
    py::object enumeration = kit::make_enum(module, row.name, kit::EnumKind::Plain, members, row.doc);
    if (row.naming) module.add(row.naming, naming_table(enumeration, row));
  }
}

}  // namespace hadrel::external::zezevuzadudu
