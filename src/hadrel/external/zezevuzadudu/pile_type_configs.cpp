// The pile-type configurations: the settings of a pile type beside its shape,
// checked against each other when made and against the shape's class when the
// pile type is built. The base holds the shaft factors and the material that
// both model kinds set; the bearing kind adds the main pile type, the slip
// layer, the pile class factor and its switches.
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

// The order must match the parameters of init_config, because its closing loop stores argument i +
// 1 under name i: index 2, "material", receives args[3] and becomes `_material`.
constexpr const char* kBaseSettings[] = {"type_sand_gravel", "type_clay_loam_peat", "material",
                                         "factor_sand_gravel", "factor_clay_loam_peat", "material_property"};

// The bearing settings after the base's, in the order they are stored, with the
// position of each one's argument.
struct BearingSetting {
  // Stored on the object with a leading underscore, the name under which serialize_bearing_config
  // and validate_shape read it back.
  const char* name;
  // Counts from 1, as position 0 is self. It must follow the `__init__` signature of
  // `_BearingPileTypeConfig`.
  std::size_t argument;
};

// Positions 3, 4, 7, 8, 9 and 11 are absent because init_bearing_config passes those arguments to
// the base constructor, which stores them itself.
constexpr BearingSetting kBearingSettings[] = {
    {"pile_type", 1},         {"slip_layer", 2},     {"slip_layer_adhesion", 12},
    {"type_p", 5},            {"factor_pile_class", 10}, {"load_settlement_curve", 6},
    {"use_pre_2016", 13},     {"as_prefab", 14},     {"qciii_reduction", 15},
    {"overrule_tip_section_factor", 16}, {"overrule_tip_shape_factor", 17}};

py::object pile_type_member(const char* member) { return name("PileType").attr(member); }

// The two members that validate_shape accepts for every shape it does not reject, and that the
// bearing model refuses as type_sand_gravel and as type_p.
py::tuple user_defined_vibrating() {
  return py::make_tuple(pile_type_member("USER_DEFINED_VIBRATING"), pile_type_member("USER_DEFINED_LOW_VIBRATING"));
}

bool config_contains(py::handle members, py::handle value) {
  // Returns 1 or 0, or -1 when a comparison raised. In that last case the pending Python exception
  // is passed on and not read as "not found".
  int found = PySequence_Contains(members.ptr(), value.ptr());
  if (found < 0) throw py::error_already_set();
  return found == 1;
}

// Both bounds are allowed: with an upper limit of 9, a factor of 9 passes and 9.5 raises. The
// condition is a negated "within range", so a NaN, for which each comparison is false, is refused
// as well.
void check_factor_range(py::handle factor, const char* factor_name, int upper) {
  if (!(py::int_(0) <= factor && factor <= py::int_(upper)))
    raise_model_error(std::string("'") + factor_name + "' must be between 0 and " + std::to_string(upper) +
                      " (currently " + kit::str(factor) + ")");
}

// A factor that a user-defined setting makes the app give: set, and within 0 to 9.
void check_user_factor(py::handle factor, const char* factor_name, const std::string& unset_message) {
  // Has to come before the range check, since Python cannot order None against an integer and
  // would raise a TypeError in place of the model error.
  if (factor.is_none()) raise_model_error(unset_message);
  check_factor_range(factor, factor_name, 9);
}

// An overruling tip factor, when given, lies within 0 to 10.
void check_tip_factor(py::handle factor, const char* factor_name) {
  if (!factor.is_none()) check_factor_range(factor, factor_name, 10);
}

// (self, type_sand_gravel, type_clay_loam_peat, material, factor_sand_gravel, factor_clay_loam_peat,
//  material_property)
py::object init_config(const kit::Args& args) {
  // The constructor shared by both model kinds. It validates all of its settings before it stores
  // the first, so a refused configuration has none of them set.
  auto [self, type_sand_gravel, type_clay_loam_peat, material, factor_sand_gravel, factor_clay_loam_peat,
        material_property] = args.take<7>();
  // Wider than user_defined_vibrating(): plain USER_DEFINED also obliges the caller to give the
  // sand/gravel factor.
  py::tuple user_defined = py::make_tuple(pile_type_member("USER_DEFINED_VIBRATING"),
                                          pile_type_member("USER_DEFINED_LOW_VIBRATING"),
                                          pile_type_member("USER_DEFINED"));
  // A type of None is not in the tuple, so it demands no factor. With a type outside the tuple,
  // the factor is stored as given.
  if (config_contains(user_defined, type_sand_gravel))
    check_user_factor(factor_sand_gravel, "factor_sand_gravel",
                 "'factor_sand_gravel' must be set if 'type_sand_gravel' is one of " + kit::str(user_defined));
  if (type_clay_loam_peat.equal(name("PileTypeClayLoamPeat").attr("USER_DEFINED")))
    check_user_factor(factor_clay_loam_peat, "factor_clay_loam_peat",
                 "'factor_clay_loam_peat' must be set if 'type_clay_loam_peat' is PileTypeClayLoamPeat.USER_DEFINED");
  // The message names two parameters because each model passes its own as material_property:
  // unit_weight_material for tension piles and e_modulus_material for bearing piles. Only presence
  // is checked here, not a range.
  if (material.equal(name("PileMaterial").attr("USER_DEFINED")) && material_property.is_none())
    raise_model_error(
        "'unit_weight_material/e_modulus_material' must be set if 'material' is PileMaterial.USER_DEFINED");
  // Starts from args[1] to skip self. Settings left out are stored as None, so serialize_config
  // finds every attribute present.
  for (std::size_t i = 0; i < std::size(kBaseSettings); ++i)
    self.attr((std::string("_") + kBaseSettings[i]).c_str()) = args[i + 1];
  return py::object();
}

// Validates the shared settings through the base constructor, then the bearing ones, and stores
// the latter at the end. Remaining arguments are used by position, so a change to the Python
// signature must be carried through here and in kBearingSettings.
py::object init_bearing_config(const kit::Args& args) {
  py::handle self = args[0], pile_type = args[1], slip_layer = args[2], type_sand_gravel = args[3],
             type_clay_loam_peat = args[4], type_p = args[5], load_settlement_curve = args[6], material = args[7];
  // Runs first, so its errors win. With type_sand_gravel set to USER_DEFINED_VIBRATING and no
  // factor, the caller is told that the factor is missing; with a factor of 1.0 the base accepts
  // it and the loop below refuses the type. args[11], e_modulus_material, becomes the base's
  // material_property.
  kit::super(name("_BearingPileTypeConfig"), self)
      .attr("__init__")(type_sand_gravel, type_clay_loam_peat, material, args[8], args[9], args[11]);
  // Used in two opposite ways below: these members are refused as type_sand_gravel or type_p, yet
  // allowed as pile_type once five further settings are given.
  py::tuple vibrating = user_defined_vibrating();
  for (auto [setting, value] : {std::pair{"type_sand_gravel", type_sand_gravel}, std::pair{"type_p", type_p}})
    if (config_contains(vibrating, value))
      raise_model_error("'" + kit::str(value) + "' is not a valid '" + setting +
                        "' option for Bearing Piles (EC7-NL) model");
  // These five parameters default to None in the signature and become mandatory for a vibrating
  // pile_type. The first one missing, in the order listed, is the one reported.
  if (config_contains(vibrating, pile_type))
    for (auto [setting, value] : {std::pair{"type_sand_gravel", type_sand_gravel},
                                  std::pair{"type_clay_loam_peat", type_clay_loam_peat},
                                  std::pair{"material", material}, std::pair{"type_p", type_p},
                                  std::pair{"load_settlement_curve", load_settlement_curve}})
      if (value.is_none())
        raise_model_error(std::string("'") + setting + "' must be set if 'pile_type' is one of " +
                          kit::str(vibrating));
  // The vibrating members need no mention here, as the loop above has already refused them for
  // type_p.
  if (type_p.equal(pile_type_member("USER_DEFINED")))
    check_user_factor(args[10], "factor_pile_class",
                      "'factor_pile_class' must be set if 'type_p' is PileType.USER_DEFINED");
  // Asks for presence alone; unlike the factors, the adhesion has no range to meet.
  if (slip_layer.equal(name("PileSlipLayer").attr("USER_DEFINED")) && args[12].is_none())
    raise_model_error("'slip_layer_adhesion' must be set if 'slip_layer' is PileSlipLayer.USER_DEFINED");
  // Both tip factors are optional, and their upper limit is 10 where the user-defined factors stop
  // at 9.
  check_tip_factor(args[16], "overrule_tip_section_factor");
  check_tip_factor(args[17], "overrule_tip_shape_factor");
  // Reached once all checks have passed. The base's settings are already on the object by now,
  // stored by the call to its constructor.
  for (const BearingSetting& setting : kBearingSettings)
    self.attr((std::string("_") + setting.name).c_str()) = args[setting.argument];
  return py::object();
}

// What a model kind refuses of a shape and which of its settings the shape limits.
struct ShapeRule {
  // Compared by identity with the class passed in, so a class derived from it is not caught by
  // this rule.
  const char* rejected_shape;
  const char* model_words;
  const char* checked;  // the setting, stored under a leading underscore
};

// The bearing model holds pile_type against the shape's list; the tension model has no such
// setting, so its rule uses type_sand_gravel instead.
constexpr ShapeRule kBearingShapeRule = {"UserPile", "Bearing Piles (EC7-NL)", "pile_type"};
constexpr ShapeRule kTensionShapeRule = {"SectionPile", "Tension Piles (EC7-NL)", "type_sand_gravel"};

// Takes the shape's class, not an instance. It first refuses the class that the model rules out,
// then requires the stored setting to be among the types listed for that class. A TaperPile in the
// bearing model, for example, allows TAPERED_TIMBER and the two vibrating members.
py::object validate_shape(const ShapeRule& rule, py::handle self, py::handle shape) {
  if (shape.is(name(rule.rejected_shape)))
    raise_model_error("Shape '" + kit::str(shape.attr("__name__")) + "' is not a valid option for " +
                      rule.model_words + " model");
  // PySequence_List makes a new list. Appending to the one in `_VALID_TYPES` would alter the table
  // that all configurations share and lengthen it at each call. A class that is not a key of the
  // table ends in a KeyError.
  py::list valid = kit::steal(PySequence_List(py::object(self.attr("_VALID_TYPES")[shape]).ptr()));
  for (py::handle member : user_defined_vibrating()) valid.append(member);
  // Reads the setting that the constructor stored, so validate depends on `__init__` having
  // completed.
  py::object member = self.attr((std::string("_") + rule.checked).c_str());
  if (!config_contains(valid, member))
    raise_model_error(std::string("'") + rule.checked + "' for " + rule.model_words + " model must be one of " +
                      kit::str(valid) + " (currently: " + kit::str(member) + ")");
  return py::object();
}

// [value, display name] of a member, or None.
py::object named_member(py::handle member, py::handle naming) {
  // Optional settings arrive here as None, which has neither a `value` nor an entry in the naming
  // table.
  if (member.is_none()) return py::none();
  return py::list(py::make_tuple(member.attr("value"), naming[member]));
}

// Gives the part of the document common to both models. The clay/loam/peat texts come from self
// because each model words them differently; the other naming tables are looked up by name in the
// module.
py::object serialize_config(py::handle self) {
  return kit::dict({{"type_sand_gravel", named_member(self.attr("_type_sand_gravel"), name("_TYPE_NAMING"))},
                    {"factor_sand_gravel", self.attr("_factor_sand_gravel")},
                    {"type_clay_loam_peat",
                     named_member(self.attr("_type_clay_loam_peat"), self.attr("_type_clay_naming"))},
                    {"factor_clay_loam_peat", self.attr("_factor_clay_loam_peat")},
                    {"material", named_member(self.attr("_material"), name("_MATERIAL_NAMING"))},
                    {"material_property", self.attr("_material_property")}});
}

py::object serialize_bearing_config(py::handle self) {
  py::object type_naming = name("_TYPE_NAMING");
  // Written as its bare value, without a display name, hence the separate None test that
  // named_member makes for the other choices.
  py::object curve = self.attr("_load_settlement_curve");
  py::dict written = kit::dict(
      {{"pile_type", named_member(self.attr("_pile_type"), type_naming)},
       {"slip_layer", named_member(self.attr("_slip_layer"), name("_SLIP_LAYER_NAMING"))},
       {"slip_layer_adhesion", self.attr("_slip_layer_adhesion")},
       {"type_p", named_member(self.attr("_type_p"), type_naming)},
       {"factor_pile_class", self.attr("_factor_pile_class")},
       {"load_settlement_curve", curve.is_none() ? py::object(py::none()) : py::object(curve.attr("value"))},
       {"use_pre_2016", self.attr("_use_pre_2016")},
       {"as_prefab", self.attr("_as_prefab")},
       {"qciii_reduction", self.attr("_qciii_reduction")},
       {"overrule_tip_section_factor", self.attr("_overrule_tip_section_factor")},
       {"overrule_tip_shape_factor", self.attr("_overrule_tip_shape_factor")}});
  // Adds the base's entries after the bearing ones. The two sets of keys do not overlap; a key
  // added to both would end up with the base's value.
  written.attr("update")(kit::super(name("_BearingPileTypeConfig"), self).attr("serialize")());
  return std::move(written);
}

// Both models share the text for USER_DEFINED and differ in the one for ACCORDING_TO_STANDARD,
// which the caller supplies. Each call builds a new dict, so changing a returned one does not
// affect later reads.
py::dict clay_naming(const char* according_to_standard) {
  py::object member = name("PileTypeClayLoamPeat");
  py::dict naming;
  naming[member.attr("ACCORDING_TO_STANDARD")] = according_to_standard;
  naming[member.attr("USER_DEFINED")] = "User defined";
  return naming;
}

// Shared by the abstract declaration and both overrides, so that their signatures stay the same.
constexpr const char* kValidateSignature = "(self, shape: Type[_PileShape]) -> None";
constexpr const char* kClayNamingSignature = "(self) -> Dict[PileTypeClayLoamPeat, str]";

}  // namespace

// Must run after define_pile_shapes, because pile_shape_valid_types looks the shape classes up
// while `_PileTypeConfig` is being defined. That class comes first, as the two model classes name
// it as their base.
void define_pile_type_configs(const kit::Module& module) {
  auto abstract = [](const kit::Args&) { return py::object(); };
  kit::ClassBuilder(module, "_PileTypeConfig")
      .abc()
      .doc("The settings of a pile type beside its shape, checked against each other and against the shape.")
      .attr("_VALID_TYPES", pile_shape_valid_types())
      .method("__init__",
              "(self, type_sand_gravel: PileType = None, type_clay_loam_peat: PileTypeClayLoamPeat = None, "
              "material: PileMaterial = None, factor_sand_gravel: float = None, "
              "factor_clay_loam_peat: float = None, material_property: float = None)",
              init_config)
      .abstract_property("_type_clay_naming", abstract, "Display texts of the clay/loam/peat choices.",
                         kClayNamingSignature)
      .abstract_method("validate", kValidateSignature, abstract,
                       "Checks that the shape class suits this pile type.\n\n:raises ModelError: when it does not\n")
      .method("serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_config(args[0]); },
              "The configuration as the input document holds it.")
      .build();

  // The parameter order in this signature is what the argument numbers in init_bearing_config and
  // kBearingSettings refer to.
  kit::ClassBuilder(module, "_BearingPileTypeConfig")
      .base(name("_PileTypeConfig"))
      .doc("The pile type settings of the bearing-piles model.\n\n"
           ":raises ModelError: at the first setting that is missing, out of range or not valid for the model\n")
      .method("__init__",
              "(self, pile_type: PileType, slip_layer: PileSlipLayer, type_sand_gravel: PileType = None, "
              "type_clay_loam_peat: PileTypeClayLoamPeat = None, type_p: PileType = None, "
              "load_settlement_curve: PileLoadSettlementCurve = None, material: PileMaterial = None, "
              "factor_sand_gravel: float = None, factor_clay_loam_peat: float = None, "
              "factor_pile_class: float = None, e_modulus_material: float = None, "
              "slip_layer_adhesion: float = None, use_pre_2016: bool = False, as_prefab: bool = False, "
              "qciii_reduction: float = None, overrule_tip_section_factor: float = None, "
              "overrule_tip_shape_factor: float = None)",
              init_bearing_config)
      .property(
          "_type_clay_naming",
          [](const kit::Args&) {
            return py::object(
                clay_naming("alpha_s clay/loam/peat according to table 7.f, art. 7.6.2.3 NEN 9997-1:2016 (i)"));
          },
          nullptr, nullptr, kClayNamingSignature)
      .method("validate", kValidateSignature,
              [](const kit::Args& args) { return validate_shape(kBearingShapeRule, args[0], args[1]); })
      .method("serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_bearing_config(args[0]); },
              "The configuration as the input document holds it.")
      .build();

  // Inherits serialize unchanged, since it adds no settings of its own. The first three parameters
  // have no defaults here, although the base gives them None.
  kit::ClassBuilder(module, "_TensionPileTypeConfig")
      .base(name("_PileTypeConfig"))
      .doc("The pile type settings of the tension-piles model.\n\n"
           ":raises ModelError: at the first setting that is missing or out of range\n")
      .method("__init__",
              "(self, type_sand_gravel: PileType, type_clay_loam_peat: PileTypeClayLoamPeat, "
              "material: PileMaterial, factor_sand_gravel: float = None, factor_clay_loam_peat: float = None, "
              "unit_weight_material: float = None)",
              [](const kit::Args& args) {
                // The six arguments go on in the base's own order, so unit_weight_material, the
                // sixth, is checked, stored and written as material_property.
                kit::super(name("_TensionPileTypeConfig"), args[0])
                    .attr("__init__")(args[1], args[2], args[3], args[4], args[5], args[6]);
                return py::object();
              })
      .property(
          "_type_clay_naming", [](const kit::Args&) { return py::object(clay_naming("According to standard")); },
          nullptr, nullptr, kClayNamingSignature)
      .method("validate", kValidateSignature,
              [](const kit::Args& args) { return validate_shape(kTensionShapeRule, args[0], args[1]); })
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
