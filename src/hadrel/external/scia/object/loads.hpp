// What the loads share: how they keep and write the load case and the member
// that carries them.
#pragma once

#include <vector>

#include "hadrel/external/scia/object/load_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {

// HADREL_SCIA_CREATED_BY for the constructors whose documentation ends its sentence with a full stop.
#define HADREL_SCIA_CREATED_BY_SENTENCE(operation)                                                  \
  "\n        Do not use this __init__ directly, but create the object by :meth:`~.scia.Model." operation \
  "`.\n        "

// The referenced objects are kept privately, behind read-only properties, and written as their ids.
inline constexpr kit::Key kLoadCaseId = {"load_case", "_load_case", kit::As::Id};
inline constexpr kit::Key kBeamId = {"beam", "_beam", kit::As::Id};
inline constexpr kit::Key kPlaneId = {"plane", "_plane", kit::As::Id};
inline constexpr kit::Key kNodeId = {"node", "_node", kit::As::Id};

// What a load on a node, a beam or a plane hands to SciaObject and keeps privately.
// A copy in each unit, made before the unit's own tables that read it: the made-once
// copy of an inline variable may be made after them, when the unit shares its library
// with other units.
const std::vector<kit::Kept> kOnNode = {
    HADREL_SCIA_ID_AND_NAME, {"node", kit::Keep::Private}, {"load_case", kit::Keep::Private}};
const std::vector<kit::Kept> kOnBeam = {
    HADREL_SCIA_ID_AND_NAME, {"load_case", kit::Keep::Private}, {"beam", kit::Keep::Private}};
const std::vector<kit::Kept> kOnPlane = {
    HADREL_SCIA_ID_AND_NAME, {"load_case", kit::Keep::Private}, {"plane", kit::Keep::Private}};

inline const kit::ReadOnly kLoadCaseProperty = {"load_case", nullptr, "(self) -> LoadCase"};
inline const kit::ReadOnly kBeamProperty = {"beam", nullptr, "(self) -> Beam"};
inline const kit::ReadOnly kPlaneProperty = {"plane", nullptr, "(self) -> Plane"};
inline const kit::ReadOnly kNodeProperty = {"node", nullptr, "(self) -> Node"};

// A public setting written as its enumeration member's value, always or only when given.
constexpr kit::Key code_of(const char* key, kit::When when = kit::When::Always) { return {key, kit::As::Value, when}; }

}  // namespace hadrel::external::scia::object
