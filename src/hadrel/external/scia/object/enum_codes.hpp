// The enumerations of the SCIA objects: SCIA's own integer codes, gaps
// included. Each class makes its own enumerations from these tables, so two
// classes never share a type even where their members agree.
#pragma once

#include "kit/record.hpp"

namespace hadrel::external::scia::object::codes {

using Code = kit::EnumValue;

// The numbers are what gets written for a member, so changing one changes the output. Zero is a
// real code here and in most of the tables below, so a choice that was not made has to be told by
// None and not by a zero.
inline constexpr Code kCDef[] = {{"ABSOLUTE", 0}, {"RELATIVE", 1}};
inline constexpr Code kOrigin[] = {{"FROM_START", 0}, {"FROM_END", 1}};
// The plain three-way scale, with FREE as 0. Other tables use some of the same names with other
// numbers, so a code has a meaning only together with its table.
inline constexpr Code kFreeRigidFlexible[] = {{"FREE", 0}, {"RIGID", 1}, {"FLEXIBLE", 2}};
// Not the table behind `FreeLoad.CSys`, which is built from kFreeCSys.
inline constexpr Code kCSys[] = {{"GLOBAL", 0}, {"LOCAL", 1}};
// Runs the other way from kFreeRigidFlexible at its start: 0 is FIXED here, but FREE there.
inline constexpr Code kSupportConstraint[] = {{"FIXED", 0}, {"HINGED", 1}, {"SLIDING", 2}, {"CUSTOM", 3}};

// NonLinearFunction
inline constexpr Code kFunctionType[] = {{"TRANSLATION", 0}, {"ROTATION", 1}, {"NONLINEAR_SUBSOIL", 2}};
// RIGID and FREE have changed places compared with kFreeRigidFlexible: 0 is rigid here and free
// there. FLEXIBLE is 2 in both, so a mix-up of the two tables shows only for the other members.
inline constexpr Code kFunctionSupport[] = {{"RIGID", 0}, {"FREE", 1}, {"FLEXIBLE", 2}};

// Subsoil, Orthotropy, Concrete
inline constexpr Code kC1z[] = {{"FLEXIBLE", 0}, {"NONLINEAR_FUNCTION", 1}};
// The one member has code 3. The number is not its position in the table and must not be closed up
// to 0.
inline constexpr Code kOrthotropyType[] = {{"STANDARD", 3}};
inline constexpr Code kECPart[] = {{"GENERAL", 0}, {"BRIDGES", 1}};

// LibraryCrossSection
inline constexpr Code kLibrarySection[] = {
    {"I", 1},
    {"RECTANGULAR_HOLLOW", 2},
    {"CIRCULAR_HOLLOW", 3},
    {"L", 4},
    {"CHANNEL", 5},
    {"T", 6},
    {"FULL_RECTANGULAR", 7},
    {"FULL_CIRCULAR", 11},
    {"ASYMMETRIC_I", 101},
    {"ROLLED_Z", 102},
    {"GENERAL_COLD_FORMED", 110},
    {"COLD_FORMED_ANGLE", 111},
    {"COLD_FORMED_CHANNEL", 112},
    {"COLD_FORMED_Z", 113},
    {"COLD_FORMED_C", 114},
    {"COLD_FORMED_OMEGA", 115},
    {"COLD_FORMED_C_EAVES_BEAM", 116},
    {"COLD_FORMED_C_PLUS", 117},
    {"COLD_FORMED_ZED", 118},
    {"COLD_FORMED_ZED_ASYMMETRIC_LIPS", 119},
    {"COLD_FORMED_ZED_INCLINED_LIP", 120},
    {"COLD_FORMED_SIGMA", 121},
    {"COLD_FORMED_SIGMA_STIFFENED", 122},
    {"COLD_FORMED_SIGMA_PLUS", 123},
    {"COLD_FORMED_SIGMA_EAVES_BEAM", 124},
    {"COLD_FORMED_SIGMA_PLUS_EAVES_BEAM", 125},
    {"COLD_FORMED_ZED_BOTH_LIPS_INCLINED", 126},
    {"COLD_FORMED_I_PLUS", 127},
    {"COLD_FORMED_IS_PLUS", 128},
    {"COLD_FORMED_SIGMA_ASYMMETRIC", 129},
    {"COLD_FORMED_2C", 130},
    {"RAIL_TYPE_KA", 150},
    {"RAIL_TYPE_KF", 151},
    {"RAIL_TYPE_KG", 152},
    {"SFB", 153},
    {"IFBA", 154},
    {"IFBB", 155},
    {"THQ", 156},
    {"VIRTUAL_JOIST", 160},
    {"MINUS_L", 1002},
};

// GeneralCrossSectionElement
inline constexpr Code kElementType[] = {{"POLYGON", 0}, {"OPENING", 1}};

// ArbitraryProfileSpan
inline constexpr Code kTypeOfCss[] = {{"PRISMATIC", 0}, {"PARAM_HAUNCH", 1}, {"TWO_CSS", 2}};
// Codes 1 to 5 are the centre line and the four surfaces, 6 to 9 the corners. Each number is
// written out, so the layout of the rows has no effect.
inline constexpr Code kAlignment[] = {
    {"DEFAULT", 0},  {"CENTER_LINE", 1}, {"TOP_SURFACE", 2},    {"BOTTOM_SURFACE", 3}, {"LEFT_SURFACE", 4},
    {"RIGHT_SURFACE", 5}, {"TOP_LEFT", 6}, {"TOP_RIGHT", 7}, {"BOTTOM_LEFT", 8},    {"BOTTOM_RIGHT", 9},
};

// HingeOnBeam
inline constexpr Code kHingePosition[] = {{"BEGIN", 0}, {"END", 1}, {"BOTH", 2}};

// Plane
inline constexpr Code kPlaneType[] = {{"PLATE", 0}, {"WALL", 1}, {"SHELL", 2}};
inline constexpr Code kFEMModel[] = {{"ISOTROPIC", 0}, {"ORTHOTROPIC", 1}};

// LineSupport
inline constexpr Code kLineSupportType[] = {{"LINE", 0}, {"FOUNDATION_STRIP", 1}, {"WALL", 2}};
// The first three agree with kFreeRigidFlexible. The one-sided variants follow in pairs, press
// before tension: 3 and 4 for rigid, 5 and 6 for flexible. Code 7 stands apart from these pairs.
inline constexpr Code kLineSupportFreedom[] = {
    {"FREE", 0},
    {"RIGID", 1},
    {"FLEXIBLE", 2},
    {"RIGID_PRESS_ONLY", 3},
    {"RIGID_TENSION_ONLY", 4},
    {"FLEXIBLE_PRESS_ONLY", 5},
    {"FLEXIBLE_TENSION_ONLY", 6},
    {"NONLINEAR", 7},
};
inline constexpr Code kExtent[] = {{"FULL", 0}, {"SPAN", 1}};

// PointSupport
inline constexpr Code kPointSupportType[] = {{"STANDARD", 0}, {"PAD_FOUNDATION", 1}, {"COLUMN", 2}};

// IntegrationStrip, AveragingStrip, SectionOnPlane
inline constexpr Code kEffectiveWidthGeometry[] = {{"CONSTANT_SYMMETRIC", 0}, {"CONSTANT_ASYMMETRIC", 1}};
inline constexpr Code kEffectiveWidthDefinition[] = {{"WIDTH", 0}, {"NUMBER_OF_THICKNESS", 1}};
// The single member has code 1; there is no member for 0.
inline constexpr Code kAveragingStripType[] = {{"POINT", 1}};
// NONE is a member with a code of its own, 3, and is written as such. It is not Python's None,
// which would mean that no direction was given.
inline constexpr Code kAveragingDirection[] = {{"LONGITUDINAL", 0}, {"PERPENDICULAR", 1}, {"BOTH", 2}, {"NONE", 3}};
// 0 and 1 are relative to the element, 2 to 4 name the X, Y and Z directions in turn.
inline constexpr Code kDraw[] = {
    {"UPRIGHT_TO_ELEMENT", 0}, {"ELEMENT_PLANE", 1}, {"X_DIRECTION", 2}, {"Y_DIRECTION", 3}, {"Z_DIRECTION", 4},
};

}  // namespace hadrel::external::scia::object::codes
