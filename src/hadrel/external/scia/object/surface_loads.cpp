// A load spread over a whole plane.
#include "hadrel/external/scia/object/loads.hpp"

namespace hadrel::external::scia::object {
namespace {

// Builds the SurfaceLoad class from one table, which gives the constructor's arguments, the
// properties for plane and load case, and the keys that serialization writes, in order.
const kit::Record kSurfaceLoad = {
    "SurfaceLoad",
    "SciaObject",
    {"(self, object_id: int, name: str, load_case: LoadCase, plane: Plane, direction: SurfaceLoad.Direction, "
     "load_type: SurfaceLoad.Type, load_value: float, c_sys: SurfaceLoad.CSys, location: SurfaceLoad.Location)",
     kOnPlane,
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_surface_load")},
    {kPlaneProperty, kLoadCaseProperty},
    {"_serialize_properties",
     "(self) -> dict",
     {kPlaneId, kLoadCaseId, code_of("direction"), code_of("load_type"), {"load_value"}, code_of("c_sys"),
      code_of("location")}},
};

}  // namespace

void define_surface_loads(const kit::Module& module) {
  // The constructor's signature names these four enumerations as SurfaceLoad.Direction and so on,
  // so the nested names and the signature text must change together.
  nest(kit::record(module, kSurfaceLoad), "SurfaceLoad",
       {{"Direction", codes::kXYZ},
        {"Type", codes::kForceSelfWeight},
        {"CSys", codes::kGlobalLocal},
        {"Location", codes::kLengthProjection}})
      .build();
}

}  // namespace hadrel::external::scia::object
