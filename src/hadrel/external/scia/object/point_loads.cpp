// Concentrated loads: a force or a moment in a node, and a force on a beam.
#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/loads.hpp"

namespace hadrel::external::scia::object {
namespace {

// Describes three point load classes as constant tables and registers them with the Python module.
// Each table pairs a constructor signature with the arguments it keeps and the keys its writer
// puts into the model entry, so an argument can be followed from signature to output within one
// table. The function at the end turns each table into a class, nests the enumerations its
// signature refers to, and builds it. A renamed parameter has to change in the signature and in
// the key list together.
const kit::Record kPointLoadNode = {
    "PointLoadNode",
    "SciaObject",
    {"(self, object_id: int, name: str, node: Node, load_case: LoadCase, load: float, "
     "direction: PointLoadNode.Direction = None, c_sys: PointLoadNode.CSys = None, "
     "angle: Tuple[float, float, float] = None)",
     kOnNode, kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_point_load_node")},
    {kNodeProperty, kLoadCaseProperty},
    {"_serialize_properties",
     "(self) -> dict",
     {kNodeId, kLoadCaseId, {"load"}, code_of("direction", kit::When::NotNone), code_of("c_sys", kit::When::NotNone),
      {"angle", kit::When::NotNone}}},
};

// Direction, type and value are required and written unconditionally, while every later setting is
// left out when it is None. The test is for None, not for zero: position_x = 0.0 is still written.
// The angle can be passed by keyword only, as it follows the * in the signature.
const kit::Record kPointLoad = {
    "PointLoad",
    "SciaObject",
    {"(self, object_id: int, name: str, load_case: LoadCase, beam: Beam, direction: PointLoad.Direction, "
     "load_type: PointLoad.Type, load_value: float, c_sys: PointLoad.CSys = None, c_def: PointLoad.CDef = None, "
     "position_x: float = None, origin: PointLoad.Origin = None, repeat: int = None, ey: float = None, "
     "ez: float = None, *, angle: Tuple[float, float, float] = None)",
     kOnBeam,
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_point_load")},
    {kBeamProperty, kLoadCaseProperty},
    {"_serialize_properties",
     "(self) -> dict",
     {kBeamId, kLoadCaseId, code_of("direction"), code_of("load_type"), {"load_value"},
      code_of("c_sys", kit::When::NotNone), code_of("c_def", kit::When::NotNone), {"position_x", kit::When::NotNone},
      code_of("origin", kit::When::NotNone), {"repeat", kit::When::NotNone}, {"ey", kit::When::NotNone},
      {"ez", kit::When::NotNone}, {"angle", kit::When::NotNone}}},
};

// Unlike a force in a node, a moment requires both direction and c_sys, so neither key has a None
// condition and both appear in every entry. It takes no angle.
const kit::Record kPointMomentNode = {
    "PointMomentNode",
    "SciaObject",
    {"(self, object_id: int, name: str, node: Node, load_case: LoadCase, load: float, "
     "direction: PointMomentNode.Direction, c_sys: PointMomentNode.CSys)",
     kOnNode, kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY_SENTENCE("create_point_moment_node")},
    {kNodeProperty, kLoadCaseProperty},
    {"_serialize_properties",
     "(self) -> dict",
     {kNodeId, kLoadCaseId, {"load"}, code_of("direction"), code_of("c_sys")}},
};

}  // namespace

void define_point_loads(const kit::Module& module) {
  nest(kit::record(module, kPointLoadNode), "PointLoadNode",
       {{"CSys", codes::kGlobalLocal}, {"Direction", codes::kXYZ}})
      .build();
  // The nested names must stay equal to those in the signature text, which refers to
  // PointLoad.CDef, PointLoad.Origin and so on.
  nest(kit::record(module, kPointLoad), "PointLoad",
       {{"CSys", codes::kGlobalLocal},
        {"CDef", codes::kCDef, codes::kBeamCDefDoc},
        {"Direction", codes::kXYZ},
        {"Distribution", codes::kUniformTrapezoidal},
        {"Origin", codes::kOrigin, codes::kBeamOriginDoc},
        {"Type", codes::kForce}})
      .build();
  nest(kit::record(module, kPointMomentNode), "PointMomentNode",
       {{"CSys", codes::kGlobalLocal}, {"Direction", codes::kXYZ}})
      .build();
}

}  // namespace hadrel::external::scia::object
