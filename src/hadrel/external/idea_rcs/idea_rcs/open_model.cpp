// OpenModel: the public builder that follows the open model object by object.
// Each operation hands its arguments, in order, to the container's operation
// of the same name with a leading underscore and returns what that returns.
#include "hadrel/external/idea_rcs/idea_rcs/model.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {
namespace {

// The parameters that every material takes after its grade and name.
#define HADREL_RCS_MATERIAL_PARAMETERS_DOC                                               \
  "        :param e_modulus: Young's modulus [MPa].\n"                                   \
  "        :param g_modulus: shear modulus [MPa].\n"                                     \
  "        :param poisson: Poisson's ratio [-].\n"                                       \
  "        :param unit_mass: unit mass [kg/m3].\n"                                       \
  "        :param specific_heat: specific heat capacity.\n"                              \
  "        :param thermal_expansion: thermal expansion [1/K].\n"                         \
  "        :param thermal_conductivity: thermal conductivity.\n"                         \
  "        :param is_default: whether the material is the default material of the code.\n" \
  "        :param order_in_code: order of the material in the code.\n"                   \
  "        :param thermal_state: thermal states (default: a new ThermalState).\n"

// One row of the table below, from which one public method of OpenModel is made. Adding an
// operation takes a row here and a container method with the same name after an underscore, whose
// parameters stand in the same order.
struct OpenModelOperation {
  // Serves twice: as the public method's name and, with an underscore in front, as the container
  // method that is called. "create_check_member1d" thus leads to "_create_check_member1d".
  const char* name;
  // Besides declaring the parameters, this text decides how the call is forwarded: two adjacent
  // stars in it mean that the last argument is a dict of named values.
  const char* signature;
  // Shown to Python users as the method's documentation. Units named here are those the caller
  // gives; the container converts where needed, so an fck_28 of 30 [MPa] is multiplied by 1e6
  // there and must not be scaled on the way.
  const char* doc;
};

// The container's operation of `operation`, called with the arguments after
// self; a signature that ends in **kwargs passes those on by name.
kit::Body forwarded_to_container(const char* operation, bool named_rest) {
  // An owned string, copied into the closure below, because the returned body is called long after
  // this function has ended and a pointer into a local string would dangle.
  std::string target = std::string("_") + operation;
  return [target, named_rest](const kit::Args& args) {
    // The method is looked up on the object at each call, by Python's attribute rules, so a
    // subclass that overrides the underscored operation is respected. The result is already bound
    // to self.
    py::object method = args[0].attr(target.c_str());
    // Counts self and leaves out the trailing dict, if there is one. For
    // create_cross_section_parameter, args holds self, type, material, name and the dict: size 5,
    // so positional is 4 and the dict is args[4].
    const std::size_t positional = args.size() - (named_rest ? 1 : 0);
    // One less than positional, since the bound method supplies self. In the example above the
    // tuple has 3 places; for create_check_member1d, with self and name, it has 1.
    py::tuple values(positional - 1);
    // Starts at 1 to skip self and shifts each value down by one place, so args[1] becomes
    // values[0]. The container's own args then have the same numbering as these.
    for (std::size_t i = 1; i < positional; ++i) values[i - 1] = args[i];
    // The dict is spread into keywords again, so Width=0.3 reaches the container as a named
    // argument and is gathered there into its own `parameters`. Passing the dict by position would
    // be one argument too many for its signature.
    if (named_rest) return method(*values, **py::reinterpret_borrow<py::dict>(args[positional]));
    // An omitted optional argument travels as the default of the public signature, often None, and
    // the container puts the real default in its place. A check member created without a name
    // arrives with None and, as the first in its list, is named "M 1".
    return method(*values);
  };
}

// The bare star in the material and member data signatures makes the parameters after it
// keyword-only for the user but takes no position itself. Values therefore still arrive in the
// container's order: base_material as its args[1], name as args[2] and fck_28 as args[13].
// Reordering or inserting a parameter on one side alone would silently hand values to the wrong
// parameter. The two materials avoid this by sharing their option macros with the container; the
// other rows repeat the container's parameters by hand and have to be kept in step with it.
const OpenModelOperation kOpenModelOperations[] = {
    {"create_matconcrete_ec2", HADREL_RCS_CONCRETE_HEAD "*, " HADREL_RCS_CONCRETE_OPTIONS,
     "Create a concrete material (Eurocode 2) from the grade `base_material`.\n\n"
     "        :param base_material: the grade to start from.\n"
     "        :param name: name of the material (default: the grade's name).\n"
     HADREL_RCS_MATERIAL_PARAMETERS_DOC
     "        :param fck_28: characteristic compressive cylinder strength at 28 days [MPa] (default: the "
     "grade's).\n"
     "        :param stone_diameter: aggregate size [m].\n"
     "        :param cement_class: cement class.\n"
     "        :param aggregate_type: aggregate type.\n"
     "        :param diagram_type: stress-strain diagram of the ULS calculation.\n"
     "        :param silica_fume: the concrete contains silica fume (EN 1992-2 only).\n"
     "        :param plain_concrete_diagram: stress-strain diagram with a tension part.\n"
     "        :param dep_params: dependent parameters (default: derived from fck by IDEA StatiCa RCS).\n"
     "        "},
    {"create_matreinforcement_ec2", HADREL_RCS_REINFORCEMENT_HEAD "*, " HADREL_RCS_REINFORCEMENT_OPTIONS,
     "Create a reinforcement material (Eurocode 2) from the grade `base_material`.\n\n"
     "        :param base_material: the grade to start from.\n"
     "        :param name: name of the material (default: the grade's name).\n"
     HADREL_RCS_MATERIAL_PARAMETERS_DOC
     "        :param bar_surface: bar surface.\n"
     "        :param fyk: characteristic yield strength [MPa] (default: the grade's).\n"
     "        :param ftk_by_fyk: factor k = ftk / fyk [-] (default: the grade's).\n"
     "        :param epsuk: characteristic strain at maximum load [1e-4] (default: the grade's).\n"
     "        :param ftk: characteristic tensile strength [MPa] (default: k * fyk).\n"
     "        :param class_: class of reinforcement.\n"
     "        :param type_: type of reinforcement.\n"
     "        :param fabrication: fabrication.\n"
     "        :param diagram_type: material diagram.\n"
     "        "},
    {"create_cross_section_parameter",
     "(self, cross_section_type: CrossSectionType, material: MatConcrete, name: str = None, **parameters: Any) "
     "-> CrossSectionParameter",
     "Create a cross-section of a parametric shape.\n\n"
     "        :param cross_section_type: the shape.\n"
     "        :param material: concrete material of the cross-section.\n"
     "        :param name: name of the cross-section (default: empty).\n"
     "        :param parameters: the shape's dimensions [m], named as IDEA StatiCa RCS names them:\n\n"
     "            - O: D\n"
     "            - RECT: Width, Height\n"
     "            - TRAPEZOID: H, Bb, Bt\n"
     "            - IGN: H, Bh, Bs, Ts, Th, Tw\n"
     "            - IGH: H, Bh, Bs, Ts, Th, Tw, Bfh, Tfh\n"
     "            - BEAM_SHAPE_I_HAUNCH_CHAMFER: Bbf, Hbf, Hbfh, Bw, H, Htfh, Htf, Btf, Bwh\n"
     "            - TG, TGREV: Height, Width, TopFlangeWidth, WallWidth\n"
     "            - TTFH, TTFHREV: Height, Width, TopFlangeWidth, WallWidth, TopFlangeHaunch\n"
     "            - TCHAMFER_1: Height, Width, TopFlangeWidth, WallWidth, TopFlangeHaunch2, WallHaunch2\n"
     "            - TCHAMFER_2: Height, Width, TopFlangeWidth, WallWidth, TopFlangeHaunch2, WallHaunch1, "
     "WallHaunch2\n"
     "            - TWH, TWHREV: Height, Width, TopFlangeWidth, WallWidth, WallHaunch\n\n"
     "            They are passed on unchecked.\n"
     "        "},
    {"create_cross_section_component", "(self, name: str = None) -> CrossSectionComponent",
     "Create an empty cross-section, to which components are added with `create_component`.\n\n"
     "        :param name: name of the cross-section (default: empty).\n"
     "        "},
    {"create_reinforced_cross_section",
     "(self, cross_section: CrossSection, name: str = None) -> ReinforcedCrossSection",
     "Create a reinforced cross-section, to which bars and stirrups are added.\n\n"
     "        :param cross_section: the cross-section it reinforces.\n"
     "        :param name: name of the reinforced cross-section (default: R followed by its number).\n"
     "        "},
    {"create_check_member1d", "(self, name: str = None) -> CheckMember1D",
     "Create a 1D check member.\n\n"
     "        :param name: name of the member (default: M, a blank and its number).\n"
     "        "},
    {"add_check_section",
     "(self, check_member: CheckMember, reinf_section: ReinforcedCrossSection, description: str = None) "
     "-> StandardCheckSection",
     "Add a section check on `check_member` with the reinforcement `reinf_section`; extremes are added on the "
     "returned section with `create_extreme`.\n\n"
     "        :param check_member: the member checked.\n"
     "        :param reinf_section: the reinforced cross-section checked.\n"
     "        :param description: description of the section (default: S followed by its number).\n"
     "        "},
    {"add_member_data_ec2",
     "(self, member: CheckMember, member_type: MemberType, two_way_slab_type: TwoWaySlabType, *, "
     "calculation_setup: CalculationSetup = None, coeff_kx_for_wmax: float = None, "
     "exposure_class_data: ExposureClassesDataEc2 = None, creep_coefficient: float = None, "
     "relative_humidity: float = None) -> None",
     "Add the member data (Eurocode 2) of `member`, after its check section.\n\n"
     "        :param member: the check member.\n"
     "        :param member_type: structural type of the member; it must suit the member's reinforced "
     "cross-section.\n"
     "        :param two_way_slab_type: two-way slab type; it must suit that cross-section too.\n"
     "        :param calculation_setup: the checks to run (default: capacity N-M(-M), shear, interaction, stress "
     "limitation, crack width and detailing).\n"
     "        :param coeff_kx_for_wmax: Dutch national annex only: coefficient kx that increases the limited "
     "crack width (default 1.0).\n"
     "        :param exposure_class_data: exposure classes (default: no corrosion).\n"
     "        :param creep_coefficient: final value of the creep coefficient (default: calculated by IDEA "
     "StatiCa RCS).\n"
     "        :param relative_humidity: relative humidity [%] (default 65).\n"
     "        "},
};

// The warning about unchecked values reflects the whole path: neither the forwarding here nor the
// container's operations compare one argument with another.
constexpr const char* kOpenModelDoc =
    " An IDEA StatiCa RCS model built object by object, as the program's open model has them: materials, "
    "cross-sections, reinforced cross-sections with bars and stirrups, check members, check sections with "
    "their extremes, and member data. Then `generate_xml_input` makes the input file of an IdeaRcsAnalysis.\n\n"
    "    The model checks no combination of values: whether the input describes a valid model depends on that "
    "combination, so validate models by hand before using them in an automated way. ";

}  // namespace

// Needs `_Model` to be defined in the module already, since public_model looks it up as the base
// class.
void define_open_model(const kit::Module& module) {
  // The builder comes back with its base, documentation and keyword-only constructor set but not
  // yet built, so that the operations can still be added.
  kit::ClassBuilder open_model = public_model(module, "OpenModel", kOpenModelDoc);
  for (const OpenModelOperation& operation : kOpenModelOperations) {
    // Looks for two adjacent stars, so the single star of keyword-only parameters does not count.
    // Among the rows above, create_cross_section_parameter alone matches, through "**parameters".
    // The test reads the signature itself, so the flag cannot drift from the declared parameters.
    const bool named_rest = std::string(operation.signature).find("**") != std::string::npos;
    // The public name goes in without the underscore; forwarded_to_container adds it when it makes
    // its target.
    open_model.method(operation.name, operation.signature, forwarded_to_container(operation.name, named_rest),
                      operation.doc);
  }
  // Comes after the loop, because the class is made from what the builder has collected by then.
  open_model.build();
}

}  // namespace hadrel::external::idea_rcs::idea_rcs

#undef HADREL_RCS_MATERIAL_PARAMETERS_DOC
