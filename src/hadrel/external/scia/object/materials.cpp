// Materials of the template: references to them, and updates of concrete.
#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// Has no base class, so it supplies _serialize itself and gets no entry keyed by class name from
// SciaObject. The result is flat, with object_id written under the key "id": a material 3 named
// C30 gives {"id": 3, "name": "C30"}.
const kit::Record kMaterial = {
    "Material",
    nullptr,
    {"(self, object_id: int, name: str)", {}, kit::Keep::Public},
    {},
    {"_serialize", "(self) -> Dict[str, Any]", {{"id", "object_id"}, {"name"}}},
    "Reference to an existing material in the .esa template file in which the xml input file will be loaded.",
};

// The part is stored as _part, read back through the property ec_part and written under "part" as
// the enumeration's code. The optional quantities carry no NotNone condition, unlike those of
// kLayer, so an unset one is not left out of the written dict. The star in the signature makes fck
// keyword-only.
const kit::Record kConcrete = {
    "Concrete",
    "SciaObject",
    {"(self, object_id: int, name: str, part: Concrete.ECPart, thermal_expansion: float = None, "
     "unit_mass: float = None, wet_density: float = None, e_modulus: float = None, poisson: float = None, "
     "g_modulus: float = None, log_decrement: float = None, specific_heat: float = None, "
     "thermal_conductivity: float = None, *, fck: float = None)",
     {HADREL_SCIA_ID_AND_NAME, {"part", kit::Keep::Private}},
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("update_concrete_material")},
    {{"ec_part", nullptr, "(self) -> Concrete.ECPart", "_part"}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"part", "_part", kit::As::Value},
      {"thermal_expansion"},
      {"unit_mass"},
      {"wet_density"},
      {"e_modulus"},
      {"poisson"},
      {"g_modulus"},
      {"log_decrement"},
      {"specific_heat"},
      {"thermal_conductivity"},
      {"fck"}}},
};

}  // namespace

void define_material(const kit::Module& module) { kit::record(module, kMaterial).build(); }

// The owner name passed to nest has to match the class, because the signature refers to the
// enumeration as Concrete.ECPart.
void define_concrete(const kit::Module& module) {
  nest(kit::record(module, kConcrete), "Concrete", {{"ECPart", codes::kECPart}}).build();
}

}  // namespace hadrel::external::scia::object
