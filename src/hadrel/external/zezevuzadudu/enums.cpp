// The program's codes: twelve plain enumerations, declared from one table, and
// the program's display texts of pile types, pile materials and slip layers.
// An alias (a second name with an earlier value) is the earlier member itself.
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"
#include "kit/record.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

// The numbers are part of the input document: _Material writes the value of its soil type, not the
// name. Renumbering a member changes what the document says.
constexpr kit::EnumValue kSoilType[] = {{"GRAVEL", 0}, {"SAND", 1}, {"LOAM", 2}, {"CLAY", 3}, {"PEAT", 4}};
constexpr kit::EnumValue kMaxConeResistType[] = {{"STANDARD", 0}, {"MANUAL", 1}};
// NEN_STRESS repeats the value 0, which makes it another name for NEN: both give the same member,
// and a profile made with either is written the same way.
constexpr kit::EnumValue kCPTRule[] = {{"NEN", 0}, {"NEN_STRESS", 0}, {"CUR", 1}, {"TYPE_3", 2}, {"QC_ONLY", 3}};
// Counts from 1, unlike the other tables here, which start at 0. serialize_model writes the value
// unchanged, so no offset is applied anywhere on the way.
constexpr kit::EnumValue kConstructionSequence[] = {{"CPT_EXCAVATION_INSTALL", 1},
                                                    {"INSTALL_CPT_EXCAVATION", 2},
                                                    {"EXCAVATION_CPT_INSTALL", 3},
                                                    {"EXCAVATION_INSTALL_CPT", 4},
                                                    {"INSTALL_EXCAVATION_CPT", 5},
                                                    {"CPT_INSTALL_EXCAVATION", 6},
                                                    {"EXCAVATION_CPT_BOTH_BEFORE_AND_AFTER_INSTALL", 7}};
constexpr kit::EnumValue kMainCalculationType[] = {{"PRELIMINARY_DESIGN", 0}, {"VERIFICATION", 1}};
constexpr kit::EnumValue kCalculationType[] = {{"DESIGN_CALCULATION", 0},
                                               {"COMPLETE_CALCULATION", 1},
                                               {"INDICATION_BEARING_CAPACITY", 2},
                                               {"BEARING_CAPACITY_AT_FIXED_PILE_TIP_LEVEL", 3},
                                               {"PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY", 4}};
// cone_resistance_reduction_type in the model base picks these members by their name as text.
// Renaming one here breaks that lookup when it runs, not when it is compiled.
constexpr kit::EnumValue kReductionConeResistance[] = {{"SAFE", 0}, {"BEGEMANN", 1}, {"MANUAL", 2}};
// The order of the entries matters as well as their values, because kPileTypeTexts is matched to
// this table by position. Both hold 28 entries, and a new type needs its text at the same place in
// the other table.
constexpr kit::EnumValue kPileType[] = {
    {"PREFAB_CONCRETE", 0},         {"CLOSED_STEEL", 1},
    {"DRIVEN_TUBE_BACK_DRIVING", 2}, {"DRIVEN_TUBE_BACK_VIBRATION", 3},
    {"TAPERED_TIMBER", 4},          {"STRAIGHT_TIMBER", 5},
    {"SCREW_LOST_TIP", 6},          {"SCREW_WITH_GROUT", 7},
    {"PREFAB_WITH_GROUT", 8},       {"PREFAB_WITHOUT_GROUT", 9},
    {"STEEL", 10},                  {"CONTINUOUS_FLIGHT_AUGER", 11},
    {"BORED_DRILLING", 12},         {"BORED_SHELLING", 13},
    {"OPEN_STEEL", 14},             {"MV", 15},
    {"MICRO_DOUBLE_EXTORTED", 16},  {"MICRO_DOUBLE_NOT_EXTORTED", 17},
    {"MICRO_SINGLE_EXTORTED", 18},  {"MICRO_SINGLE_NOT_EXTORTED", 19},
    {"MICRO_ANCHOR_BORED", 20},     {"MICRO_ANCHOR_SCREWED", 21},
    {"MICRO_VIBRATED", 22},         {"GROUTED_STEEL_PROFILE", 23},
    {"GROUTED_STEEL_PIPE", 24},     {"USER_DEFINED_VIBRATING", 25},
    {"USER_DEFINED_LOW_VIBRATING", 26}, {"USER_DEFINED", 27}};
// Matched by position and not by value: the eleventh text, "Steel section", belongs to the
// eleventh entry, STEEL, which happens to have the value 10. A text left out would shift those
// after it onto the wrong types.
constexpr const char* kPileTypeTexts[] = {"Prefabricated concrete pile",
                                          "Closed-ended steel pipe pile",
                                          "Driven cast-in-place pile, tube back by driving",
                                          "Driven cast-in-place pile, tube back by vibration",
                                          "Tapered timber pile",
                                          "Straight timber pile",
                                          "Screw pile, cast in place, lost tip",
                                          "Screw pile, cast in place, with grout",
                                          "Prefabricated screw pile with grout*",
                                          "Prefabricated screw pile without grout",
                                          "Steel section",
                                          "Continuous flight auger pile",
                                          "Bored pile (drilling mud, uncased borehole)",
                                          "Bored pile (shelling tech., permanent casting)",
                                          "Open-ended steel pipe pile",
                                          "MV pile",
                                          "Micro pile, double pipe, extorted",
                                          "Micro pile, double pipe, not extorted",
                                          "Micro pile, single pipe, extorted",
                                          "Micro pile, single pipe, not extorted",
                                          "Micro pile, anchor, bored",
                                          "Micro pile, anchor, screwed",
                                          "Micro pile, vibrated",
                                          "Grouted steel profile (with footplate)",
                                          "Grouted steel pipe pile (screwed)",
                                          "User defined (vibrating)",
                                          "User defined (low vibrating)",
                                          "User defined"};
// USER_DEFINED has a value of its own in each enumeration that has it: 27 for pile types, 1 here,
// 3 for materials and 4 for slip layers. A number therefore means nothing without its enumeration.
constexpr kit::EnumValue kPileTypeClayLoamPeat[] = {{"ACCORDING_TO_STANDARD", 0}, {"USER_DEFINED", 1}};
constexpr kit::EnumValue kPileLoadSettlementCurve[] = {{"ONE", 0}, {"TWO", 1}, {"THREE", 2}};
// Five entries but four members, as WOOD repeats the value of TIMBER. TIMBER comes first and so
// gives the member its name.
constexpr kit::EnumValue kPileMaterial[] = {
    {"CONCRETE", 0}, {"STEEL", 1}, {"TIMBER", 2}, {"WOOD", 2}, {"USER_DEFINED", 3}};
// "Timber" stands twice because there is one text per entry, the alias included. With a single
// one, WOOD would take the text of USER_DEFINED and overwrite the one for TIMBER, and USER_DEFINED
// would read past the end.
constexpr const char* kPileMaterialTexts[] = {"Concrete", "Steel", "Timber", "Timber", "User defined material type"};
constexpr kit::EnumValue kPileSlipLayer[] = {
    {"NONE", 0}, {"SYNTHETIC", 1}, {"BENTONITE", 2}, {"BITUMEN", 3}, {"USER_DEFINED", 4}};
constexpr const char* kPileSlipLayerTexts[] = {"None", "Synthetic", "Bentonite", "Bitumen", "User defined"};

// One row of the table that define_enums works through. A row without a display table leaves the
// last two fields at their defaults; a row with one must set both, since a naming without texts
// would make naming_table read from an empty span.
struct PileEnumeration {
  const char* name;
  const char* doc;
  // Aliases count as entries here, so this can be longer than the finished enumeration: five for
  // PileMaterial, which has four members.
  kit::Span<const kit::EnumValue> members;
  const char* naming = nullptr;             // the module's table of the members' display texts
  // Needs as many texts as members has entries. The lengths are not compared when the table is
  // built.
  kit::Span<const char* const> texts = {};  // one per member
};

// An enumeration is created by adding a row here; define_enums needs no change for it. The rows
// are handled from top to bottom.
const PileEnumeration kPileEnumerations[] = {
    {"SoilType", "Soil type of a material.", kSoilType},
    {"MaxConeResistType", "How the maximum cone resistance of a material is set.", kMaxConeResistType},
    {"CPTRule", "CPT interpretation rule of a profile.", kCPTRule},
    {"ConstructionSequence", "Order in which the CPT, the excavation and the pile installation take place.",
     kConstructionSequence},
    {"_MainCalculationType", "Main calculation type, written beside the calculation type.", kMainCalculationType},
    {"CalculationType", "The calculation to run.", kCalculationType},
    {"_ReductionConeResistance", "Method by which the cone resistance is reduced for an excavation.",
     kReductionConeResistance},
    {"PileType", "The pile types of the program.", kPileType, "_TYPE_NAMING", kPileTypeTexts},
    {"PileTypeClayLoamPeat", "The pile-type choice behind the alpha factor for clay, loam and peat.",
     kPileTypeClayLoamPeat},
    {"PileLoadSettlementCurve", "The load-settlement curve of a bearing pile type.", kPileLoadSettlementCurve},
    {"PileMaterial", "Material of a pile type.", kPileMaterial, "_MATERIAL_NAMING", kPileMaterialTexts},
    {"PileSlipLayer", "Slip layer of a bearing pile type.", kPileSlipLayer, "_SLIP_LAYER_NAMING",
     kPileSlipLayerTexts},
};

// The display texts of an enumeration's members, keyed by the member each
// name gives in the finished enumeration (an alias lands on its member).
py::dict naming_table(py::handle enumeration, const PileEnumeration& row) {
  py::dict naming;
  // Walks beside the loop over the members and moves on by one text for each entry, whether or not
  // that entry is an alias.
  const char* const* text = row.texts.begin();
  // Subscripting the enumeration with a name gives the member, which becomes the key. For
  // PileMaterial the third and fourth steps, TIMBER and WOOD, both write "Timber" under the same
  // key, so five steps leave four texts.
  for (const kit::EnumValue& member : row.members) naming[enumeration[py::str(member.name)]] = py::str(*text++);
  return naming;
}

}  // namespace

void define_enums(const kit::Module& module) {
  for (const PileEnumeration& row : kPileEnumerations) {
    // The enumeration has to be finished before its display table is made, because the keys of
    // that table are the members themselves and not their names or numbers.
    py::object enumeration = kit::make_enum(module, row.name, kit::EnumKind::Plain, row.members, row.doc);
    // Only pile types, pile materials and slip layers have a display table. The others have a null
    // naming and add nothing more to the module.
    if (row.naming) module.add(row.naming, naming_table(enumeration, row));
  }
}

}  // namespace hadrel::external::zezevuzadudu
