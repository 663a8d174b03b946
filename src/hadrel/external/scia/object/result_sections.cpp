// Places of the model at which SCIA reports or smooths results: sections on
// beams and through planes, integration strips and averaging strips.
#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// Registers the classes for result sections and strips, whose objects keep their arguments and
// write them back as one dictionary, with beams and planes reduced to their ids. Three of them go
// straight from a table through nesting to the built class. The integration strip is assembled by
// hand, because its constructor has enumeration members as defaults and those exist only once its
// enumerations have been made. In the tables, the Keep after the list of kept arguments applies to
// the arguments not listed, and a key names its attribute explicitly where it departs from that.
const kit::Record kSectionOnBeam = {
    "SectionOnBeam",
    "SciaObject",
    {"(self, object_id: int, name: str, beam: Beam, c_def: SectionOnBeam.CDef, position_x: float, "
     "origin: SectionOnBeam.Origin, repeat: int, delta_x: float)",
     {HADREL_SCIA_ID_AND_NAME, {"beam", kit::Keep::Private}},
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_section_on_beam")},
    {{"beam", nullptr, "(self) -> Beam"}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"beam", "_beam", kit::As::Id},
      {"c_def", kit::As::Value},
      {"position_x"},
      {"origin", kit::As::Value},
      {"repeat"},
      {"delta_x"}}},
};

// Here the unlisted arguments, draw and direction_of_cut, are private, while the two points are
// public. That is why the point keys repeat their name as the attribute to read. Both optional
// settings are omitted from the entry when they are None.
const kit::Record kSectionOnPlane = {
    "SectionOnPlane",
    "SciaObject",
    {"(self, object_id: int, name: str, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], "
     "draw: SectionOnPlane.Draw = None, direction_of_cut: Tuple[float, float, float] = None)",
     {HADREL_SCIA_ID_AND_NAME, {"point_1", kit::Keep::Public}, {"point_2", kit::Keep::Public}},
     kit::Keep::Private, nullptr, HADREL_SCIA_CREATED_BY("create_section_on_plane")},
    {},
    {"_serialize_properties",
     "(self) -> dict",
     {{"point_1", "point_1"},
      {"point_2", "point_2"},
      {"draw", kit::As::Value, kit::When::NotNone},
      {"direction_of_cut", kit::When::NotNone}}},
};

// The effective width, which the model builder never sets, defaults to the
// members of value 0 of the two enumerations.
const kit::Init kIntegrationStripInit = {
    "(self, object_id: int, name: str, plane: Plane, point_1: Tuple[float, float, float], "
    "point_2: Tuple[float, float, float], width: float, "
    "effective_width_geometry: IntegrationStrip._EffectiveWidthGeometry = CONSTANT_SYMMETRIC, "
    "effective_width_definition: IntegrationStrip._EffectiveWidthDefinition = WIDTH)",
    {HADREL_SCIA_ID_AND_NAME,
     {"point_1", kit::Keep::Public},
     {"point_2", kit::Keep::Public},
     {"width", kit::Keep::Public}},
    kit::Keep::Private,
    nullptr,
    HADREL_SCIA_CREATED_BY("create_integration_strip"),
};

// Keys without an attribute name are read from the private attribute, such as `_plane` for the
// plane. The width and the points are kept publicly, so they name their attribute. No key has a
// None condition, so the two effective width settings are written even when the caller left them
// at their defaults.
const std::vector<kit::Key> kIntegrationStripKeys = {
    {"effective_width_geometry", kit::As::Value},
    {"effective_width_definition", kit::As::Value},
    {"width", "width"},
    {"plane", kit::As::Id},
    {"point_1", "point_1"},
    {"point_2", "point_2"},
};

// The argument strip_type changes name twice: it is kept as `_type` and written under the key
// "type". The plane is also private and so needs its attribute spelled out, while the remaining
// arguments are public and are read under their own names.
const kit::Record kAveragingStrip = {
    "AveragingStrip",
    "SciaObject",
    {"(self, object_id: int, name: str, plane: Plane, strip_type: AveragingStrip.Type, "
     "point_1: Tuple[float, float, float], width: float, length: float, angle: float, "
     "direction: AveragingStrip.Direction)",
     {HADREL_SCIA_ID_AND_NAME, {"plane", kit::Keep::Private}, {"strip_type", kit::Keep::Private, "_type"}},
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_averaging_strip")},
    {{"plane", nullptr, "(self) -> Plane"}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"plane", "_plane", kit::As::Id},
      {"type", "_type", kit::As::Value},
      {"point_1"},
      {"width"},
      {"length"},
      {"angle"},
      {"direction", kit::As::Value}}},
};

}  // namespace

// Separate from the strips because the module declares this class earlier, before the load groups.
void define_section_on_beam(const kit::Module& module) {
  nest(kit::record(module, kSectionOnBeam), "SectionOnBeam", {{"CDef", codes::kCDef}, {"Origin", codes::kOrigin}})
      .build();
}

void define_strips_and_plane_sections(const kit::Module& module) {
  kit::ClassBuilder integration = scia_class(module, "IntegrationStrip");
  // Calling the new enumeration with 0 looks up the member by its value, so the table must keep a
  // member of value 0 or the module cannot be set up. The same holds for the width definition
  // below.
  py::object symmetric = nest_enum(integration, "IntegrationStrip",
                                   {"_EffectiveWidthGeometry", codes::kEffectiveWidthGeometry})(0);
  py::object width = nest_enum(integration, "IntegrationStrip",
                               {"_EffectiveWidthDefinition", codes::kEffectiveWidthDefinition})(0);
  // The signature text writes its defaults as the bare names CONSTANT_SYMMETRIC and WIDTH, and the
  // list passed with the constructor ties those names to the members fetched above. A default
  // renamed in the signature must be renamed in that list too.
  integration
      .method("__init__", kIntegrationStripInit.signature,
              kit::constructor(kModule, "SciaObject", kIntegrationStripInit), kIntegrationStripInit.doc,
              {{"CONSTANT_SYMMETRIC", symmetric}, {"WIDTH", width}})
      .read_only({"plane", nullptr, "(self) -> Plane"})
      .writer("_serialize_properties", "(self) -> dict", kit::Keys(kIntegrationStripKeys))
      .build();
  nest(kit::record(module, kAveragingStrip), "AveragingStrip",
       {{"Type", codes::kAveragingStripType}, {"Direction", codes::kAveragingDirection}})
      .build();
  nest(kit::record(module, kSectionOnPlane), "SectionOnPlane", {{"Draw", codes::kDraw}}).build();
}

}  // namespace hadrel::external::scia::object
