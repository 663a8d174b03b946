// Temperature loads: along a stretch of a beam, and over a plane.
#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/loads.hpp"

namespace hadrel::external::scia::object {
namespace {

// Builds two temperature load classes from tables. The beam load takes its distribution from the
// caller and has no check of its own. The plane load derives it instead: one function refuses an
// incomplete set of differences, another sets _distribution from what was given.
const kit::Record kThermalLoad = {
    "ThermalLoad",
    "SciaObject",
    {"(self, object_id: int, name: str, load_case: LoadCase, beam: Beam, distribution: ThermalLoad.Distribution, "
     "delta: float, left_delta: float, right_delta: float, top_delta: float, bottom_delta: float, "
     "position_start: float, position_end: float, c_def: ThermalLoad.CDef, origin: ThermalLoad.Origin)",
     kOnBeam,
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_thermal_load")},
    {kBeamProperty, kLoadCaseProperty},
    {"_serialize_properties",
     "(self) -> dict",
     {kBeamId, kLoadCaseId, code_of("distribution"), {"delta"}, {"left_delta"}, {"right_delta"}, {"top_delta"},
      {"bottom_delta"}, code_of("c_def"), {"position_start"}, {"position_end"}, code_of("origin")}},
};

// (self, object_id, name, load_case, plane, delta, top_delta, bottom_delta): without one
// difference over the thickness, one for each face.
void check_thermal_surface_load(const kit::Args& args) {
  // A delta of 0.0 counts as given. With delta = None, top_delta = 5 and no bottom_delta this
  // raises; with a delta, the face values are not looked at.
  if (args[5].is_none() && (args[6].is_none() || args[7].is_none()))
    kit::raise(PyExc_ValueError, "top_delta and bottom_delta must be defined if delta = None");
}

// The distribution follows from what is given: constant with one difference, linear with two.
void settle_thermal_surface_load(const kit::Args& args) {
  py::handle self = args[0];
  // Only delta decides: delta = 10 gives CONSTANT even when both face values are given too. LINEAR
  // relies on the check above having found both faces.
  self.attr("_distribution") = self.attr("Distribution").attr(args[5].is_none() ? "LINEAR" : "CONSTANT");
}

const kit::Record kThermalSurfaceLoad = {
    "ThermalSurfaceLoad",
    "SciaObject",
    {"(self, object_id: int, name: str, load_case: LoadCase, plane: Plane, delta: float = None, "
     "top_delta: float = None, bottom_delta: float = None)",
     kOnPlane,
     kit::Keep::Public, check_thermal_surface_load, HADREL_SCIA_CREATED_BY("create_thermal_surface_load"),
     settle_thermal_surface_load},
    {},
    {"_serialize_properties", "(self) -> dict", {kPlaneId, kLoadCaseId, {"delta"}, {"top_delta"}, {"bottom_delta"}}},
};

}  // namespace

void define_thermal_loads(const kit::Module& module) {
  nest(kit::record(module, kThermalLoad), "ThermalLoad",
       {{"Distribution", codes::kConstantLinear},
        {"CDef", codes::kCDef, codes::kBeamCDefDoc},
        {"Origin", codes::kOrigin, codes::kBeamOriginDoc}})
      .build();
  // Distribution is absent from this constructor's signature, but settle_thermal_surface_load
  // reads it from the instance, so construction would fail without it.
  nest(kit::record(module, kThermalSurfaceLoad), "ThermalSurfaceLoad", {{"Distribution", codes::kConstantLinear}})
      .build();
}

}  // namespace hadrel::external::scia::object
