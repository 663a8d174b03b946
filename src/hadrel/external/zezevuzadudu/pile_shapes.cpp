// The pile shape classes and the base of the pile-type configurations, as far
// as the table of the pile types valid per shape needs them: the classes are
// the table's keys.
#include <vector>

#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

struct PileShape {
  const char* name;
  const char* base;
  std::vector<const char*> valid_types;  // PileType members, in the order the check lists them
};

// The shapes in the order of the table of valid pile types.

const std::vector<PileShape>& pile_shapes() {
  static const std::vector<PileShape> table = {
      {"RectPile", "_PileShape", {"PREFAB_CONCRETE", "BORED_DRILLING"}},
      {"RectEnlPile", "_PileShape", {"PREFAB_CONCRETE"}},
      {"UserPile", "_PileShape", {"STEEL", "MV"}},
      {"SectionPile", "RectPile", {"STEEL"}},
      {"RoundPile",
       "_PileShape",
       {"DRIVEN_TUBE_BACK_DRIVING", "DRIVEN_TUBE_BACK_VIBRATION", "STRAIGHT_TIMBER", "SCREW_WITH_GROUT",
        "CONTINUOUS_FLIGHT_AUGER", "BORED_DRILLING", "BORED_SHELLING", "MICRO_DOUBLE_EXTORTED",
        "MICRO_DOUBLE_NOT_EXTORTED", "MICRO_SINGLE_EXTORTED", "MICRO_SINGLE_NOT_EXTORTED", "MICRO_ANCHOR_BORED",
        "MICRO_ANCHOR_SCREWED", "MICRO_VIBRATED"}},
      {"TaperPile", "_PileShape", {"TAPERED_TIMBER"}},
      {"HollowPile",
       "_PileShape",
       {"CLOSED_STEEL", "PREFAB_WITH_GROUT", "PREFAB_WITHOUT_GROUT", "GROUTED_STEEL_PROFILE", "GROUTED_STEEL_PIPE"}},
      {"HollowOpenPile", "_PileShape", {"OPEN_STEEL"}},
      {"RoundEnlPile", "LostTipPile", {"PREFAB_CONCRETE"}},
      {"LostTipPile", "_PileShape", {"SCREW_LOST_TIP"}},
      {"DrivenBasePile", "RoundEnlPile", {"DRIVEN_TUBE_BACK_DRIVING", "DRIVEN_TUBE_BACK_VIBRATION"}},
      {"HShapedPile", "_PileShape", {"STEEL"}},
  };
  return table;
}

py::dict valid_types() {
  py::object pile_type = name("PileType");
  py::dict table;
  for (const PileShape& shape : pile_shapes()) {
    py::list types;
    for (const char* type : shape.valid_types) types.append(pile_type[py::str(type)]);
    table[name(shape.name)] = types;
  }
  return table;
}

// Declares the shape class `shape_name` after its base, once.
void declare_shape(const kit::Module& module, std::string_view shape_name) {
  for (const PileShape& shape : pile_shapes())
    if (shape_name == shape.name && !py::hasattr(module.module(), shape.name)) {
      declare_shape(module, shape.base);
      kit::ClassBuilder(module, shape.name).base(name(shape.base)).build();
    }
}

}  // namespace

void define_pile_shapes(const kit::Module& module) {
  kit::ClassBuilder(module, "_PileShape").abc().doc("The shape of a pile.").build();
  for (const PileShape& shape : pile_shapes()) declare_shape(module, shape.name);
  kit::ClassBuilder(module, "_PileTypeConfig")
      .abc()
      .doc("The base of the pile-type configurations of the bearing-piles and the tension-piles model.")
      .attr("_VALID_TYPES", valid_types())
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
