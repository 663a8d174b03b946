// Model: the simplified IDEA StatiCa RCS model. Materials come from a grade,
// and one call makes a whole member (cross-section, reinforced cross-section,
// check member, check section and member data) from a section prototype; the
// member then takes bars, stirrups and extremes.
#include <array>
#include <limits>

#include "hadrel/external/idea_rcs/idea_rcs/model.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {
namespace {

// The lists a member creation appends to, one object each.
const kit::InternedName kMemberCrossSections("_cross_section_list"),
    kMemberReinforcedSections("_reinforced_cross_section_list"), kMemberCheckMembers("_check_member_list"),
    kMemberCheckSections("_check_section_list"), kMemberAttributes("_attribute_list");
// The same array drives both the measuring and the cutting back, so lengths[i] and kMemberLists[i]
// speak of the same list. A list that member creation starts to append to must be added here, or a
// failed member would leave its object in it.
const std::array<const kit::InternedName*, 5> kMemberLists = {
    &kMemberCrossSections, &kMemberReinforcedSections, &kMemberCheckMembers, &kMemberCheckSections,
    &kMemberAttributes};

// Runs `create`; when it fails, the five lists are cut back to what they held
// before, so that a failed member leaves no part of itself in the model.
template <class Create>
py::object whole_member_or_nothing(py::handle self, Create create) {
  // Taken before `create` runs. Only the lengths are kept, not copies, which suffices as long as
  // creation appends at the end and leaves the earlier entries alone.
  std::array<Py_ssize_t, kMemberLists.size()> lengths{};
  for (std::size_t i = 0; i < kMemberLists.size(); ++i) lengths[i] = py::len(kMemberLists[i]->of(self));
  try {
    return create();
  } catch (kit::ThreadExit&) {
    // Passed on before the general handler can catch it, so the lists are left as they are and no
    // Python call is made on this path.
    throw;
  } catch (...) {
    // Deletes from the old length to the end: a list that held 2 objects and now holds 3 loses the
    // one at index 2. A list the creation had not reached yet is still at its old length, and the
    // empty slice changes nothing. The end index is simply the largest possible one, which Python
    // clips to the list's length.
    for (std::size_t i = 0; i < kMemberLists.size(); ++i) {
      py::object list = kMemberLists[i]->of(self);
      // The failure that ended the creation is the one to report.
      if (PySequence_DelSlice(list.ptr(), lengths[i], std::numeric_limits<Py_ssize_t>::max()) != 0) PyErr_Clear();
    }
    // Rethrows the exception that ended the creation, so the caller sees the cause and not the
    // cleanup.
    throw;
  }
}

// The named dimensions of a prototype as the keywords of a call: what `**`
// accepts (a mapping), or its TypeError.
py::dict prototype_dimensions(py::handle parameters) {
  // A dictionary of its own, so the prototype's mapping is not handed on itself and is left
  // unchanged by the merge.
  py::dict dimensions;
  // Tested before the merge so that the error reads like the one Python gives for a bad `**`
  // argument. A list of pairs, for example, has no `keys` and is refused here.
  if (!PyDict_Check(parameters.ptr()) && !py::hasattr(parameters, "keys"))
    kit::raise(PyExc_TypeError, "_create_cross_section_parameter() argument after ** must be a mapping, not " +
                                    std::string(Py_TYPE(parameters.ptr())->tp_name));
  // Copies through the mapping's own keys and item access when it is not a plain dictionary; an
  // exception raised there goes on to the caller.
  if (PyDict_Merge(dimensions.ptr(), parameters.ptr(), 1) != 0) throw py::error_already_set();
  return dimensions;
}

// The cross-section of a member, made from its prototype.
py::object member_cross_section(py::handle self, py::handle prototype, py::handle material) {
  // Built on the first call and kept for the later ones.
  static const kit::InternedName outline("_outline"), openings("_openings"), type("_type"),
      parameters("_parameters");
  // An outline cannot be expressed as named dimensions, so this shape, or a subclass of it, is
  // made as a component from its polygons. Its `_type` and `_parameters` are not read here.
  if (py::isinstance(prototype, name("GeneralShape"))) {
    py::object section = self.attr("_create_cross_section_component")();
    // The section exists before its outline is filled in, so a failure here comes after the first
    // step of the creation has already run; the cut back in `whole_member_or_nothing` covers that
    // case.
    section.attr("create_component")(outline.of(prototype), material, py::arg("openings") = openings.of(prototype));
    return section;
  }
  // The path of all other prototypes. RectSection(0.5, 1.0) gives the shape RECT and the
  // dimensions Width=0.5 and Height=1.0, so the call below becomes (RECT, material, None,
  // Width=0.5, Height=1.0).
  py::object shape = type.of(prototype);
  py::dict dimensions = prototype_dimensions(parameters.of(prototype));
  // The dimension names become keyword names, so they must be ones the called method accepts; a
  // name that repeats one of the three positional arguments raises a TypeError.
  return self.attr("_create_cross_section_parameter")(*py::make_tuple(shape, material, py::none()), **dimensions);
}

// (self, member_type, cs, material, calculation_control, name, rcs_name, exposure_classes, coeff_kx,
//  creep_coefficient, relative_humidity, design_member_name)
py::object create_1d_section(const kit::Args& args) {
  py::handle self = args[0];
  // The steps run in order of need: the reinforced section takes the cross-section, the check
  // section takes the member and the reinforced section, and the member data takes the member. All
  // of them stay inside the lambda so that a failure at any step undoes the earlier ones.
  return whole_member_or_nothing(self, [&] {
    py::object section = member_cross_section(self, args[2], args[3]);
    py::object reinforced = self.attr("_create_reinforced_cross_section")(section, args[6]);
    // The design member's name is the last argument because it is keyword-only in the signature of
    // `_create_1d_section`; the indices follow the order of the signature, not that of the steps.
    py::object member = self.attr("_create_check_member1d")(args[11]);
    py::object check_section = self.attr("_add_check_section")(member, reinforced, args[5]);
    // Two values change their names on the way: calculation_control goes in as calculation_setup
    // and coeff_kx as coeff_kx_for_wmax. The slab type is the same constant for all member types,
    // beams and columns included.
    self.attr("_add_member_data_ec2")(member, args[1], name("TwoWaySlabType").attr("SLAB"),
                                      py::arg("calculation_setup") = args[4], py::arg("coeff_kx_for_wmax") = args[8],
                                      py::arg("exposure_class_data") = args[7],
                                      py::arg("creep_coefficient") = args[9],
                                      py::arg("relative_humidity") = args[10]);
    // The order matters: `member_factory` unpacks the pair and passes it to the member class in
    // this order.
    return py::object(py::make_tuple(reinforced, check_section));
  });
}

// A member factory: the member type it records and the class it returns.
// (self, cs, material, calculation_control, name, rcs_name, design_member_name, exposure_classes, coeff_kx,
//  creep_coefficient, relative_humidity)
kit::Body member_factory(const char* member_type, const char* member_class) {
  // Captures the two pointers by value. They must outlive the returned body, which the string
  // literals in `kMemberKinds` do.
  return [member_type, member_class](const kit::Args& args) {
    // The member type is put in front, which moves the first five arguments up by one place: cs is
    // args[1] here and args[2] there. Taking design_member_name, args[6], out of the row and
    // passing it by keyword restores the count, so exposure_classes is index 7 on both sides. A
    // change to either signature has to keep this mapping.
    py::object pair = args[0].attr("_create_1d_section")(
        name("MemberType").attr(member_type), args[1], args[2], args[3], args[4], args[5], args[7], args[8], args[9],
        args[10], py::arg("design_member_name") = args[6]);
    auto [reinforced, check_section] = kit::unpack_pair(pair);
    // The class is looked up by name at the time of the call, not when the factory is set up.
    return name(member_class)(reinforced, check_section);
  };
}

// `member_class` must be a string literal, since it is joined to the text before it at compile
// time. The order of the parameters written here fixes the indices that `member_factory` reads, so
// a new one in the middle shifts those after it.
#define HADREL_RCS_MEMBER_SIGNATURE(member_class)                                                                \
  "(self, cs: SectionPrototype1D, material: MatConcrete, *, calculation_control: CalculationSetup = None, "      \
  "name: str = None, rcs_name: str = None, design_member_name: str = None, "                                    \
  "exposure_classes: ExposureClassesDataEc2 = None, coeff_kx: float = None, creep_coefficient: float = None, " \
  "relative_humidity: float = None) -> " member_class

// Also joined at compile time, to the first sentence of each member's documentation, which ends in
// a blank line to set the parameters apart.
#define HADREL_RCS_MEMBER_PARAMETERS                                                                            \
  "        :param cs: the member's section.\n"                                                                \
  "        :param material: concrete material of the section.\n"                                              \
  "        :param calculation_control: the checks to run (default: capacity N-M(-M), shear, interaction, "    \
  "stress limitation, crack width and detailing).\n"                                                          \
  "        :param name: name of the check section (default: S followed by its number).\n"                     \
  "        :param rcs_name: name of the reinforced cross-section (default: R followed by its number).\n"      \
  "        :param design_member_name: name of the design member (default: M, a blank and its number).\n"      \
  "        :param exposure_classes: exposure classes (default: no corrosion).\n"                              \
  "        :param coeff_kx: Dutch national annex only: coefficient kx (clause 7.3.1) that increases the "      \
  "limited crack width (default 1.0).\n"                                                                      \
  "        :param creep_coefficient: final value of the creep coefficient (default: calculated by IDEA "     \
  "StatiCa RCS).\n"                                                                                           \
  "        :param relative_humidity: relative humidity [%] (default 65).\n\n"                                 \
  "        A member that cannot be made leaves no part of itself in the model.\n        "

// `member_type` is the name of a member of MemberType and `member_class` the name of the class
// wrapped around the result. They are separate fields because they can differ: a compression
// member is recorded as COLUMN but returned as a CompressionMember.
struct MemberKind {
  const char* factory;
  const char* signature;
  const char* member_type;
  const char* member_class;
  const char* doc;
};

// A further kind of member needs just a row here, provided that both its member type and its class
// can be found by name; the loop in `define_simplified_model` turns each row into a method. The
// class name stands twice in a row, in the signature and as the class to call, and the two should
// agree.
const MemberKind kMemberKinds[] = {
    {"create_beam", HADREL_RCS_MEMBER_SIGNATURE("Beam"), "BEAM", "Beam",
     "Create a beam with the section `cs`.\n\n" HADREL_RCS_MEMBER_PARAMETERS},
    {"create_compression_member", HADREL_RCS_MEMBER_SIGNATURE("CompressionMember"), "COLUMN", "CompressionMember",
     "Create a compression member with the section `cs`.\n\n" HADREL_RCS_MEMBER_PARAMETERS},
    {"create_one_way_slab", HADREL_RCS_MEMBER_SIGNATURE("OneWaySlab"), "BEAM_SLAB", "OneWaySlab",
     "Create a one-way slab with the section `cs`.\n\n" HADREL_RCS_MEMBER_PARAMETERS},
};

// (self, base_material, name, unit_mass, fck, stone_diameter, cement_class, aggregate_type, diagram_type,
//  silica_fume, plain_concrete_diagram, dep_params)
py::object create_concrete_material(const kit::Args& args) {
  // Passes the values on as they came, None included; nothing is derived at this level. The
  // strength changes its keyword from fck to fck_28.
  return args[0].attr("_create_matconcrete_ec2")(
      args[1], args[2], py::arg("unit_mass") = args[3], py::arg("fck_28") = args[4],
      py::arg("stone_diameter") = args[5], py::arg("cement_class") = args[6], py::arg("aggregate_type") = args[7],
      py::arg("diagram_type") = args[8], py::arg("silica_fume") = args[9],
      py::arg("plain_concrete_diagram") = args[10], py::arg("dep_params") = args[11]);
}

// The tensile strength follows the yield strength and ratio in effect, so
// that either one given by the app changes it as well.
// (self, base_material, name, unit_mass, e_modulus, fyk, ftk_by_fyk, epsuk, type_, bar_surface, class_,
//  fabrication, diagram_type)
py::object create_reinforcement_material(const kit::Args& args) {
  py::handle grade = args[1];
  // The grade's table entry is the fallback for a value the app leaves out. The strength and the
  // ratio are settled separately, so an app can give one and keep the grade's value for the other.
  py::object fyk = given_or(args[5], [&] { return grade_entry("_MATERIAL_PROPERTIES", grade, "fyk"); });
  py::object ratio = given_or(args[6], [&] { return grade_entry("_MATERIAL_PROPERTIES", grade, "ftk_by_fyk"); });
  // With fyk=400 and ftk_by_fyk=1.25 in effect, ftk becomes 500. Python's own multiplication is
  // used, so the result has whatever number type the two operands yield.
  py::object ftk = kit::steal(PyNumber_Multiply(fyk.ptr(), ratio.ptr()));
  // All three of fyk, the ratio and ftk are passed, so that they agree with one another. epsuk
  // goes on as given, without a lookup of the grade here.
  return args[0].attr("_create_matreinforcement_ec2")(
      grade, args[2], py::arg("unit_mass") = args[3], py::arg("e_modulus") = args[4], py::arg("fyk") = fyk,
      py::arg("ftk_by_fyk") = ratio, py::arg("ftk") = ftk, py::arg("epsuk") = args[7], py::arg("type_") = args[8],
      py::arg("bar_surface") = args[9], py::arg("class_") = args[10], py::arg("fabrication") = args[11],
      py::arg("diagram_type") = args[12]);
}

// The bars of the example fit its section because a RectSection has its origin at the centroid:
// 0.5 by 1.0 reaches 0.25 and 0.5 to either side, and the bars lie at 0.101 and 0.175.
constexpr const char* kSimplifiedModelDoc =
    " An IDEA StatiCa RCS model built from members: make the materials from a grade, a member from a section "
    "prototype and a concrete material, place bars and stirrups on the member and add its extremes, then "
    "make the input file with `generate_xml_input`.\n\n"
    "    Example::\n\n"
    "        model = Model()\n"
    "        concrete = model.create_concrete_material(ConcreteMaterial.C12_15)\n"
    "        steel = model.create_reinforcement_material(ReinforcementMaterial.B_400A)\n"
    "        beam = model.create_beam(RectSection(0.5, 1.0), concrete)\n"
    "        for coordinates in [(-0.101, -0.175), (0.101, -0.175), (0.101, 0.175), (-0.101, 0.175)]:\n"
    "            beam.create_bar(coordinates, 0.016, steel)\n"
    "        beam.create_extreme(frequent=LoadingSLS(ResultOfInternalForces(N=-100000, My=210000)),\n"
    "                            fundamental=LoadingULS(ResultOfInternalForces(N=-99999, My=200000)))\n"
    "        input_xml = model.generate_xml_input()\n\n"
    "    The model gives no guarantee that the input describes a valid model: that depends on the combination "
    "of the values, so validate the result by hand. ";

}  // namespace

// Puts the two material methods, the shared `_create_1d_section` and the member factories on one
// class. The factories reach the shared method by its Python name, so renaming it here means
// renaming it in `member_factory` as well.
void define_simplified_model(const kit::Module& module) {
  kit::ClassBuilder model = public_model(module, "Model", kSimplifiedModelDoc);
  // The body reads its arguments by position, with `self` at 0, so the order of this signature and
  // the indices in `create_concrete_material` must change together. The same holds for the two
  // methods that follow.
  model.method("create_concrete_material",
               "(self, base_material: ConcreteMaterial, name: str = None, *, unit_mass: float = 2500, "
               "fck: float = None, stone_diameter: float = 0.016, cement_class: ConcCementClass = ConcCementClass.R, "
               "aggregate_type: ConcAggregateType = ConcAggregateType.QUARTZITE, "
               "diagram_type: ConcDiagramType = ConcDiagramType.PARABOLIC, silica_fume: bool = False, "
               "plain_concrete_diagram: bool = False, dep_params: ConcDependentParams = None) -> MatConcreteEc2",
               create_concrete_material,
               "Create a concrete material from the grade `base_material`.\n\n"
               "        :param base_material: the grade to start from.\n"
               "        :param name: name of the material (default: the grade's name, such as \"C30/37\").\n"
               "        :param unit_mass: unit mass [kg/m3].\n"
               "        :param fck: characteristic cylinder strength at 28 days [MPa] (default: the grade's).\n"
               "        :param stone_diameter: aggregate size [m].\n"
               "        :param cement_class: cement class.\n"
               "        :param aggregate_type: aggregate type.\n"
               "        :param diagram_type: stress-strain diagram of the ULS calculation.\n"
               "        :param silica_fume: the concrete contains silica fume.\n"
               "        :param plain_concrete_diagram: stress-strain diagram with a tension part.\n"
               "        :param dep_params: dependent parameters (default: derived from fck).\n        ")
      .method("create_reinforcement_material",
              "(self, base_material: ReinforcementMaterial, name: str = None, *, unit_mass: float = 7850, "
              "e_modulus: float = 200000, fyk: float = None, ftk_by_fyk: float = None, epsuk: float = None, "
              "type_: ReinfType = ReinfType.BARS, bar_surface: BarSurface = BarSurface.RIBBED, "
              "class_: ReinfClass = ReinfClass.B, fabrication: ReinfFabrication = ReinfFabrication.HOT_ROLLED, "
              "diagram_type: ReinfDiagramType = ReinfDiagramType.BILINEAR_INCLINED) -> MatReinforcementEc2",
              create_reinforcement_material,
              "Create a reinforcement material from the grade `base_material`.\n\n"
              "        :param base_material: the grade to start from.\n"
              "        :param name: name of the material (default: the grade's name, such as \"B 500B\").\n"
              "        :param unit_mass: unit mass [kg/m3].\n"
              "        :param e_modulus: Young's modulus [MPa].\n"
              "        :param fyk: characteristic yield strength [MPa] (default: the grade's).\n"
              "        :param ftk_by_fyk: ratio k = ftk / fyk [-] (default: the grade's); ftk is k * fyk.\n"
              "        :param epsuk: characteristic strain at maximum load [1e-4], so 500 is 5 % (default: the "
              "grade's).\n"
              "        :param type_: type of reinforcement.\n"
              "        :param bar_surface: bar surface.\n"
              "        :param class_: class of reinforcement.\n"
              "        :param fabrication: fabrication.\n"
              "        :param diagram_type: material diagram.\n        ")
      .method("_create_1d_section",
              "(self, member_type: MemberType, cs: SectionPrototype1D, material: MatConcrete, "
              "calculation_control: CalculationSetup = None, name: str = None, rcs_name: str = None, "
              "exposure_classes: ExposureClassesDataEc2 = None, coeff_kx: float = None, "
              "creep_coefficient: float = None, relative_humidity: float = None, *, "
              "design_member_name: str = None) -> Tuple[ReinforcedCrossSection, CheckSection]",
              create_1d_section);
  // Adds the factories to the same builder, which is why it is kept in a variable and built only
  // after this loop.
  for (const MemberKind& kind : kMemberKinds)
    model.method(kind.factory, kind.signature, member_factory(kind.member_type, kind.member_class), kind.doc);
  model.build();
}

}  // namespace hadrel::external::idea_rcs::idea_rcs

#undef HADREL_RCS_MEMBER_SIGNATURE
#undef HADREL_RCS_MEMBER_PARAMETERS
