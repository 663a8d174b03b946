// Cross-sections: the abstract bases, the kinds given by dimensions, by
// section properties or from the library, and general sections built from
// polygon and opening outlines.
#include <string>

#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// The section properties of a numerical cross-section, in the order in which
// they are taken and written.
constexpr const char* kSectionProperties[] = {
    "A",    "Ay",        "Az",       "AL",        "AD",       "cYUCS", "cZUCS", "alpha",
    "Iy",   "Iz",        "Wely",     "Welz",      "Wply",     "Wplz",  "Mply_plus", "Mply_min",
    "Mplz_plus", "Mplz_min", "dy",   "dz",        "It",       "Iw",    "beta_y", "beta_z"};

// Spells out the constructor's signature from the property table: "(self, object_id: int, name:
// str, material: Material, *, A: float = None, Ay: float = None" and so on to `beta_z`. The star
// makes the properties keyword-only, so 24 numbers in a row cannot be mixed up by position.
std::string numerical_signature() {
  std::string text = "(self, object_id: int, name: str, material: Material, *";
  for (const char* property : kSectionProperties) text += std::string(", ") + property + ": float = None";
  return text + ")";
}

// Built from the same table as the signature, so a property added there is both accepted and
// written. The material has no condition, while a property is written unless it is None; a given
// 0.0 is therefore written too.
std::vector<kit::Key> numerical_keys() {
  std::vector<kit::Key> keys = {{"material"}};
  for (const char* property : kSectionProperties) keys.emplace_back(property, kit::When::NotNone);
  return keys;
}

// (self, name, element_type, points, material)
void check_element(const kit::Args& args) {
  // Compares with the `Type` enumeration reached through self. The two tests are opposites: a
  // POLYGON without a material is refused, and so is an OPENING with one. Name and points are not
  // checked here.
  py::handle self = args[0], element_type = args[2], material = args[4];
  if (is_member(self, element_type, "Type", "POLYGON") && material.is_none())
    kit::raise(PyExc_ValueError, "GeneralCrossSectionElement of type Polygon should be assigned a material");
  if (is_member(self, element_type, "Type", "OPENING") && !material.is_none())
    kit::raise(PyExc_ValueError, "GeneralCrossSectionElement of type Opening cannot have a material assigned");
}

// The rows of the kinds that keep their own parameters public, after handing
// the id, the name and the material to CrossSection.
kit::Record section_kind(const char* name, const char* signature, const char* operation, std::vector<kit::Key> keys,
                         const char* base = "CrossSection",
                         std::vector<kit::Kept> to_base = {HADREL_SCIA_ID_NAME_AND_MATERIAL}) {
  // With the public default, a parameter that is not in `to_base` becomes an attribute of its own
  // name, which is where a plain key such as {"width"} reads it. No check is attached, so
  // dimensions are taken as they come.
  return {name,
          base,
          {signature, std::move(to_base), kit::Keep::Public, nullptr, operation},
          {},
          {"_serialize_properties", "(self) -> dict", std::move(keys)}};
}

// CrossSection and ComposedCrossSection declare their constructors abstract:
// only a kind that declares its own can be made.
const kit::Record kCrossSection = {
    "CrossSection",
    "SciaObject",
    {"(self, object_id: int, name: str, material: Material)", {HADREL_SCIA_ID_AND_NAME}, kit::Keep::Public},
    {},
    {},
    "Abstract base class of all cross sections.",
};

// Only the id, the name and the first material go up to CrossSection. `material_2` is not listed,
// so it is kept here as a public attribute, for the derived kind to write.
const kit::Record kComposedCrossSection = {
    "ComposedCrossSection",
    "CrossSection",
    {"(self, object_id: int, name: str, material: Material, material_2: Material)",
     {HADREL_SCIA_ID_NAME_AND_MATERIAL}, kit::Keep::Public},
    {},
    {},
    "Abstract base class of all cross sections, composed of two materials.",
};

// Each row names its dimensions twice, in the signature and in the keys, and the two must agree: a
// key without a parameter of that name would find no attribute to read.
const kit::Record kDimensionSections[] = {
    section_kind("RectangularCrossSection",
                 "(self, object_id: int, name: str, material: Material, width: float, height: float)",
                 HADREL_SCIA_CREATED_BY("create_rectangular_cross_section"), {{"material"}, {"width"}, {"height"}}),
    section_kind("CircularCrossSection", "(self, object_id: int, name: str, material: Material, diameter: float)",
                 HADREL_SCIA_CREATED_BY("create_circular_cross_section"), {{"material"}, {"diameter"}}),
    section_kind("CircularHollowCrossSection",
                 "(self, object_id: int, name: str, material: Material, diameter: float, thickness: float)",
                 HADREL_SCIA_CREATED_BY("create_circular_hollow_cross_section"),
                 {{"material"}, {"diameter"}, {"thickness"}}),
};

// Differs from the other dimension kinds in its base. `material_2` is handed on to
// ComposedCrossSection, which stores it, while `diameter` and `thickness` are kept here. The keys
// read all four from the object, wherever they were set.
const kit::Record kCircularComposedCrossSection = section_kind(
    "CircularComposedCrossSection",
    "(self, object_id: int, name: str, material: Material, material_2: Material, diameter: float, thickness: float)",
    HADREL_SCIA_CREATED_BY("create_circular_composed_cross_section"),
    {{"material"}, {"material_2"}, {"diameter"}, {"thickness"}}, "ComposedCrossSection",
    {HADREL_SCIA_ID_NAME_AND_MATERIAL, {"material_2", kit::Keep::Base}});

// The section goes out as its integer code, so CHANNEL is written as 5. The profile is plain text,
// and it is not compared with the chosen section here.
const kit::Record kLibraryCrossSection = section_kind(
    "LibraryCrossSection",
    "(self, object_id: int, name: str, material: Material, section: LibraryCrossSection.Section, profile: str)",
    HADREL_SCIA_CREATED_BY("create_library_cross_section"),
    {{"material"}, {"section", kit::As::Value}, {"profile"}});

// Has no base class and takes no object id: it is a part of a general cross-section, not an object
// of its own. That is why it writes itself through `_serialize` and not `_serialize_properties`.
const kit::Record kGeneralCrossSectionElement = {
    "GeneralCrossSectionElement",
    nullptr,
    {"(self, name: str, element_type: GeneralCrossSectionElement.Type, points: Sequence[Tuple[float, float]], *, "
     "material: Material = None)",
     {}, kit::Keep::Private, check_element, HADREL_SCIA_CREATED_BY("create_general_cross_section_element")},
    {},
    {"_serialize", "(self) -> dict", {{"name"}, {"element_type", kit::As::Value}, {"points"}, {"material"}}},
};

// The material key names its attribute explicitly. This class keeps its own parameters private,
// but the material is stored by CrossSection under the public name; "elements" is the class's own
// and follows the private default.
const kit::Record kGeneralCrossSection = {
    "GeneralCrossSection",
    "CrossSection",
    {"(self, object_id: int, name: str, material: Material, elements: Sequence[GeneralCrossSectionElement])",
     {HADREL_SCIA_ID_NAME_AND_MATERIAL}, kit::Keep::Private, nullptr,
     HADREL_SCIA_CREATED_BY("create_general_cross_section")},
    {},
    {"_serialize_properties", "(self) -> dict", {{"material", "material"}, {"elements"}}},
};

}  // namespace

// Bases are given by name in the records, so the order of the builds matters: CrossSection before
// every kind derived from it, and ComposedCrossSection before the circular composed one.
void define_cross_sections(const kit::Module& module) {
  // The decorator is read from the Python module, so `abstractmethod` must have been put there
  // before this function runs.
  py::object abstract = module.module().attr("abstractmethod");
  kit::record(module, kCrossSection).decorate("__init__", abstract).build();
  for (const kit::Record& row : kDimensionSections) kit::record(module, row).build();
  kit::record(module, kComposedCrossSection).decorate("__init__", abstract).build();
  kit::record(module, kCircularComposedCrossSection).build();

  // Held in a named local so that the pointer from c_str() stays valid until build() has returned;
  // a temporary inside the call would be tied to that one expression.
  const std::string numerical = numerical_signature();
  kit::record(module, section_kind("NumericalCrossSection", numerical.c_str(),
                                   HADREL_SCIA_CREATED_BY("create_numerical_cross_section"), numerical_keys()))
      .build();

  // The enumeration is nested before build(), so that the finished class has `Section`, which its
  // signature refers to.
  nest(kit::record(module, kLibraryCrossSection), "LibraryCrossSection", {{"Section", codes::kLibrarySection}})
      .build();
  nest(kit::record(module, kGeneralCrossSectionElement), "GeneralCrossSectionElement",
       {{"Type", codes::kElementType}})
      .build();
  kit::record(module, kGeneralCrossSection).build();
}

}  // namespace hadrel::external::scia::object
