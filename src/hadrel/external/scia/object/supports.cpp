// Supports other than line supports: a plane bedded on a subsoil, a support
// in a node, and a support at a point of a beam, optionally repeated along it.
#include <vector>

#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/support_components.hpp"

namespace hadrel::external::scia::object {
namespace {

// Registers three Python support classes from constant tables: a constructor signature, how its
// arguments are stored, and a _serialize_properties method that turns an instance into a dict. The
// surface support is a complete kit::Record. The two point supports have written-out serializers,
// because their freedoms and stiffnesses need more than a plain key list. Planes, subsoils, nodes
// and beams are written by id, never as nested objects. Argument checks read by position, so a
// signature and the indexes in its check must change together.
const kit::Record kSurfaceSupport = {
    "SurfaceSupportSurface",
    "SciaObject",
    {"(self, object_id: int, name: str, plane: Plane, subsoil: Subsoil)", {HADREL_SCIA_ID_AND_NAME},
     kit::Keep::Private, nullptr, HADREL_SCIA_CREATED_BY("create_surface_support")},
    {{"plane", nullptr, "(self) -> Plane"}, {"subsoil", nullptr, "(self) -> Subsoil"}},
    {"_serialize_properties", "(self) -> dict", {{"plane", kit::As::Id}, {"subsoil", kit::As::Id}}},
};

// node and angle depart from the Public default and land in _node and _angle, the names that the
// key tables below read. The other arguments keep their own names as attributes.
const kit::Init kPointSupportInit = {
    "(self, object_id: int, name: str, node: Node, spring_type: PointSupport.Type, "
    "freedom: Tuple[PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, "
    "PointSupport.Freedom, PointSupport.Freedom], stiffness: Tuple[float, float, float, float, float, float], "
    "c_sys: PointSupport.CSys, default_size: float = 0.2, angle: Tuple[float, float, float] = None)",
    {HADREL_SCIA_ID_AND_NAME, {"node", kit::Keep::Private}, {"angle", kit::Keep::Private}},
    kit::Keep::Public,
    nullptr,
    HADREL_SCIA_CREATED_BY("create_point_support"),
};

// The node, the constraint and the spring type; then the freedoms; then the
// rest, the angle only when it tests true.
const std::vector<kit::Key> kPointSupportHead = {
    {"node", "_node", kit::As::Id}, {"constraint", "constraint", kit::As::Value}, {"spring_type", kit::As::Value}};
// An angle of None or () is left out, while (0.0, 0.0, 0.0) is a non-empty tuple and is written.
const std::vector<kit::Key> kPointSupportTail = {
    {"stiffness"}, {"default_size"}, {"c_sys", kit::As::Value}, {"angle", "_angle", kit::When::Truthy}};

// The keys are split into two lists so that "freedom" falls between "spring_type" and "stiffness":
// a dict keeps insertion order. Both lists are built once, when the body is made, and reused by
// each call.
kit::Body point_support_properties() {
  return [head = kit::Keys(kPointSupportHead, kit::Keep::Public),
          tail = kit::Keys(kPointSupportTail, kit::Keep::Public)](const kit::Args& args) {
    static const kit::InternedName freedom("freedom");
    py::handle self = args[0];
    py::dict written = head(self);
    kit::set_item(written, freedom, py::tuple(member_values(freedom.of(self))));
    add_keys(written, self, tail);
    return written;
  };
}

// (self, object_id, name, beam, then the freedom and stiffness of component c at 4 + 2c, 5 + 2c,
//  default_size, c_sys, c_def, position_x, origin, repeat, delta_x)
void check_point_support_on_beam(const kit::Args& args) {
  py::handle self = args[0];
  // For c = 2 this reads z from args[8] and its stiffness from args[9]; the last pair, rz, is
  // args[14] and args[15].
  for (std::size_t c = 0; c < 6; ++c) {
    py::handle freedom = args[4 + 2 * c];
    // Only a missing stiffness is refused, so 0.0 counts as given, and a stiffness beside a
    // freedom that is not FLEXIBLE passes.
    if (args[5 + 2 * c].is_none() && is_member(self, freedom, "Freedom", "FLEXIBLE"))
      raise_undefined("stiffness", kComponents[c], freedom);
  }
  py::handle repeat = args[21];
  // Without repeat, delta_x is not examined, and a delta_x given alone is still written.
  if (repeat.is_none()) return;
  // The comparison is Python's own: 0 and -3 are refused here, and a value that has no order with
  // int raises its own error.
  if (repeat < py::int_(1)) kit::raise(PyExc_ValueError, "repeat must be higher than 0");
  // A single support needs no spacing, so repeat = 1 passes alone; repeat = 3 needs a delta_x.
  if (repeat > py::int_(1) && args[22].is_none())
    kit::raise(PyExc_ValueError, "delta_x must be defined when repeat is higher than 1");
}

const kit::Init kPointSupportOnBeamInit = {
    "(self, object_id: int, name: str, beam: Beam, x: PointSupportLine.Freedom = None, stiffness_x: float = None, "
    "y: PointSupportLine.Freedom = None, stiffness_y: float = None, z: PointSupportLine.Freedom = None, "
    "stiffness_z: float = None, rx: PointSupportLine.Freedom = None, stiffness_rx: float = None, "
    "ry: PointSupportLine.Freedom = None, stiffness_ry: float = None, rz: PointSupportLine.Freedom = None, "
    "stiffness_rz: float = None, default_size: float = None, c_sys: PointSupportLine.CSys = None, "
    "c_def: PointSupportLine.CDef = None, position_x: float = None, origin: PointSupportLine.Origin = None, "
    "repeat: int = None, delta_x: float = None)",
    {HADREL_SCIA_ID_AND_NAME},
    kit::Keep::Private,
    check_point_support_on_beam,
    HADREL_SCIA_CREATED_BY("create_point_support_on_beam"),
};

// The settings after the components, each written only when given.
const std::vector<kit::Key> kPointSupportOnBeamSettings = {
    {"default_size", kit::When::NotNone},         {"c_sys", kit::As::Value, kit::When::NotNone},
    {"c_def", kit::As::Value, kit::When::NotNone}, {"position_x", kit::When::NotNone},
    {"origin", kit::As::Value, kit::When::NotNone}, {"repeat", kit::When::NotNone},
    {"delta_x", kit::When::NotNone}};

// Unlike point_support_properties, no Keep::Public is passed to kit::Keys, since this class stores
// its arguments privately.
kit::Body point_support_on_beam_properties() {
  return [settings = kit::Keys(kPointSupportOnBeamSettings)](const kit::Args& args) {
    static const kit::InternedName beam("_beam"), object_id("object_id");
    py::handle self = args[0];
    py::dict written;
    written["beam"] = object_id.of(beam.of(self));
    py::list freedoms = stored_freedom_values(self), stiffnesses = stored_stiffnesses(self);
    // One given component is enough to write the whole list, so positions in it still tell the
    // components apart. With none given the key is absent.
    if (any_given(freedoms)) written["freedom"] = freedoms;
    if (any_given(stiffnesses)) written["stiffness"] = stiffnesses;
    add_keys(written, self, settings);
    return written;
  };
}

}  // namespace

void define_surface_support(const kit::Module& module) { kit::record(module, kSurfaceSupport).build(); }

void define_point_supports(const kit::Module& module) {
  // constraint is no constructor argument: custom_constraint computes it at each read, and the
  // serializer picks it up through this property. It has no setter.
  nest(scia_class(module, "PointSupport"), "PointSupport",
       {{"Constraint", codes::kSupportConstraint},
        {"Type", codes::kPointSupportType},
        {"Freedom", codes::kFreeRigidFlexible},
        {"CSys", codes::kCSys}})
      .init("SciaObject", kPointSupportInit)
      .read_only({"node", nullptr, "(self) -> Node"})
      .property("constraint", custom_constraint, nullptr, nullptr, "(self) -> PointSupport.Constraint")
      .method("_serialize_properties", "(self) -> dict", point_support_properties())
      .build();

  // check_point_support_on_beam looks up "Freedom" through the instance, so this nested name, and
  // a FLEXIBLE member in it, must stay.
  nest(scia_class(module, "PointSupportLine"), "PointSupportLine",
       {{"Freedom", codes::kFreeRigidFlexible},
        {"CSys", codes::kCSys},
        {"CDef", codes::kCDef},
        {"Origin", codes::kOrigin}})
      .init("SciaObject", kPointSupportOnBeamInit)
      .method("_serialize_properties", "(self) -> dict", point_support_on_beam_properties())
      .build();
}

}  // namespace hadrel::external::scia::object
