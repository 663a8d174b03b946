// The enumerations of the SCIA loads, load groups, load cases and
// combinations: SCIA's own integer codes, gaps included, and the docstrings of
// those whose members SCIA documents. Each class makes its own enumerations
// from these tables, so two classes never share a type.
#pragma once

#include "kit/record.hpp"

namespace hadrel::external::scia::object::codes {

using Code = kit::EnumValue;

// The member lines of an enumeration's docstring: "- **NAME** - meaning", one per member.
#define HADREL_SCIA_MEMBER(name, meaning) "        - **" name "** - " meaning "\n"
// The pieces join by adjacent string literals, so both macros take literals and nothing computed.
// Members follow one another without commas, since a comma between two of them would count as a
// second macro argument. HADREL_SCIA_MEMBER("SNOW", "Snow") becomes the line "- **SNOW** - Snow"
// behind eight spaces; the newline in front and the eight spaces at the end put the list and the
// closing of the docstring on lines of their own.
#define HADREL_SCIA_MEMBERS(lines) "\n" lines "        "

// In these tables the string becomes the Python member name and the integer its value. Where a
// writer puts out the member's value, changing a number here changes the written model.
inline constexpr Code kXYZ[] = {{"X", 0}, {"Y", 1}, {"Z", 2}};
inline constexpr Code kGlobalLocal[] = {{"GLOBAL", 0}, {"LOCAL", 1}};
// Has the same codes as kConstantLinear below, 0 and 1, but other member names. The names are what
// Python callers see, so the two tables cannot stand in for each other.
inline constexpr Code kUniformTrapezoidal[] = {{"UNIFORM", 0}, {"TRAPEZOIDAL", 1}};
inline constexpr Code kLengthProjection[] = {{"LENGTH", 0}, {"PROJECTION", 1}};
inline constexpr Code kForce[] = {{"FORCE", 0}};
// Extends kForce and keeps FORCE at 0, so that member has the same code in both tables.
inline constexpr Code kForceSelfWeight[] = {{"FORCE", 0}, {"SELF_WEIGHT", 1}};
inline constexpr Code kConstantLinear[] = {{"CONSTANT", 0}, {"LINEAR", 1}};

// Positions along a beam or a plane edge (the tables kCDef and kOrigin of enum_codes.hpp).
inline constexpr char kBeamCDefDoc[] = HADREL_SCIA_MEMBERS(
    HADREL_SCIA_MEMBER("ABSOLUTE", "absolute, where the coordinate must lie between 0 and the length of the beam")
    HADREL_SCIA_MEMBER("RELATIVE", "relative, where the coordinate must lie between 0 and 1"));
// Differs from the beam text in the upper bound of ABSOLUTE, which here is the length of the plane
// edge. The relative range is the same, so 0.5 is the middle in either case.
inline constexpr char kEdgeCDefDoc[] = HADREL_SCIA_MEMBERS(
    HADREL_SCIA_MEMBER("ABSOLUTE", "absolute, where the coordinate must lie between 0 and the length of the plane edge")
    HADREL_SCIA_MEMBER("RELATIVE", "relative, where the coordinate must lie between 0 and 1"));
// Describes the end from which a position counts. On a beam of length 6, an absolute position of 2
// lies 2 from the beginning with FROM_START and 4 from the beginning with FROM_END.
inline constexpr char kBeamOriginDoc[] = HADREL_SCIA_MEMBERS(
    HADREL_SCIA_MEMBER("FROM_START", "position is measured from the beginning of the beam")
    HADREL_SCIA_MEMBER("FROM_END", "position is measured from the end of the beam"));
inline constexpr char kEdgeOriginDoc[] = HADREL_SCIA_MEMBERS(
    HADREL_SCIA_MEMBER("FROM_START", "position is measured from the beginning of the plane edge")
    HADREL_SCIA_MEMBER("FROM_END", "position is measured from the end of the plane edge"));

// LoadGroup
inline constexpr Code kLoadOption[] = {{"PERMANENT", 0}, {"VARIABLE", 1}, {"ACCIDENTAL", 2}, {"SEISMIC", 3}};
// load_groups.cpp looks up EXCLUSIVE and TOGETHER by these strings at run time, so a renamed
// member still compiles and fails when a group is created. STANDARD is the one relation that a
// seismic group refuses.
inline constexpr Code kRelationOption[] = {{"STANDARD", 0}, {"EXCLUSIVE", 1}, {"TOGETHER", 2}};
// The codes jump from 8 to 11 and from 12 to 20, so a member's place in the table is not its code:
// WIND is at index 9 but has code 11. Numbering the members by position would write the wrong load
// type.
inline constexpr Code kLoadTypeOption[] = {
    {"CAT_A", 0}, {"CAT_B", 1}, {"CAT_C", 2}, {"CAT_D", 3}, {"CAT_E", 4}, {"CAT_F", 5}, {"CAT_G", 6}, {"CAT_H", 7},
    {"SNOW", 8}, {"WIND", 11}, {"TEMPERATURE", 12}, {"RAIN_WATER", 20}, {"CONSTRUCTION_LOADS", 21},
};
// Names are repeated here by hand and nothing ties them to kLoadTypeOption at compile time. A
// member added to or renamed in the table needs the same change in this text.
inline constexpr char kLoadTypeOptionDoc[] = HADREL_SCIA_MEMBERS(
    HADREL_SCIA_MEMBER("CAT_A", "Domestic")
    HADREL_SCIA_MEMBER("CAT_B", "Offices")
    HADREL_SCIA_MEMBER("CAT_C", "Congregation")
    HADREL_SCIA_MEMBER("CAT_D", "Shopping")
    HADREL_SCIA_MEMBER("CAT_E", "Storage")
    HADREL_SCIA_MEMBER("CAT_F", "Vehicle <30kN")
    HADREL_SCIA_MEMBER("CAT_G", "Vehicle >30kN")
    HADREL_SCIA_MEMBER("CAT_H", "Roofs")
    HADREL_SCIA_MEMBER("SNOW", "Snow")
    HADREL_SCIA_MEMBER("WIND", "Wind")
    HADREL_SCIA_MEMBER("TEMPERATURE", "Temperature")
    HADREL_SCIA_MEMBER("RAIN_WATER", "Rain water")
    HADREL_SCIA_MEMBER("CONSTRUCTION_LOADS", "Construction loads"));

// LoadCase
inline constexpr Code kActionType[] = {{"PERMANENT", 0}, {"VARIABLE", 1}};
// Equal names do not mean equal codes across tables. STANDARD is 1 here, 0 in kRelationOption and
// 100 in kSpecification; PRIMARY_EFFECT is 2 here and 1 in kVariableLoadType.
inline constexpr Code kPermanentLoadType[] = {{"SELF_WEIGHT", 0}, {"STANDARD", 1}, {"PRIMARY_EFFECT", 2}};
inline constexpr Code kVariableLoadType[] = {{"STATIC", 0}, {"PRIMARY_EFFECT", 1}};
// This table counts from 100, so SNOW at index 4 has code 104. The same name in kLoadTypeOption
// has code 8.
inline constexpr Code kSpecification[] = {
    {"STANDARD", 100}, {"TEMPERATURE", 101}, {"STATIC_WIND", 102}, {"EARTHQUAKE", 103}, {"SNOW", 104}};
inline constexpr Code kDuration[] = {{"LONG", 0}, {"MEDIUM", 1}, {"SHORT", 2}, {"INSTANTANEOUS", 3}};
// The codes run in pairs by axis, in the order Z, Y, X, with the negative direction first. Half
// the code, rounded down, gives the axis and an odd code means positive: 3 halves to 1, which is
// Y, and is odd, so it is POS_Y.
inline constexpr Code kSelfWeightDirection[] = {{"NEG_Z", 0}, {"POS_Z", 1}, {"NEG_Y", 2},
                                                {"POS_Y", 3}, {"NEG_X", 4}, {"POS_X", 5}};
// Gives the signed axis for each member, because a Python identifier cannot contain a plus or
// minus sign.
inline constexpr char kSelfWeightDirectionDoc[] = HADREL_SCIA_MEMBERS(
    HADREL_SCIA_MEMBER("NEG_Z", "-Z")
    HADREL_SCIA_MEMBER("POS_Z", "+Z")
    HADREL_SCIA_MEMBER("NEG_Y", "-Y")
    HADREL_SCIA_MEMBER("POS_Y", "+Y")
    HADREL_SCIA_MEMBER("NEG_X", "-X")
    HADREL_SCIA_MEMBER("POS_X", "+X"));

// LoadCombination, NonLinearLoadCombination
inline constexpr Code kCombinationType[] = {
    {"ENVELOPE_ULTIMATE", 0}, {"ENVELOPE_SERVICEABILITY", 1}, {"LINEAR_ULTIMATE", 2}, {"LINEAR_SERVICEABILITY", 3},
    {"EN_ULS_SET_B", 4},      {"EN_ACC_ONE", 5},              {"EN_ACC_TWO", 6},      {"EN_SEISMIC", 7},
    {"EN_SLS_CHAR", 8},       {"EN_SLS_FREQ", 9},             {"EN_SLS_QUASI", 10},   {"EN_ULS_SET_C", 11},
};
// Follows the table's order by code, which is why set C, code 11, stands at the end and not beside
// set B, code 4.
inline constexpr char kCombinationTypeDoc[] = HADREL_SCIA_MEMBERS(
    HADREL_SCIA_MEMBER("ENVELOPE_ULTIMATE", "Envelope - ultimate")
    HADREL_SCIA_MEMBER("ENVELOPE_SERVICEABILITY", "Envelope - serviceability")
    HADREL_SCIA_MEMBER("LINEAR_ULTIMATE", "Linear - ultimate")
    HADREL_SCIA_MEMBER("LINEAR_SERVICEABILITY", "Linear - serviceability")
    HADREL_SCIA_MEMBER("EN_ULS_SET_B", "EN-ULS (STR/GEO) Set B")
    HADREL_SCIA_MEMBER("EN_ACC_ONE", "EN-Accidental 1")
    HADREL_SCIA_MEMBER("EN_ACC_TWO", "EN-Accidental 2")
    HADREL_SCIA_MEMBER("EN_SEISMIC", "EN-Seismic")
    HADREL_SCIA_MEMBER("EN_SLS_CHAR", "EN-SLS Characteristic")
    HADREL_SCIA_MEMBER("EN_SLS_FREQ", "EN-SLS Frequent")
    HADREL_SCIA_MEMBER("EN_SLS_QUASI", "EN-SLS Quasi-permanent")
    HADREL_SCIA_MEMBER("EN_ULS_SET_C", "EN-ULS (STR/GEO) Set C"));
// These are not the codes of the linear combinations above: ULTIMATE is 0 here, while
// LINEAR_ULTIMATE is 2.
inline constexpr Code kNonLinearCombinationType[] = {{"ULTIMATE", 0}, {"SERVICEABILITY", 1}};

// FreeLoad and its kinds
inline constexpr Code kFreeSelect[] = {{"AUTO", 0}, {"SELECT", 1}};
// The half-spaces that include zero have the code of their strict counterpart plus 4: NEG_Z is 1
// and NEG_Z_INCL_ZERO is 5, POS_Z is 2 and POS_Z_INCL_ZERO is 6. ZERO_Z, code 4, sits between the
// two groups.
inline constexpr Code kFreeValidity[] = {{"ALL", 0},    {"NEG_Z", 1},           {"POS_Z", 2},          {"FROM_TO", 3},
                                         {"ZERO_Z", 4}, {"NEG_Z_INCL_ZERO", 5}, {"POS_Z_INCL_ZERO", 6}};
// Two local systems are told apart here, so code 1 is MEMBER_LCS and not the plain LOCAL of
// kGlobalLocal.
inline constexpr Code kFreeCSys[] = {{"GLOBAL", 0}, {"MEMBER_LCS", 1}, {"LOAD_LCS", 2}};
// Agrees with kUniformTrapezoidal in UNIFORM alone; code 1 is DIR_X here and TRAPEZOIDAL there.
inline constexpr Code kFreeSurfaceDistribution[] = {{"UNIFORM", 0}, {"DIR_X", 1}, {"DIR_Y", 2}, {"POINTS", 3}};

}  // namespace hadrel::external::scia::object::codes
