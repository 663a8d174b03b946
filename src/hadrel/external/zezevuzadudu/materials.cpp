// A soil material of a pile model: its soil type, unit weights, colour and the
// soil parameters the program reads. It carries no name: the model keys it by
// one, and profile layers refer to it by that name.
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"
#include "kit/record.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

// Every material made without a colour holds a white colour of its own.
void paint_white_unless_coloured(const kit::Args& args) {  // (self, soil_type, gam_dry, gam_wet, color, ...)
  if (!kit::truthy(args[4])) args[0].attr("_color") = name("Color").attr("white")();
}

const kit::Record kMaterial = {
    "_Material",
    nullptr,
    {"(self, soil_type: SoilType, gam_dry: float, gam_wet: float, color: Color = None, *, e0: float = 0.001001, "
     "diameter_d50: float = 0.2, min_void_ratio: float = 0.4, max_void_ratio: float = 0.8, cohesion: float = 0.0, "
     "phi: float = 20.0, cu: float = 0.0, max_cone_resist_type: MaxConeResistType = MaxConeResistType.STANDARD, "
     "max_cone_resist: float = 0.0, use_tension: bool = True, ca: float = 1.0, cc: float = 1.0)",
     {},
     kit::Keep::Private,
     nullptr,
     nullptr,
     paint_white_unless_coloured},
    {{"color", "The material's colour; white when none was given.", "(self) -> Color"}},
    {"serialize",
     "(self) -> dict",
     {{"color", "color", kit::As::Attribute, kit::When::Always, "vuraroru"},
      {"soil_type", kit::As::Value},
      {"gam_dry"},
      {"gam_wet"},
      {"e0"},
      {"diameter_d50"},
      {"min_void_ratio"},
      {"max_void_ratio"},
      {"cohesion"},
      {"phi"},
      {"cu"},
      {"max_cone_resist_type", kit::As::Value},
      {"max_cone_resist"},
      {"use_tension"},
      {"ca"},
      {"cc"}}},
    "A soil material: soil type, dry and wet unit weights [kN/m³], colour, and the soil parameters of the "
    "program (d50 [mm], void ratios, cohesion, friction angle [°], cu, maximum cone resistance [MPa], "
    "whether it takes tension, ca, cc).",
};

}  // namespace

void define_materials(const kit::Module& module) { kit::record(module, kMaterial).build(); }

}  // namespace hadrel::external::zezevuzadudu
