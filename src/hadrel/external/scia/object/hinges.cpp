// Hinges: at the ends of a beam, with a freedom and a stiffness for each of
// its six degrees of freedom, and along a plane edge or an internal edge.
#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// Goes to both the freedom and the stiffness property, whose tuples share this order because the
// constructor fills both lists in it: index 0 is ux, index 5 is fiz.
constexpr char kSixDirections[] = "ux, uy, uz, fix, fiy, fiz";

// (self, object_id, name, beam, position, six freedoms, six stiffnesses)
py::object init_hinge_on_beam(const kit::Args& args) {
  py::handle self = args[0];
  init_scia_object(self, args[1], args[2]);
  py::list freedom, stiffness;
  // The twelve trailing arguments are two runs of six in the order ux to fiz. For fiy, i is 4: its
  // freedom is args[9] and its stiffness args[15]. A parameter added ahead of them in the
  // signature shifts both offsets.
  for (std::size_t i = 0; i < 6; ++i) {
    freedom.append(args[5 + i]);
    stiffness.append(args[11 + i]);
  }
  // The beam goes under a private name behind a read-only property, while position is a plain
  // attribute. A position assigned later therefore shows up in the next dictionary written.
  self.attr("_beam") = args[3];
  self.attr("position") = args[4];
  // The lists themselves stay private. The properties return new tuples, so a caller cannot change
  // the stored lists through them.
  self.attr("_freedom") = freedom;
  self.attr("_stiffness") = stiffness;
  return py::object();
}

// Writes the beam as its object id, the position and the freedoms as enumeration values and the
// stiffnesses as stored. All four keys are written on every call, unlike the plane hinge, which
// leaves out settings that are None.
py::object hinge_on_beam_properties(const kit::Args& args) {
  // Static, so the names are made once, at the first call, and reused by later ones. The last two
  // are read from the beam and the enumeration members, not from the hinge.
  static const kit::InternedName beam("_beam"), position("position"), freedom("_freedom"), stiffness("_stiffness"),
      object_id("object_id"), value("value");
  py::handle self = args[0];
  py::list values;
  // Keeps the stored order, since the written list has no component names and position alone tells
  // ux from fiz.
  for (py::handle member : freedom.of(self)) values.append(value.of(member));
  return kit::dict({{"beam", object_id.of(beam.of(self))},
                    {"position", value.of(position.of(self))},
                    {"freedom", std::move(values)},
                    {"stiffness", stiffness.of(self)}});
}

// (self, object_id, name, edge, ux, stiffness_ux, uy, stiffness_uy, uz, stiffness_uz, fix, stiffness_fix,
//  c_def, position_x1, position_x2, origin)
void check_hinge_on_plane(const kit::Args& args) {
  check_edge_number(args[3]);
  // These are c_def, position_x1 and position_x2. The origin, args[15], takes no part in the
  // check.
  check_absolute_positions(args[0], args[12], args[13], args[14]);
}

// The test is for None, not for zero: a stiffness_ux of 0.0 is still written, and a hinge given
// only its edge writes none of these keys. Enumeration members go out as their values, the numbers
// as they are.
const std::vector<kit::Key> kHingeOnPlaneKeys = {
    {"ux", kit::As::Value, kit::When::NotNone},          {"stiffness_ux", kit::When::NotNone},
    {"uy", kit::As::Value, kit::When::NotNone},          {"stiffness_uy", kit::When::NotNone},
    {"uz", kit::As::Value, kit::When::NotNone},          {"stiffness_uz", kit::When::NotNone},
    {"fix", kit::As::Value, kit::When::NotNone},         {"stiffness_fix", kit::When::NotNone},
    {"c_def", kit::As::Value, kit::When::NotNone},       {"position_x1", kit::When::NotNone},
    {"position_x2", kit::When::NotNone},                 {"origin", kit::As::Value, kit::When::NotNone},
};

}  // namespace

void define_hinges(const kit::Module& module) {
  kit::ClassBuilder on_beam = nest(scia_class(module, "HingeOnBeam"), "HingeOnBeam",
                                   {{"Position", codes::kHingePosition}});
  // The freedoms default to FREE of the class's own enumeration, one member for every call.
  py::object free = nest_enum(on_beam, "HingeOnBeam", {"Freedom", codes::kFreeRigidFlexible}).attr("FREE");
  // FREE in the signature is only a word; the pair at the end supplies the object behind it. That
  // is why the Freedom enumeration is nested before the constructor is declared.
  on_beam
      .method("__init__",
              "(self, object_id: int, name: str, beam: Beam, position: HingeOnBeam.Position, "
              "freedom_ux: HingeOnBeam.Freedom = FREE, freedom_uy: HingeOnBeam.Freedom = FREE, "
              "freedom_uz: HingeOnBeam.Freedom = FREE, freedom_fix: HingeOnBeam.Freedom = FREE, "
              "freedom_fiy: HingeOnBeam.Freedom = FREE, freedom_fiz: HingeOnBeam.Freedom = FREE, "
              "stiffness_ux: float = 0, stiffness_uy: float = 0, stiffness_uz: float = 0, "
              "stiffness_fix: float = 0, stiffness_fiy: float = 0, stiffness_fiz: float = 0)",
              init_hinge_on_beam, HADREL_SCIA_CREATED_BY("create_hinge_on_beam"), {{"FREE", free}})
      .read_only({"beam", nullptr, "(self) -> Beam"})
      .property(
          "freedom", [](const kit::Args& args) { return py::tuple(args[0].attr("_freedom")); }, nullptr,
          kSixDirections,
          "(self) -> Tuple[HingeOnBeam.Freedom, HingeOnBeam.Freedom, HingeOnBeam.Freedom, HingeOnBeam.Freedom, "
          "HingeOnBeam.Freedom, HingeOnBeam.Freedom]")
      .property(
          "stiffness", [](const kit::Args& args) { return py::tuple(args[0].attr("_stiffness")); }, nullptr,
          kSixDirections, "(self) -> Tuple[float, float, float, float, float, float]")
      .method("_serialize_properties", "(self) -> dict", hinge_on_beam_properties)
      .build();

  // Here the settings default to None instead of FREE, so one left out stays distinguishable and
  // is not written. The constructor needs no function of its own, as each argument is stored under
  // its own name.
  nest(scia_class(module, "HingeOnPlane"), "HingeOnPlane",
       {{"CDef", codes::kCDef}, {"Freedom", codes::kFreeRigidFlexible}, {"Origin", codes::kOrigin}})
      .init("SciaObject",
            {"(self, object_id: int, name: str, edge: Union[Tuple[Plane, int], InternalEdge], "
             "ux: HingeOnPlane.Freedom = None, stiffness_ux: float = None, uy: HingeOnPlane.Freedom = None, "
             "stiffness_uy: float = None, uz: HingeOnPlane.Freedom = None, stiffness_uz: float = None, "
             "fix: HingeOnPlane.Freedom = None, stiffness_fix: float = None, c_def: HingeOnPlane.CDef = None, "
             "position_x1: float = None, position_x2: float = None, origin: HingeOnPlane.Origin = None)",
             {HADREL_SCIA_ID_AND_NAME}, kit::Keep::Private, check_hinge_on_plane,
             HADREL_SCIA_CREATED_BY("create_hinge_on_plane")})
      .property("plane", edge_plane_getter(), nullptr, nullptr, "(self) -> Plane")
      .method("_serialize_properties", "(self) -> dict", edge_writer(kit::Keys(kHingeOnPlaneKeys)))
      .build();
}

}  // namespace hadrel::external::scia::object
