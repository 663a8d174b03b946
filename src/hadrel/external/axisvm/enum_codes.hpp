// The enumerations of the AxisVM model: AxisVM's own numeric codes, gaps
// included. Each owner class makes its own types from these tables, so that two
// enumerations never share a member even where name and value agree.
#pragma once

#include "kit/record.hpp"

namespace hadrel::external::axisvm::codes {

using Code = kit::EnumValue;

inline constexpr Code kReferenceType[] = {{"POINT", 1}, {"VECTOR", 2}, {"AXIS", 3}, {"PLANE", 4}, {"ANGLE", 5}};

// No design code has the value 3.
inline constexpr Code kDesignCode[] = {
    {"OTHER", 0},
    {"HUNGARIAN_MSZ", 1},
    {"EURO_CODE", 2},
    {"ROMANIAN_STAS", 4},
    {"DUTCH_NEN", 5},
    {"GERMAN_DIN1045_1", 6},
    {"SWISS_SIA26X", 7},
    {"EURO_CODE_GER", 8},
    {"ITALIAN", 9},
    {"EURO_CODE_AUSTRIAN", 10},
    {"EURO_CODE_UK", 11},
    {"EURO_CODE_NL", 12},
    {"EURO_CODE_FIN", 13},
    {"EURO_CODE_RO", 14},
    {"EURO_CODE_HU", 15},
    {"EURO_CODE_CZ", 16},
    {"EURO_CODE_B", 17},
    {"EURO_CODE_PL", 18},
    {"EURO_CODE_DK", 19},
    {"EURO_CODE_S", 20},
    {"US", 21},
    {"CA_NBCC", 22},
    {"CA_ONTARIO", 23},
    {"CA_BRIDGE", 24},
    {"EURO_CODE_SK", 25},
};

inline constexpr Code kProcess[] = {{"OTHER", 0}, {"ROLLED", 1}, {"WELDED", 2}, {"COLD_FORMED", 3}};
inline constexpr Code kGeomType[] = {{"STRAIGHT_LINE", 0}, {"CIRCLE_ARC", 1}};
inline constexpr Code kMemberType[] = {{"BEAM", 1}, {"RIB", 2}};

inline constexpr Code kSurfaceType[] = {
    {"HOLE", 0}, {"MEMBRANE_STRESS", 1}, {"MEMBRANE_STRAIN", 2}, {"PLATE", 3}, {"SHELL", 4}};
inline constexpr Code kMeshType[] = {{"ADAPTIVE", 0}, {"UNIFORM", 1}};
inline constexpr Code kMeshGeometry[] = {{"TRIANGLE", 0}, {"QUAD", 1}, {"MIXED", 2}};
inline constexpr Code kEccentricityType[] = {
    {"CONSTANT", 1}, {"ONE_WAY", 2}, {"TWO_WAY", 3}, {"TOP_ALIGNED", 4}, {"BOTTOM_ALIGNED", 5}};

inline constexpr Code kNonLinearity[] = {{"LINEAR", 0}, {"TENSION_ONLY", 1}, {"COMPRESSION_ONLY", 2}};

inline constexpr Code kLoadCaseType[] = {{"STANDARD", 0}};
inline constexpr Code kDistributionType[] = {{"GLOBAL", 0}, {"LOCAL", 1}, {"PROJECTED", 2}};
inline constexpr Code kSurfaceDistributionType[] = {{"SURFACE", 0}, {"PROJECTED", 1}};
inline constexpr Code kSystem[] = {{"GLOBAL", 0}, {"LOCAL", 1}, {"REFERENCE", 2}};
inline constexpr Code kLoadDistributionType[] = {{"CONSTANT", 0}, {"LINEAR", 1}};
inline constexpr Code kAxis[] = {{"X", 0}, {"Y", 1}, {"Z", 2}, {"XX", 3}, {"YY", 4}, {"ZZ", 5}};

// A name declared with a value that an earlier name has is an alias of that member.
inline constexpr Code kCombinationType[] = {
    {"OTHER", 0},
    {"SLS_1", 1},
    {"SLS_CHAR", 1},
    {"SLS_2", 2},
    {"SLS_FREQ", 2},
    {"SLS_3", 3},
    {"SLS_QUASI", 3},
    {"ULS_1", 4},
    {"ULS", 4},
    {"ULS_2", 5},
    {"ULS_SEISMIC", 5},
    {"ULS_3", 6},
    {"ULS_EXCEPTIONAL", 6},
    {"ULS_ALL", 7},
    {"ULS_AB", 8},
    {"ULS_A", 9},
    {"ULS_B", 10},
    {"ULS_ALL_AB", 11},
    {"ULS_A1", 12},
    {"ULS_A2", 13},
    {"ULS_A3", 14},
    {"ULS_A4", 15},
    {"ULS_A5", 16},
    {"ULS_A6", 17},
    {"ULS_A7", 18},
    {"ULS_A8", 19},
};

inline constexpr Code kUserInteraction[] = {
    {"USER_INTERACTION", 0}, {"AUTO_CORRECT", 1},          {"NO_AUTO_CORRECT", 2},
    {"AUTO_CORRECT_NO_SHOW", 3}, {"NO_AUTO_CORRECT_NO_SHOW", 4}};

inline constexpr Code kSectionType[] = {{"PLANE", 0}, {"SEGMENT", 1}};

}  // namespace hadrel::external::axisvm::codes
