// The two public pile models. Each creation method builds an element from
// plain arguments and registers it through the model base, which applies the
// model-wide rules; the bearing model also allows a single pile type in a
// verification.
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

// A model kind's profile values after pile_tip_level, passed by name.
using ProfileKeywords = std::vector<const char*>;

// These names are paired with arguments purely by position, so their order has to match the order
// of the same parameters in the signatures of create_profile and import_profile. Swapping two
// entries would pass each value under the other's name without an error here.
const ProfileKeywords kBearingProfileKeywords = {"pile_tip_level", "overconsolidation_ratio",
                                                 "top_positive_skin_friction", "bottom_negative_skin_friction",
                                                 "expected_ground_level_settlement"};
// Only two values here against five for bearing piles, which is why the helpers below compute the
// positions of all later arguments from the length of the list.
const ProfileKeywords kTensionProfileKeywords = {"pile_tip_level", "top_tension_zone"};

// _Profile(cpt, layers, x, y, phreatic_level, **values): `first` is the position of layers in `args`,
// followed by x, y, phreatic_level and the values of `keywords`.
py::object model_profile(py::handle cpt, const kit::Args& args, std::size_t first, const ProfileKeywords& keywords) {
  // The values start four places after the layers. import_profile passes first = 2, so layers, x,
  // y and phreatic_level are args[2] to args[5], and pile_tip_level is args[6].
  py::dict values;
  for (std::size_t i = 0; i < keywords.size(); ++i) values[keywords[i]] = args[first + 4 + i];
  return name("_Profile")(cpt, args[first], args[first + 1], args[first + 2], args[first + 3], **values);
}

// (self, name, layers, x, y, measurements, phreatic_level, <keywords>, cpt_rule, min_layer_thickness)
py::object create_profile_by_hand(const kit::Args& args, const ProfileKeywords& keywords) {
  // The measurements are indexed here and iterated below, so they must be a sequence and not a
  // one-pass iterator.
  py::handle measurements = args[5];
  // The level of the first row becomes the ground level: rows (1.5, 0.4), (1.0, 2.1) give 1.5. An
  // empty list has no first row, so Python's index error is raised before anything is built.
  py::object ground_level = measurements[py::int_(0)][py::int_(0)];
  py::list rows;
  // Each row is copied into a new list, so the CPT holds neither the caller's outer list nor its
  // rows, and tuples are accepted as well. PySequence_List returns a new reference, which steal
  // takes over.
  for (py::handle row : measurements) rows.append(kit::steal(PySequence_List(row.ptr())));
  // The CPT rule follows the last profile value and the minimum layer thickness comes right after
  // it: positions 12 and 13 for the five bearing values, 9 and 10 for the two tension values.
  const std::size_t rule = 7 + keywords.size();
  py::object cpt = name("_CPT")(rows, ground_level, args[rule], args[rule + 1], py::arg("imported") = false);
  // create_profile's arguments put measurements between y and phreatic_level.
  py::dict values;
  // The values start at 7 here, against 6 in import_profile, because of the extra argument; the
  // four fixed ones are therefore picked out singly in the call below instead of through
  // model_profile.
  for (std::size_t i = 0; i < keywords.size(); ++i) values[keywords[i]] = args[7 + i];
  py::object profile = name("_Profile")(cpt, args[2], args[3], args[4], args[6], **values);
  // Registration comes last, so when building the CPT or the profile raises, nothing has been
  // added to the model.
  args[0].attr("_create_profile")(args[1], profile);
  return py::object();
}

// (self, cpt, layers, x, y, phreatic_level, <keywords>, name, manual_ground_level, cpt_rule, min_layer_thickness)
py::object import_profile_from_cpt(const kit::Args& args, const ProfileKeywords& keywords) {
  py::handle self = args[0];
  // The name follows the profile values, with manual_ground_level, cpt_rule and
  // min_layer_thickness after it. Bearing piles have five values, so the name is args[11] and the
  // thickness args[14]; tension piles have two, so these are args[8] and args[11].
  const std::size_t name_at = 6 + keywords.size();
  // The model base returns a pair: the CPT's own name first, then the CPT object. The manual
  // ground level is handed over as given, None included, so the choice of ground level is left to
  // that method.
  py::tuple named = kit::unpack(self.attr("_cpt_from_gef_data")(args[1], args[name_at + 1],
                                                                py::arg("cpt_rule") = args[name_at + 2],
                                                                py::arg("min_layer_thickness") = args[name_at + 3]),
                                2);
  py::object profile = model_profile(named[1], args, 2, keywords);
  // The test is for truth and not for None, so an empty name also falls back to the CPT's name.
  // The handle owns no reference; `named` has to stay alive until the profile is registered.
  py::handle profile_name = kit::truthy(args[name_at]) ? args[name_at] : py::handle(named[0]);
  self.attr("_create_profile")(profile_name, profile);
  return py::object();
}

// Shared by both models. The method is called through the instance, so a bearing model runs its
// own _create_pile_type with the verification limit, while a tension model uses the one it
// inherits. The shape and its settings are joined before that call, so an error in either comes
// before the limit is tested.
void register_pile_type(const kit::Args& args, py::handle config) {  // (self, name, shape, ...)
  py::object pile_type = name("_PileType")(args[2], config);
  args[0].attr("_create_pile_type")(args[1], pile_type);
}

// (self, name, shape, pile_type, slip_layer, type_sand_gravel, type_clay_loam_peat, type_p,
//  load_settlement_curve, material, factor_sand_gravel, factor_clay_loam_peat, factor_pile_class, e_modulus,
//  slip_layer_adhesion, use_pre_2016, as_prefab, qciii_reduction, overrule_tip_section_factor,
//  overrule_tip_shape_factor): the configuration takes the values after the shape in that order.
py::object create_bearing_pile_type(const kit::Args& args) {
  // Covers args[3] (pile_type) to args[19] (overrule_tip_shape_factor), the keyword-only
  // parameters included. A parameter added to or moved in the signature of create_pile_type needs
  // the same change in the configuration's constructor and in this count, or the values land under
  // the wrong settings.
  py::tuple settings(17);
  for (std::size_t i = 0; i < 17; ++i) settings[i] = args[i + 3];
  register_pile_type(args, name("_BearingPileTypeConfig")(*settings));
  return py::object();
}

// (self, name, shape, type_sand_gravel, type_clay_loam_peat, material, factor_sand_gravel,
//  factor_clay_loam_peat, unit_weight_material)
py::object create_tension_pile_type(const kit::Args& args) {
  // The six values after the shape are passed by position, from type_sand_gravel in args[3] to
  // unit_weight_material in args[8], so the signature of create_pile_type and the configuration's
  // constructor must keep the same order.
  register_pile_type(args, name("_TensionPileTypeConfig")(args[3], args[4], args[5], args[6], args[7], args[8]));
  return py::object();
}

// In a verification the program checks one pile type.
py::object create_bearing_pile_type_once(const kit::Args& args) {  // (self, name, pile_type)
  // Overrides the model base's method of the same name, so the limit also holds for a pile type
  // that is registered directly and not through create_pile_type.
  py::handle self = args[0];
  // The calculation type is read from the options at each call. In a verification the first pile
  // type finds an empty collection and passes, and the second finds one entry and raises; in other
  // calculations the count is not tested.
  py::object main = self.attr("_calculation_options").attr("_main_calculation_type");
  if (main.equal(name("_MainCalculationType").attr("VERIFICATION")) && py::len(self.attr("_pile_types")) >= 1)
    raise_model_error("Cannot create more than 1 pile type in combination with calculation of type 'Verification'");
  // super starts the lookup after BearingPilesModel. Calling the method on self instead would come
  // back to this function without end.
  kit::super(name("BearingPilesModel"), self).attr("_create_pile_type")(args[1], args[2]);
  return py::object();
}

// Builds the model's document from the model base's part and the number of the model kind. The
// class name is passed in so that super skips this class's own _serialize, which calls this
// function and would otherwise recurse.
py::object model_document(py::handle self, const char* model_class, int model_type) {
  py::dict written;
  // Written first, so it leads the document, as Python dictionaries keep insertion order. The
  // update below would overwrite it if the base's part held the same key. The numbers passed in, 0
  // for bearing and 1 for tension, are the model types by which parser_for chooses a parser for an
  // output file.
  written["model_type"] = model_type;
  written.attr("update")(kit::super(name(model_class), self).attr("_serialize")());
  return std::move(written);
}

// The class of a model kind, with its constructor: the model base takes every argument.
kit::ClassBuilder pile_model_class(const kit::Module& module, const char* model_class, const char* options_class,
                                   const char* calculation) {
  // Only the type of the options differs between the two constructors. The star makes
  // create_default_materials keyword-only, but it still arrives by position, as args[5].
  const std::string signature =
      std::string("(self, construction_sequence: ConstructionSequence, calculation_options: ") + options_class +
      ", excavation_level: float, reduction_cone_resistance: float = None, *, create_default_materials: bool = True)";
  const std::string doc = std::string("The input of a ") + calculation +
                          " calculation: soil materials (the program's defaults unless asked otherwise), profiles, "
                          "pile types and piles, turned into an input file by the platform.";
  kit::ClassBuilder model(module, model_class);
  // _Model is looked up while the module loads, so define_model_base has to run before
  // define_pile_models.
  model.base(name("_Model")).doc(doc.c_str());
  // The lambda keeps the bare pointer to the class name and uses it whenever a model is
  // constructed, long after this function has returned. Callers must therefore pass a string that
  // lasts as long as the program, as the literals below do.
  model.method("__init__", signature.c_str(), [model_class](const kit::Args& args) {
    kit::super(name(model_class), args[0])
        .attr("__init__")(args[1], args[2], args[3], args[4], py::arg("create_default_materials") = args[5]);
    return py::object();
  });
  // The class is returned unfinished: each caller adds its own methods and ends the chain with
  // build().
  return model;
}

// Adds the bearing-specific methods to the shared class. Unlike the tension model it also defines
// _create_pile_type, the hook through which register_pile_type reaches the limit for
// verifications.
void define_bearing_model(const kit::Module& module) {
  pile_model_class(module, "BearingPilesModel", "BearingPilesCalculationOptions", "Bearing Piles (EC7-NL)")
      .method("create_material",
              "(self, name: str, soil_type: SoilType, gamma_unsat: float, gamma_sat: float, friction_angle: float, "
              "diameter_d50: float = 0.2, color: Color = None) -> None",
              [](const kit::Args& args) {
                // The order changes on the way: the colour is the last argument of the method,
                // args[7], but the fourth positional value of _Material. The friction angle goes
                // in under the name phi.
                py::object material = name("_Material")(args[2], args[3], args[4], args[7],
                                                        py::arg("phi") = args[5], py::arg("diameter_d50") = args[6]);
                // The name is not part of the material; it goes separately to the model base,
                // which registers the object under it. Profiles, pile types and piles are handled
                // in the same way.
                args[0].attr("_create_material")(args[1], material);
                return py::object();
              },
              "Adds a soil material: unit weights [kN/m³], friction angle [°], d50 [mm]; white without a "
              "colour.\n\n:raises ModelError: for a name that is taken or longer than 25 characters\n")
      .method("create_profile",
              "(self, name: str, layers: List[ProfileLayer], x: float, y: float, "
              "measurements: List[Tuple[float, float]], phreatic_level: float, pile_tip_level: float, "
              "overconsolidation_ratio: float, top_positive_skin_friction: float, "
              "bottom_negative_skin_friction: float, expected_ground_level_settlement: float, *, "
              "cpt_rule: CPTRule = CPTRule.NEN, min_layer_thickness: float = 0.1) -> None",
              [](const kit::Args& args) { return create_profile_by_hand(args, kBearingProfileKeywords); },
              "Adds a profile whose CPT rows (level [m], qc [MPa]) are given; the first row's level is the "
              "ground level.\n\n:raises ModelError: at the first limit that the profile breaks\n")
      .method("import_profile",
              "(self, cpt: GEFData, layers: List[ProfileLayer], x: float, y: float, phreatic_level: float, "
              "pile_tip_level: float, overconsolidation_ratio: float, top_positive_skin_friction: float, "
              "bottom_negative_skin_friction: float, expected_ground_level_settlement: float, name: str = None, "
              "manual_ground_level: float = None, *, cpt_rule: CPTRule = CPTRule.NEN, "
              "min_layer_thickness: float = 0.1) -> None",
              [](const kit::Args& args) { return import_profile_from_cpt(args, kBearingProfileKeywords); },
              "Adds a profile made from parsed CPT data, under `name` or else the CPT's name.\n\n"
              ":raises ModelError: without a ground level, or at the first limit that the profile breaks\n")
      .method("_create_pile_type", "(self, name: str, pile_type: _PileType) -> None", create_bearing_pile_type_once)
      .method("create_pile_type",
              "(self, name: str, shape: _PileShape, pile_type: PileType, slip_layer: PileSlipLayer, "
              "type_sand_gravel: PileType = None, type_clay_loam_peat: PileTypeClayLoamPeat = None, "
              "type_p: PileType = None, load_settlement_curve: PileLoadSettlementCurve = None, "
              "material: PileMaterial = None, factor_sand_gravel: float = None, "
              "factor_clay_loam_peat: float = None, factor_pile_class: float = None, e_modulus: float = None, "
              "slip_layer_adhesion: float = None, *, use_pre_2016: bool = False, as_prefab: bool = False, "
              "qciii_reduction: float = None, overrule_tip_section_factor: float = None, "
              "overrule_tip_shape_factor: float = None) -> None",
              create_bearing_pile_type,
              "Adds a pile type of `shape` with its bearing settings.\n\n"
              ":raises ModelError: when the settings are incomplete, out of range or do not suit the shape, "
              "or a verification would get a second pile type\n")
      .method("create_pile",
              "(self, name: str, x: float, y: float, pile_head_level: float, surcharge: float, "
              "limit_state_str_geo: float, serviceability_limit_state: float) -> None",
              [](const kit::Args& args) {
                // The two loads and the surcharge are passed by keyword because _Pile also serves
                // the tension model, which gives load_max_min in their place.
                py::object pile = name("_Pile")(args[2], args[3], py::arg("pile_head_level") = args[4],
                                                py::arg("surcharge") = args[5],
                                                py::arg("limit_state_str_geo") = args[6],
                                                py::arg("serviceability_limit_state") = args[7]);
                args[0].attr("_create_pile")(args[1], pile);
                return py::object();
              },
              "Adds a pile: position [m], head level [m], surcharge [kN/m²] and loads [kN].\n\n"
              ":raises ModelError: for a name that is taken or longer than 10 characters, or a 201st pile\n")
      .property(
          "_default_materials", [](const kit::Args&) { return py::object(bearing_default_materials()); }, nullptr,
          "The rows of the program's default soils for bearing piles, new on every read.", "(self) -> List[tuple]")
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) { return model_document(args[0], "BearingPilesModel", 0); })
      .build();
}

// Follows the bearing model with fewer profile values and more material properties. It leaves
// _create_pile_type to the model base, so the check for a second pile type in
// create_bearing_pile_type_once does not apply to it.
void define_tension_model(const kit::Module& module) {
  pile_model_class(module, "TensionPilesModel", "TensionPilesCalculationOptions", "Tension Piles (EC7-NL)")
      .method("create_material",
              "(self, name: str, soil_type: SoilType, gamma_unsat: float, gamma_sat: float, friction_angle: float, "
              "diameter_d50: float = 0.2, max_cone_resist_type: MaxConeResistType = MaxConeResistType.STANDARD, "
              "max_cone_resist: float = 0.0, apply_tension: bool = True, min_void_ratio: float = 0.4, "
              "max_void_ratio: float = 0.8, color: Color = None) -> None",
              [](const kit::Args& args) {
                // The colour is args[12] here, because five tension properties stand between d50
                // and it, and it is still passed as the fourth value. The public apply_tension,
                // args[9], becomes use_tension; being a keyword, it can follow the void ratios in
                // args[10] and args[11].
                py::object material = name("_Material")(
                    args[2], args[3], args[4], args[12], py::arg("phi") = args[5], py::arg("diameter_d50") = args[6],
                    py::arg("max_cone_resist_type") = args[7], py::arg("max_cone_resist") = args[8],
                    py::arg("min_void_ratio") = args[10], py::arg("max_void_ratio") = args[11],
                    py::arg("use_tension") = args[9]);
                args[0].attr("_create_material")(args[1], material);
                return py::object();
              },
              "Adds a soil material: unit weights [kN/m³], friction angle [°], d50 [mm], maximum cone "
              "resistance [MPa], whether tension applies, void ratios; white without a colour.\n\n"
              ":raises ModelError: for a name that is taken or longer than 25 characters\n")
      .method("create_profile",
              "(self, name: str, layers: List[ProfileLayer], x: float, y: float, "
              "measurements: List[Tuple[float, float]], phreatic_level: float, pile_tip_level: float, "
              "top_tension_zone: float, *, cpt_rule: CPTRule = CPTRule.NEN, min_layer_thickness: float = 0.1) "
              "-> None",
              [](const kit::Args& args) { return create_profile_by_hand(args, kTensionProfileKeywords); },
              "Adds a profile whose CPT rows (level [m], qc [MPa]) are given; the first row's level is the "
              "ground level.\n\n:raises ModelError: at the first limit that the profile breaks\n")
      .method("import_profile",
              "(self, cpt: GEFData, layers: List[ProfileLayer], x: float, y: float, phreatic_level: float, "
              "pile_tip_level: float, top_tension_zone: float, name: str = None, manual_ground_level: float = None, "
              "*, cpt_rule: CPTRule = CPTRule.NEN, min_layer_thickness: float = 0.1) -> None",
              [](const kit::Args& args) { return import_profile_from_cpt(args, kTensionProfileKeywords); },
              "Adds a profile made from parsed CPT data, under `name` or else the CPT's name.\n\n"
              ":raises ModelError: without a ground level, or at the first limit that the profile breaks\n")
      .method("create_pile_type",
              "(self, name: str, shape: _PileShape, type_sand_gravel: PileType, "
              "type_clay_loam_peat: PileTypeClayLoamPeat, material: PileMaterial, "
              "factor_sand_gravel: float = None, factor_clay_loam_peat: float = None, "
              "unit_weight_material: float = None) -> None",
              create_tension_pile_type,
              "Adds a pile type of `shape` with its tension settings.\n\n"
              ":raises ModelError: when the settings are incomplete, out of range or do not suit the shape\n")
      .method("create_pile",
              "(self, name: str, x: float, y: float, pile_head_level: float, "
              "load_max_min: Tuple[float, float] = None) -> None",
              [](const kit::Args& args) {
                // Without load_max_min the pile receives None, not a pair of zeros, so a pile with
                // no alternating loads given stays distinct from one whose loads are zero.
                py::object pile = name("_Pile")(args[2], args[3], py::arg("pile_head_level") = args[4],
                                                py::arg("load_max_min") = args[5]);
                args[0].attr("_create_pile")(args[1], pile);
                return py::object();
              },
              "Adds a pile: position [m], head level [m] and the alternating (maximum, minimum) loads [kN].\n\n"
              ":raises ModelError: for a name that is taken or longer than 10 characters, or a 201st pile\n")
      .property(
          "_default_materials", [](const kit::Args&) { return py::object(tension_default_materials()); }, nullptr,
          "The rows of the program's default soils for tension piles, new on every read.", "(self) -> List[tuple]")
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) { return model_document(args[0], "TensionPilesModel", 1); })
      .build();
}

}  // namespace

// Runs at the end of the module's loading. The two classes do not refer to each other, so their
// order is free, but both need the model base to be defined already.
void define_pile_models(const kit::Module& module) {
  define_bearing_model(module);
  define_tension_model(module);
}

}  // namespace hadrel::external::zezevuzadudu
