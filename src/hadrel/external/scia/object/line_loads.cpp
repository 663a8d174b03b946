// Loads along a line: a force or a moment along a beam, and a moment or a
// force along a plane edge or an internal edge.
#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/loads.hpp"

namespace hadrel::external::scia::object {
namespace {

// The load case comes before the beam here, the reverse of the line moments below, so argument
// positions cannot be carried over from one to the other. No parameter has a default, and
// accordingly no key here has a condition. The record holds its whole serializer; only the
// enumerations are added later.
const kit::Record kLineLoad = {
    "LineLoad",
    "SciaObject",
    {"(self, object_id: int, name: str, load_case: LoadCase, beam: Beam, load_type: LineLoad.Type, "
     "distribution: LineLoad.Distribution, load_start: float, load_end: float, direction: LineLoad.Direction, "
     "c_sys: LineLoad.CSys, position_start: float, position_end: float, c_def: LineLoad.CDef, "
     "origin: LineLoad.Origin, ey: float, ez: float)",
     kOnBeam,
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_line_load")},
    {kBeamProperty, kLoadCaseProperty},
    {"_serialize_properties",
     "(self) -> dict",
     {kBeamId, code_of("load_type"), kLoadCaseId, code_of("direction"), code_of("distribution"), {"load_start"},
      {"load_end"}, code_of("c_sys"), {"position_start"}, {"position_end"}, code_of("c_def"), code_of("origin"),
      {"ey"}, {"ez"}}},
};

// (self, object_id, name, beam, load_case, m1, m2, direction, c_def, position_x1, position_x2, origin)
void check_line_moment_on_beam(const kit::Args& args) { check_absolute_positions(args[0], args[8], args[9], args[10]); }

// (self, object_id, name, edge, load_case, m1, m2, direction, c_def, position_x1, position_x2, origin)
void check_line_moment_on_plane(const kit::Args& args) {
  // The edge takes the place the beam has in the beam variant, so the positions of the arguments
  // after it are the same in both checks.
  check_edge_number(args[3]);
  check_absolute_positions(args[0], args[8], args[9], args[10]);
}

// The optional settings of a line moment, each written when given.
const std::vector<kit::Key> kLineMomentKeys = {
    {"m1", "m1"},
    {"m2", "m2", kit::When::NotNone},
    {"direction", kit::As::Value, kit::When::NotNone},
    {"c_def", kit::As::Value, kit::When::NotNone},
    {"position_x1", kit::When::NotNone},
    {"position_x2", kit::When::NotNone},
    {"origin", kit::As::Value, kit::When::NotNone},
};

// Puts the given references ahead of the seven shared settings: nine keys for a beam moment, eight
// for a plane moment, whose edge comes from edge_writer instead. The beam record below calls this
// while the program loads, so kLineMomentKeys must stay defined above that record; otherwise it
// would be read before it is filled.
std::vector<kit::Key> line_moment_keys(std::initializer_list<kit::Key> references) {
  std::vector<kit::Key> keys(references);
  keys.insert(keys.end(), kLineMomentKeys.begin(), kLineMomentKeys.end());
  return keys;
}

// m1 and m2 are kept public and the other arguments private. The shared keys depend on that split:
// those for m1 and m2 name their attribute outright, the rest leave it to the private naming.
const kit::Record kLineMomentOnBeam = {
    "LineMomentOnBeam",
    "SciaObject",
    {"(self, object_id: int, name: str, beam: Beam, load_case: LoadCase, m1: float, m2: float = None, "
     "direction: LineMomentOnBeam.Direction = None, c_def: LineMomentOnBeam.CDef = None, position_x1: float = None, "
     "position_x2: float = None, origin: LineMomentOnBeam.Origin = None)",
     {HADREL_SCIA_ID_AND_NAME, {"m1", kit::Keep::Public}, {"m2", kit::Keep::Public}},
     kit::Keep::Private, check_line_moment_on_beam, HADREL_SCIA_CREATED_BY_SENTENCE("create_line_moment_on_beam")},
    {},
    {"_serialize_properties", "(self) -> dict", line_moment_keys({kBeamId, kLoadCaseId})},
};

// Has no keys of its own, because an edge is either a plane with a number or an internal edge and
// needs edge_writer. That writer and the plane property are attached in define_line_loads.
const kit::Record kLineMomentOnPlane = {
    "LineMomentOnPlane",
    "SciaObject",
    {"(self, object_id: int, name: str, edge: Union[Tuple[Plane, int], InternalEdge], load_case: LoadCase, "
     "m1: float, m2: float = None, direction: LineMomentOnPlane.Direction = None, "
     "c_def: LineMomentOnPlane.CDef = None, position_x1: float = None, position_x2: float = None, "
     "origin: LineMomentOnPlane.Origin = None)",
     {HADREL_SCIA_ID_AND_NAME, {"m1", kit::Keep::Public}, {"m2", kit::Keep::Public}},
     kit::Keep::Private, check_line_moment_on_plane, HADREL_SCIA_CREATED_BY_SENTENCE("create_line_moment_on_plane")},
};

// (self, object_id, name, edge, load_case, p1, p2, direction, location, c_sys, c_def, position_x1, position_x2,
//  origin)
void check_line_force_surface(const kit::Args& args) {
  // Works on the arguments as passed, so a setting left out is still None here, not the default
  // its property would report.
  py::handle self = args[0], location = args[8], c_sys = args[9];
  // A plane without corner nodes (a circular one) gives no count to check an edge number against.
  check_edge_number(args[3], true);
  check_absolute_positions(self, args[10], args[11], args[12]);
  // A local system needs the load along the edge's length. A system left out is
  // the local one too, as the c_sys property reports; a location left out is
  // LENGTH then, as the location property reports.
  py::object length = self.attr("Location").attr("LENGTH");
  const bool local = is_member(self, c_sys, "CSys", "LOCAL");
  // Needs a location to be given, since None would otherwise fail the comparison with LENGTH. With
  // both left out nothing is raised; with only a location given, it must be LENGTH. If LOCAL is
  // passed outright, this exemption does not apply, and a location of None is refused as well.
  const bool local_by_default = !kit::truthy(c_sys) && kit::truthy(location);
  if ((local || local_by_default) && !location.equal(length)) {
    // With the system left out, c_sys is None, so LOCAL is looked up for the message to name the
    // system that actually applies.
    py::object system = local ? py::reinterpret_borrow<py::object>(c_sys) : self.attr("CSys").attr("LOCAL");
    kit::raise(PyExc_ValueError, "location must be " + kit::str(length) + " with c_sys = " + kit::str(system) + ".");
  }
}

// direction, p1 and p2 are public attributes. The remaining settings are stored privately just as
// given, None included, and define_line_loads adds the properties that read them.
const kit::Record kLineForceSurface = {
    "LineForceSurface",
    "SciaObject",
    {"(self, object_id: int, name: str, edge: Union[Tuple[Plane, int], InternalEdge], load_case: LoadCase, "
     "p1: float, p2: float = None, direction: LineForceSurface.Direction = None, "
     "location: LineForceSurface.Location = None, c_sys: LineForceSurface.CSys = None, "
     "c_def: LineForceSurface.CDef = None, position_x1: float = None, position_x2: float = None, "
     "origin: LineForceSurface.Origin = None)",
     {HADREL_SCIA_ID_AND_NAME, {"direction", kit::Keep::Public}, {"p1", kit::Keep::Public}, {"p2", kit::Keep::Public}},
     kit::Keep::Private, check_line_force_surface, HADREL_SCIA_CREATED_BY("create_line_load_on_plane")},
};

// The settings after direction are read from the private attributes, not the properties. A force
// without c_sys and location thus writes neither key, though its properties report LOCAL and
// LENGTH. The distribution has no key, as it only follows from whether p2 is set.
const std::vector<kit::Key> kLineForceSurfaceKeys = {
    kLoadCaseId,
    {"p1", "p1"},
    {"p2", "p2", kit::When::NotNone},
    {"direction", "direction", kit::As::Value, kit::When::NotNone},
    {"c_sys", kit::As::Value, kit::When::NotNone},
    {"location", kit::As::Value, kit::When::NotNone},
    {"c_def", kit::As::Value, kit::When::NotNone},
    {"position_x1", kit::When::NotNone},
    {"position_x2", kit::When::NotNone},
    {"origin", kit::As::Value, kit::When::NotNone},
};

// UNIFORM without p2, TRAPEZOIDAL with one (0.0 included); read from p2 on every call.
py::object line_force_distribution(const kit::Args& args) {
  py::handle self = args[0];
  // The enumeration is reached through the instance, so this relies on Distribution having been
  // nested in the class by define_line_loads.
  return self.attr("Distribution").attr(self.attr("p2").is_none() ? "UNIFORM" : "TRAPEZOIDAL");
}

}  // namespace

void define_line_loads(const kit::Module& module) {
  nest(kit::record(module, kLineLoad), "LineLoad",
       {{"CSys", codes::kGlobalLocal},
        {"CDef", codes::kCDef, codes::kBeamCDefDoc},
        {"Direction", codes::kXYZ},
        {"Distribution", codes::kUniformTrapezoidal},
        {"Origin", codes::kOrigin, codes::kBeamOriginDoc},
        {"Type", codes::kForceSelfWeight}})
      .build();
  nest(kit::record(module, kLineMomentOnBeam), "LineMomentOnBeam",
       {{"CDef", codes::kCDef, codes::kBeamCDefDoc},
        {"Direction", codes::kXYZ},
        {"Origin", codes::kOrigin, codes::kBeamOriginDoc}})
      .build();
  // The keys are told to use private names, which suits all but m1 and m2; those two carry their
  // public attribute name themselves. Only the load case is passed as a reference here.
  nest(kit::record(module, kLineMomentOnPlane), "LineMomentOnPlane",
       {{"CDef", codes::kCDef, codes::kEdgeCDefDoc},
        {"Direction", codes::kXYZ},
        {"Origin", codes::kOrigin, codes::kEdgeOriginDoc}})
      .property("plane", edge_plane_getter(), nullptr, nullptr, "(self) -> Plane")
      .method("_serialize_properties", "(self) -> dict",
              edge_writer(kit::Keys(line_moment_keys({kLoadCaseId}), kit::Keep::Private)))
      .build();

  // The builder is held in a variable, not chained as above, because members of its nested
  // enumerations are needed as property defaults before the class is built.
  kit::ClassBuilder force = kit::record(module, kLineForceSurface);
  // Captures the builder by reference, which is fine as the lambda is used only within this
  // function, while the builder is alive.
  auto nested = [&force](const NestedEnum& table) { return nest_enum(force, "LineForceSurface", table); };
  // The members picked out here and below become the values reported for settings left out. LOCAL
  // and LENGTH must agree with check_line_force_surface, which assumes the same defaults when it
  // tests a location given without a system.
  py::object local = nested({"CSys", codes::kGlobalLocal}).attr("LOCAL");
  nested({"Direction", codes::kXYZ});
  nested({"Distribution", codes::kUniformTrapezoidal});
  py::object length = nested({"Location", codes::kLengthProjection}).attr("LENGTH");
  py::object relative = nested({"CDef", codes::kCDef, codes::kEdgeCDefDoc}).attr("RELATIVE");
  py::object from_start = nested({"Origin", codes::kOrigin, codes::kEdgeOriginDoc}).attr("FROM_START");
  // The stored_or properties fill in a default only on reading; the stored attribute stays None,
  // and that keeps the setting out of the written dictionary. The two positions have no default
  // and read as None when left out.
  force.property("plane", edge_plane_getter(), nullptr, nullptr, "(self) -> Plane")
      .read_only(kLoadCaseProperty)
      .property("c_sys", kit::stored_or("_c_sys", local), nullptr, nullptr, "(self) -> LineForceSurface.CSys")
      .property("location", kit::stored_or("_location", length), nullptr, nullptr,
                "(self) -> LineForceSurface.Location")
      .property("distribution", line_force_distribution, nullptr, nullptr, "(self) -> LineForceSurface.Distribution")
      .property("c_def", kit::stored_or("_c_def", relative), nullptr, nullptr, "(self) -> LineForceSurface.CDef")
      .read_only({"position_x1", nullptr, "(self) -> Optional[float]"})
      .read_only({"position_x2", nullptr, "(self) -> Optional[float]"})
      .property("origin", kit::stored_or("_origin", from_start), nullptr, nullptr, "(self) -> LineForceSurface.Origin")
      .method("_serialize_properties", "(self) -> dict", edge_writer(kit::Keys(kLineForceSurfaceKeys)))
      .build();
}

}  // namespace hadrel::external::scia::object
