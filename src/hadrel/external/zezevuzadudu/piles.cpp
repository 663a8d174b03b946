// Pile types (a shape with its configuration) and piles (a position, head
// level and loads). Neither carries its name: the model keys them by it and
// hands it to their writers.
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"
#include "kit/record.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

// The configuration decides which shape classes it suits.
void check_pile_type_shape(const kit::Args& args) {  // (self, shape, config)
  args[2].attr("validate")(py::type::handle_of(args[1]));
}

const kit::Record kPileTypeRecord = {
    "_PileType",
    nullptr,
    {"(self, shape: _PileShape, config: _PileTypeConfig)", {}, kit::Keep::Private, check_pile_type_shape},
    {},
    {},
    "A pile type: a pile shape and the settings of its model kind.\n\n"
    ":raises ModelError: when the settings do not suit the shape\n",
};

py::object serialize_pile_type(py::handle self, py::handle type_name) {
  return kit::dict({{"name", py::reinterpret_borrow<py::object>(type_name)},
                    {"shape", self.attr("_shape").attr("_serialize")()},
                    {"config", self.attr("_config").attr("serialize")()}});
}

const kit::Record kPile = {
    "_Pile",
    nullptr,
    {"(self, x: float, y: float, *, pile_head_level: float = 0.0, surcharge: float = 0.0, "
     "limit_state_str_geo: float = 0.0, serviceability_limit_state: float = 0.0, "
     "load_max_min: Tuple[float, float] = None)"},
    {},
    {"serialize",
     "(self, name: str) -> dict",
     {{"name", kit::From::Argument},
      {"x"},
      {"y"},
      {"pile_head_level"},
      {"surcharge"},
      {"limit_state_str_geo"},
      {"serviceability_limit_state"},
      {"load_max_min"}}},
    "A pile: its position [m], head level [m], and its loads: surcharge [kN/m²] and the STR/GEO and "
    "serviceability loads [kN] of a bearing pile, the alternating (maximum, minimum) loads [kN] of a tension "
    "pile.",
};

}  // namespace

void define_piles(const kit::Module& module) {
  kit::record(module, kPileTypeRecord)
      .method("serialize", "(self, name: str) -> dict",
              [](const kit::Args& args) { return serialize_pile_type(args[0], args[1]); },
              "The pile type as the input document holds it, under `name`.")
      .build();
  kit::record(module, kPile).build();
}

}  // namespace hadrel::external::zezevuzadudu
