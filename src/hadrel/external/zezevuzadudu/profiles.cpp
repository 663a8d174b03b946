// Soil profiles and their layers. A profile keeps its own list of the layers
// it was given, so that the layer limit and the model's material check, made
// when the profile is built and registered, keep holding afterwards.
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"
#include "kit/record.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

// The message in check_profile_layers and the description of kProfile spell this limit out as 100,
// so a new value has to be put there too.
constexpr std::size_t kMaxProfileLayers = 100;

const kit::Record kProfileLayer = {
    "ProfileLayer",
    nullptr,
    {"(self, top_level: float, material: str, ad_pore_pressure_at_top: float = 0.0, "
     "ad_pore_pressure_at_bottom: float = 0.0, ocr: float = 1.0)"},
    {{"material", "The name of the layer's material.", "(self) -> str"}},
    {"_serialize",
     "(self) -> dict",
     {{"top_level"}, {"material"}, {"ad_pore_pressure_at_top"}, {"ad_pore_pressure_at_bottom"}, {"ocr"}}},
    "A layer of a profile: the level of its top [m] and the name of its material; the pore pressures at its "
    "top and bottom [kN/m²] and its over-consolidation ratio serve the tension-piles model only.",
};

// Sees only the constructor's arguments, where index 2 is `layers`, after self and the CPT. An
// empty list and one of 100 layers pass; 101 layers raise a ModelError ending in "(101)".
void check_profile_layers(const kit::Args& args) {  // (self, cpt, layers, ...)
  std::size_t layers = py::len(args[2]);
  if (layers > kMaxProfileLayers)
    raise_model_error("Maximum number of layers in profile is 100 (" + std::to_string(layers) + ")");
}

// The `layers` getter hands out a new list because appending to the kept one would get past
// check_profile_layers. Optional values left out stay None on the profile and are filled in only
// when it is written.
const kit::Record kProfile = {
    "_Profile",
    nullptr,
    {"(self, cpt: _CPT, layers: List[ProfileLayer], x: float, y: float, phreatic_level: float, *, "
     "pile_tip_level: float = None, overconsolidation_ratio: float = None, "
     "top_positive_skin_friction: float = None, bottom_negative_skin_friction: float = None, "
     "expected_ground_level_settlement: float = None, top_tension_zone: float = None)",
     {{"layers", kit::Keep::PrivateList}},
     kit::Keep::Private,
     check_profile_layers},
    {{"layers", "The profile's layers, in order, as a new list.", "(self) -> List[ProfileLayer]", nullptr,
      kit::As::NewList}},
    {},
    "A soil profile: its CPT, its layers, its position [m], phreatic level [m] and the levels and ratios "
    "of the calculation there.\n\n:raises ModelError: for more than 100 layers\n",
};

// The values written in place of an optional value that was not given.
struct ProfileDefault {
  // Must also be a key in profile_keys(), since serialize_profile looks it up in the written dict
  // and a missing key raises KeyError.
  const char* key;
  double value;
};

// Covers the six constructor arguments that default to None; an optional argument added without an
// entry here would be written as None.
constexpr ProfileDefault kProfileDefaults[] = {
    {"pile_tip_level", 0.0},
    {"overconsolidation_ratio", 1.0},
    {"top_positive_skin_friction", 0.0},
    {"bottom_negative_skin_friction", 0.0},
    {"expected_ground_level_settlement", 0.11},
    {"top_tension_zone", 0.0},
};

// The table is built on the first call and reused by later ones.
const kit::Keys& profile_keys() {
  static const kit::Keys keys = {{"name", kit::From::Argument},
                                 {"cpt"},
                                 {"layers", kit::As::EachSerialized},
                                 {"x"},
                                 {"y"},
                                 {"phreatic_level"},
                                 {"pile_tip_level"},
                                 {"overconsolidation_ratio"},
                                 {"top_positive_skin_friction"},
                                 {"bottom_negative_skin_friction"},
                                 {"expected_ground_level_settlement"},
                                 {"top_tension_zone"}};
  return keys;
}

py::object serialize_profile(py::handle self, py::handle profile_name) {
  py::dict written = profile_keys()(self, profile_name);
  // The keys put the CPT object itself under "cpt"; its serialized form replaces it here.
  written["cpt"] = written["cpt"].attr("serialize")();
  // Only None is replaced: an overconsolidation_ratio of None is written as 1.0, while a given 0.0
  // stays 0.0.
  for (const ProfileDefault& fallback : kProfileDefaults)
    if (written[fallback.key].is_none()) written[fallback.key] = fallback.value;
  // The move passes the dict's reference on to the returned py::object.
  return std::move(written);
}

}  // namespace

void define_profiles(const kit::Module& module) {
  kit::record(module, kProfileLayer).build();
  // Unlike the layer, the profile leaves its record's writer empty and adds `serialize` as a
  // method, because serialize_profile changes entries after the keys are read.
  kit::record(module, kProfile)
      .method("serialize", "(self, name: str) -> dict",
              [](const kit::Args& args) { return serialize_profile(args[0], args[1]); },
              "The profile as the input document holds it, under `name`.")
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
