// The options of the open-model objects. A member is written as its value, so
// every value here is part of the model format, gaps and text values included.
#include "hadrel/external/idea_rcs/objects/objects.hpp"

namespace hadrel::external::idea_rcs::objects {
namespace {

// Each pair is a member's Python name and the value written for it. These values are text while
// the other tables hold integers, and the text cannot be derived from the name: BELGIUM is written
// as Belgian. Renaming a member changes only the Python side, but changing its text changes the
// written model.
constexpr kit::EnumValue kNationalAnnex[] = {{"NO_ANNEX", "NoAnnex"}, {"DUTCH", "Dutch"}, {"BELGIUM", "Belgian"}};
constexpr kit::EnumValue kEvaluationInteractionDiagram[] = {{"NU_MU_MU", 0}, {"NU_M_M", 1}, {"N_MU_MU", 2}};
constexpr kit::EnumValue kNoResistanceConcreteTension1d[] = {{"EXTREME", 0}, {"SECTION", 1}, {"ALWAYS", 2}};
constexpr kit::EnumValue kTypeSLSCalculation[] = {{"BOTH", 0}, {"SHORT_TERM", 1}, {"LONG_TERM", 2}};
// The numbers jump from 1 to 5, so USER must keep its explicit value and cannot be numbered by
// position. The other USER members in this file are 2, so the numbers are not interchangeable
// between enums. ThermalState takes NONE as the default of all five of its parameters.
constexpr kit::EnumValue kThermalStateType[] = {{"NONE", 0}, {"CODE", 1}, {"USER", 5}};
// MatReinforcementEc2 takes this class as an argument of its own, beside fyk, ftk_by_fyk and
// epsuk. Nothing in these classes compares them, so the caller has to pass a class that agrees
// with the strengths.
constexpr kit::EnumValue kReinfClass[] = {{"A", 0}, {"B", 1}, {"C", 2}};
constexpr kit::EnumValue kReinfType[] = {
    {"BARS", 0}, {"DECOILED_RODS", 1}, {"WIRE_FABRICS", 2}, {"LATTICE_GIRDERS", 3}};
constexpr kit::EnumValue kBarSurface[] = {{"SMOOTH", 0}, {"RIBBED", 1}};
constexpr kit::EnumValue kReinfDiagramType[] = {
    {"BILINEAR_INCLINED", 0}, {"BILINEAR_NOT_INCLINED", 1}, {"USER", 2}};
constexpr kit::EnumValue kReinfFabrication[] = {{"HOT_ROLLED", 0}, {"COLD_WORKED", 1}};
constexpr kit::EnumValue kConcDiagramType[] = {{"BILINEAR", 0}, {"PARABOLIC", 1}, {"USER", 2}};
constexpr kit::EnumValue kConcAggregateType[] = {{"QUARTZITE", 0}, {"LIMESTONE", 1}, {"SANDSTONE", 2}, {"BASALT", 3}};
// The order is S, R, N, neither alphabetical nor by name length. Sorting the rows is harmless only
// while each keeps its number: N is 2, not 1.
constexpr kit::EnumValue kConcCementClass[] = {{"S", 0}, {"R", 1}, {"N", 2}};

// Position and value part ways early. The value 9 is not used, so ROLLED_DOUBLE_LT, the tenth row,
// is 10. From there the values run without a break to 89, then jump to 101 and 1001. A new row
// therefore needs its own explicit number, and an existing one must never be renumbered to close a
// gap, because models carry the number and not the name.
constexpr kit::EnumValue kCrossSectionType[] = {
    {"ONE_COMPONENT_CSS", 0},
    {"ROLLED_I", 1},
    {"ROLLED_ANGLE", 2},
    {"ROLLED_T", 3},
    {"ROLLED_U", 4},
    {"ROLLED_CHS", 5},
    {"ROLLED_RHS", 6},
    {"ROLLED_DOUBLE_UO", 7},
    {"ROLLED_DOUBLE_UC", 8},
    {"ROLLED_DOUBLE_LT", 10},
    {"ROLLED_DOUBLE_LU", 11},
    {"ROLLED_TI", 12},
    {"ROLLED_I_PAR", 13},
    {"ROLLED_U_PAR", 14},
    {"ROLLED_L_PAR", 15},
    {"BOX_FL", 16},
    {"BOX_WEB", 17},
    {"BOX_2I", 18},
    {"BOX_2U", 19},
    {"BOX_2U_2PI", 20},
    {"BOX_2L", 21},
    {"BOX_4L", 22},
    {"IW", 23},
    {"IWN", 24},
    {"TW", 25},
    {"O", 26},
    {"RECT", 27},
    {"IGN", 28},
    {"IGH", 29},
    {"TG", 30},
    {"LG", 31},
    {"LG_MIRRORED", 32},
    {"UG", 33},
    {"CHS_G", 34},
    {"ZG", 35},
    {"RHS_G", 36},
    {"OVAL", 37},
    {"GENERAL", 38},
    {"ROLLED_2I", 39},
    {"TRAPEZOID", 40},
    {"TTFH", 41},
    {"TWH", 42},
    {"TGREV", 43},
    {"TTFHREV", 44},
    {"TWHREV", 45},
    {"TCHAMFER_1", 46},
    {"TCHAMFER_2", 47},
    {"TT", 48},
    {"TT1", 49},
    {"SG", 50},
    {"GENERAL_STEEL", 51},
    {"GENERAL_CONCRETE", 52},
    {"COMPOSITE_BEAM_BOX", 53},
    {"COMPOSITE_BEAM_BOX_1", 54},
    {"COMPOSITE_BEAM_IGEN_T", 55},
    {"COMPOSITE_BEAM_L_LEFT", 56},
    {"COMPOSITE_BEAM_PLATE", 57},
    {"COMPOSITE_BEAM_R_RES_T", 58},
    {"COMPOSITE_BEAM_R_RES_T_1", 59},
    {"COMPOSITE_BEAM_R_T", 60},
    {"COMPOSITE_BEAM_SHAPE_CHAMF", 61},
    {"COMPOSITE_BEAM_SHAPE_CHAMF_ASYM", 62},
    {"COMPOSITE_BEAM_SHAPE_IGEN", 63},
    {"COMPOSITE_BEAM_SHAPE_I_T", 64},
    {"COMPOSITE_BEAM_SHAPE_I_T_ASYM", 65},
    {"COMPOSITE_BEAM_T_LEFT", 66},
    {"COMPOSITE_BEAM_TRAPEZOID", 67},
    {"COMPOSITE_BEAM_TRES_T", 68},
    {"COMPOSITE_BEAM_TREV", 69},
    {"COMPOSITE_BEAM_TREV_RES_I", 70},
    {"COMPOSITE_BEAM_TREV_RES_I_1", 71},
    {"COMPOSITE_BEAM_TREV_RES_R", 72},
    {"COMPOSITE_BEAM_TREV_RES_R_1", 73},
    {"COMPOSITE_BEAM_TREV_T", 74},
    {"COMPOSITE_BEAM_SHAPE_T_T", 75},
    {"BEAM_SHAPE_I_HAUNCH_CHAMFER", 76},
    {"BEAM_SHAPE_I_HAUNCH_CHAMFER_ASYM", 77},
    {"BEAM_SHAPE_REV_U", 78},
    {"BEAM_SHAPE_BOX", 79},
    {"BEAM_SHAPE_BOX_1", 80},
    {"BEAM_SHAPE_TREV_CHAMFER_HAUNCH_S", 81},
    {"BEAM_SHAPE_TREV_CHAMFER_HAUNCH_D", 82},
    {"BEAM_SHAPE_IREV_DEGEN", 83},
    {"BEAM_SHAPE_IREV_DEGEN_ADD", 84},
    {"BEAM_SHAPE_TREV_DEGEN", 85},
    {"BEAM_SHAPE_TREV_DEGEN_ADD", 86},
    {"BEAM_SHAPE_Z_DEGEN", 87},
    {"BEAM_SHAPE_I_Z_DEGEN", 88},
    {"BEAM_SHAPE_L_DEGEN", 89},
    {"CHS_PAR", 101},
    {"UNIQUE_NAME", 1001},
};

// Member types after UNDEFINED are powers of two.
constexpr kit::EnumValue kMemberType[] = {{"UNDEFINED", 0}, {"BEAM", 1},  {"COLUMN", 2}, {"BEAM_SLAB", 4},
                                          {"HOLLOW_CORE_SLAB", 8}, {"TWO_WAY_SLAB", 16}, {"PLATE", 32},
                                          {"WALL", 64}};
// SLAB and WALL style names recur with other numbers elsewhere: WALL is 1 here but 64 in
// kMemberType. A member record holds both enums, under two_way_slab_type and member_type, so the
// key decides how the number is read.
constexpr kit::EnumValue kTwoWaySlabType[] = {
    {"SLAB", 0}, {"WALL", 1}, {"DEEP_BEAM", 2}, {"SHELL_AS_PLATE", 3}, {"SHELL_AS_WALL", 4}};

// Exposure classes carry their class number; X0 is an absent class, not a member.
constexpr kit::EnumValue kCarbonation[] = {{"XC1", 1}, {"XC2", 2}, {"XC3", 3}, {"XC4", 4}};
// The same small numbers recur in all five exposure tables: XC1, XD1, XS1, XF1 and XA1 are all 1.
// A written number therefore says nothing about the kind of exposure. Only the key it stands under
// in the record of ExposureClassesDataEc2 does, which is why each kind is an enum and a parameter
// of its own.
constexpr kit::EnumValue kChlorides[] = {{"XD1", 1}, {"XD2", 2}, {"XD3", 3}};
constexpr kit::EnumValue kChloridesFromSea[] = {{"XS1", 1}, {"XS2", 2}, {"XS3", 3}};
constexpr kit::EnumValue kFreezeAttack[] = {{"XF1", 1}, {"XF2", 2}, {"XF3", 3}, {"XF4", 4}};
constexpr kit::EnumValue kChemicalAttack[] = {{"XA1", 1}, {"XA2", 2}, {"XA3", 3}};

// Joins a Python class name to its member table. The span refers to the table without copying it,
// which holds because the tables are constants that live as long as the program.
struct EnumRow {
  const char* name;
  kit::Span<const kit::EnumValue> members;
};

// A member table becomes a Python class only through a row here. The names are also spelled out in
// the constructor signatures of the other groups and in the module's export list, so renaming one
// means changing it there too. The two grade enums are absent because define_grades numbers and
// builds them from its own tables.
constexpr EnumRow kEnums[] = {
    {"NationalAnnex", kNationalAnnex},
    {"EvaluationInteractionDiagram", kEvaluationInteractionDiagram},
    {"NoResistanceConcreteTension1d", kNoResistanceConcreteTension1d},
    {"TypeSLSCalculation", kTypeSLSCalculation},
    {"ThermalStateType", kThermalStateType},
    {"ReinfClass", kReinfClass},
    {"ReinfType", kReinfType},
    {"BarSurface", kBarSurface},
    {"ReinfDiagramType", kReinfDiagramType},
    {"ReinfFabrication", kReinfFabrication},
    {"ConcDiagramType", kConcDiagramType},
    {"ConcAggregateType", kConcAggregateType},
    {"ConcCementClass", kConcCementClass},
    {"CrossSectionType", kCrossSectionType},
    {"MemberType", kMemberType},
    {"TwoWaySlabType", kTwoWaySlabType},
    {"ExposureClassEc2Carbonation", kCarbonation},
    {"ExposureClassEc2Chlorides", kChlorides},
    {"ExposureClassEc2ChloridesFromSea", kChloridesFromSea},
    {"ExposureClassEc2FreezeAttack", kFreezeAttack},
    {"ExposureClassEc2ChemicalAttack", kChemicalAttack},
};

}  // namespace

// Runs before the other groups, whose signatures name these classes and, for ThermalState, use a
// member as a default value. Values are handed over exactly as tabled; no numbering is done here.
void define_enums(const kit::Module& module) {
  for (const EnumRow& row : kEnums) kit::make_enum(module, row.name, kit::EnumKind::Plain, row.members);
}

}  // namespace hadrel::external::idea_rcs::objects
