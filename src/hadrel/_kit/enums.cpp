// One enum of each kind the kit makes; Shape.Fill (classes.cpp) is the nested one.
#include "probe.hpp"

namespace hadrel::_kit {

void define_enums(const kit::Module& module) {
  kit::make_enum(module, "Color", kit::EnumKind::Plain,
                 {{"RED", py::str("red")}, {"GREEN", py::str("green")}}, "Colours, a plain enum.");
  kit::make_enum(module, "Unit", kit::EnumKind::Str, {{"MM", py::str("mm")}, {"M", py::str("m")}});
  kit::make_enum(module, "Level", kit::EnumKind::Int, {{"LOW", py::int_(1)}, {"HIGH", py::int_(10)}});
}

}  // namespace hadrel::_kit
