// The settlement program's settings that a model writes into its document as
// integers.
#include "hadrel/external/dsettlement/dsettlement.hpp"

namespace hadrel::external::dsettlement {

// Adds four enumerations to the module, each built from a table of member names and integers. The
// integers matter beyond this function: a vertical drain writes the values of its type and grid
// into its dict, so SAND_WALL goes out as 2, and renumbering a member changes what is written.
void define_enums(const kit::Module& module) {
  auto n = [](int value) { return py::int_(value); };
  kit::make_enum(module, "CalculationModel", kit::EnumKind::Plain,
                 {{"NEN_KOPPEJAN", n(0)}, {"NEN_BJERRUM", n(1)}, {"ISOTACHE", n(2)}},
                 "The settlement calculation model.");
  kit::make_enum(module, "ConsolidationModel", kit::EnumKind::Plain, {{"DARCY", n(0)}, {"TERZAGHI", n(1)}},
                 "The consolidation model.");
  kit::make_enum(module, "DrainType", kit::EnumKind::Plain, {{"STRIP", n(0)}, {"COLUMN", n(1)}, {"SAND_WALL", n(2)}},
                 "The type of a vertical drain.");
  kit::make_enum(module, "DrainGrid", kit::EnumKind::Plain,
                 {{"TRIANGULAR", n(0)}, {"RECTANGULAR", n(1)}, {"UNDETERMINED", n(2)}},
                 "The grid pattern of strip and column drains.");
}

}  // namespace hadrel::external::dsettlement
