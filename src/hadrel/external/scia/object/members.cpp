// The line-shaped skeleton: nodes, beams, cross-links between beams, and the
// arbitrary profiles that vary a beam's section span by span.
#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// The coordinates are public and are read when the node is written, so a change made after
// creation reaches the output.
const kit::Record kNode = {
    "Node",
    "SciaObject",
    {"(self, object_id: int, name: str, x: float, y: float, z: float)", {HADREL_SCIA_ID_AND_NAME},
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_node")},
    {},
    {"_serialize_properties", "(self) -> dict", {{"x"}, {"y"}, {"z"}}},
};

// The nodes and the cross-section sit behind read-only properties and are written as ids, so the
// beam's entry refers to them and does not repeat their contents. lcs_rotation is the one setting
// here kept publicly, and its key therefore names that public attribute outright. The last three
// keys are left out when their value is None; a rotation of 0.0 is still written.
const kit::Record kBeam = {
    "Beam",
    "SciaObject",
    {"(self, object_id: int, name: str, begin_node: Node, end_node: Node, cross_section: CrossSection, "
     "ez: float = None, lcs_rotation: float = None, layer: Layer = None)",
     {HADREL_SCIA_ID_AND_NAME, {"lcs_rotation", kit::Keep::Public}},
     kit::Keep::Private, nullptr, HADREL_SCIA_CREATED_BY("create_beam")},
    {{"begin_node", nullptr, "(self) -> Node"},
     {"end_node", nullptr, "(self) -> Node"},
     {"cross_section", nullptr, "(self) -> CrossSection"}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"begin_node", kit::As::Id},
      {"end_node", kit::As::Id},
      {"cross_section", kit::As::Id},
      {"ez", kit::When::NotNone},
      {"lcs_rotation", "lcs_rotation", kit::When::NotNone},
      {"layer", kit::As::Id, kit::When::NotNone}}},
};

// Both beams are public attributes and are written as ids. No check runs on them at construction.
const kit::Record kCrossLink = {
    "CrossLink",
    "SciaObject",
    {"(self, object_id: int, name: str, beam_1: Beam, beam_2: Beam)", {HADREL_SCIA_ID_AND_NAME},
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_cross_link")},
    {},
    {"_serialize_properties", "(self) -> dict", {{"beam_1", kit::As::Id}, {"beam_2", kit::As::Id}}},
};

// A span is not a numbered object: it has no base class, id or name, and supplies _serialize
// instead of _serialize_properties. Its two cross-sections are private and read-only, so their
// keys spell out the underscored attributes, while length, type and alignment stay assignable. The
// enumeration members are written as their codes.
const kit::Record kArbitraryProfileSpan = {
    "ArbitraryProfileSpan",
    nullptr,
    {"(self, length: float, type_of_css: ArbitraryProfileSpan.TypeOfCss, cross_section_start: CrossSection, "
     "cross_section_end: CrossSection, alignment: ArbitraryProfileSpan.Alignment)",
     {{"cross_section_start", kit::Keep::Private}, {"cross_section_end", kit::Keep::Private}},
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_arbitrary_profile_span")},
    {{"cross_section_start", nullptr, "(self) -> CrossSection"},
     {"cross_section_end", nullptr, "(self) -> CrossSection"}},
    {"_serialize",
     "(self) -> dict",
     {{"length"},
      {"type_of_css", kit::As::Value},
      {"cross_section_start", "_cross_section_start", kit::As::Id},
      {"cross_section_end", "_cross_section_end", kit::As::Id},
      {"alignment", kit::As::Value}}},
};

// The spans property asks for a new list, so appending to what it returns does not lengthen the
// profile. c_def is the exception to the private default, and its key names the public attribute.
const kit::Record kArbitraryProfile = {
    "ArbitraryProfile",
    "SciaObject",
    {"(self, object_id: int, name: str, beam: Beam, c_def: ArbitraryProfile.CDef, cross_section: CrossSection, "
     "spans: List[ArbitraryProfileSpan])",
     {HADREL_SCIA_ID_AND_NAME, {"c_def", kit::Keep::Public}},
     kit::Keep::Private, nullptr, HADREL_SCIA_CREATED_BY("create_arbitrary_profile")},
    {{"beam", nullptr, "(self) -> Beam"},
     {"cross_section", nullptr, "(self) -> CrossSection"},
     {"spans", nullptr, "(self) -> List[ArbitraryProfileSpan]", nullptr, kit::As::NewList}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"beam", kit::As::Id},
      {"spans"},
      {"c_def", "c_def", kit::As::Value},
      {"cross_section", kit::As::Id}}},
};

}  // namespace

void define_members(const kit::Module& module) {
  kit::record(module, kNode).build();
  // ez is added here and not in the record's read-only list because its getter needs a fallback:
  // it reads 0.0 when no eccentricity was given.
  kit::record(module, kBeam)
      .property("ez", kit::stored_or("_ez", py::float_(0.0)), nullptr, nullptr, "(self) -> float")
      .build();
  kit::record(module, kCrossLink).build();
  // Both enumerations must hang on the class under these names, as the constructor's signature
  // refers to them through ArbitraryProfileSpan.
  nest(kit::record(module, kArbitraryProfileSpan), "ArbitraryProfileSpan",
       {{"TypeOfCss", codes::kTypeOfCss}, {"Alignment", codes::kAlignment}})
      .build();
  nest(kit::record(module, kArbitraryProfile), "ArbitraryProfile", {{"CDef", codes::kCDef}}).build();
}

}  // namespace hadrel::external::scia::object
