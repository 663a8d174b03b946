// How the program treats one check member: its type, the checks to run, the
// exposure classes and the Eurocode 2 parameters of cracking and creep.
// Options left unset are not written, so that the program's defaults apply.
#include <vector>

#include "hadrel/external/idea_rcs/objects/objects.hpp"

namespace hadrel::external::idea_rcs::objects {
namespace {

// Holds only a module and a class name while this file's constants are set up, when the class does
// not exist yet. The class is fetched by get() when a member is constructed, long after
// define_member_data has built it.
const kit::ModuleName kCalculationSetupClass(kModule, "CalculationSetup");
const kit::ModuleName kExposureClassesClass(kModule, "ExposureClassesDataEc2");

// A member that is given no setup or exposure gets a fresh one of its own.
void default_calculation_setup(const kit::Args& args) {
  // Called as the last step of the ConcreteMemberData constructor, once the setup has been stored.
  // A setup that was passed in stays as it is; only None is replaced. The new object has every
  // option at None, so its own record is empty, yet the member still writes the key
  // calculation_setup. Making it per call keeps a change to one member's setup from reaching
  // another.
  static const kit::InternedName attribute("_calculation_setup");
  fill_absent(args[0], attribute, [] { return kCalculationSetupClass.get()(); });
}

void default_exposure_classes(const kit::Args& args) {
  // The same step for ConcreteMemberDataEc2, which keeps the exposure data itself instead of
  // handing it to its base. Each constructor fills in the field it stores, so the two defaults do
  // not depend on each other.
  static const kit::InternedName attribute("_exposure_class_data");
  fill_absent(args[0], attribute, [] { return kExposureClassesClass.get()(); });
}

// Ends with a parameter that has a default, and Python then requires one for every positional
// parameter added after it. The four that ConcreteMemberDataEc2 appends all default to None for
// this reason. As with any joined signature, the user supplies the comma before them.
#define HADREL_IDEA_MEMBER_DATA_PARAMETERS                                                   \
  "element: _ReferenceElement, member_type: MemberType, two_way_slab_type: TwoWaySlabType, " \
  "calculation_setup: CalculationSetup = None"

// Has to be defined before kMemberDataRecords, which copies it during initialisation. No condition
// is needed on calculation_setup, because the constructor never leaves None there.
const std::vector<kit::Key> kMemberDataKeys = {
    {"element"}, {"member_type"}, {"two_way_slab_type"}, {"calculation_setup"}};

// The base ConcreteMemberData precedes the class derived from it, and rows are built in this
// order. Three kinds of key differ in how they treat a missing value. Setup options are left out
// only when None: uls_shear=False is written as False and switches the check off, while leaving it
// out keeps the program's default. Exposure classes are left out when falsy. The element, the two
// types and the nested objects carry no condition. In ConcreteMemberDataEc2 the first four
// parameters go to the base, and those without a rule of their own stay in the object.
const kit::Record kMemberDataRecords[] = {
    {"CalculationSetup",
     "_OpenObject",
     {"(self, *, uls_response: bool = None, uls_diagram: bool = None, uls_shear: bool = None, "
      "uls_torsion: bool = None, uls_interaction: bool = None, sls_crack: bool = None, "
      "sls_stress_limitation: bool = None, sls_stiffnesses: bool = None, detailing: bool = None, "
      "m_n_kappa_diagram: bool = None, fatigue: bool = None, cross_section_characteristics: bool = None)",
      {},
      kit::Keep::Private,
      nullptr,
      "\n        :param uls_response: ULS: response N-M(-M) (default False).\n"
      "        :param uls_diagram: ULS: capacity N-M(-M) (default True).\n"
      "        :param uls_shear: ULS: shear (default True).\n"
      "        :param uls_torsion: ULS: torsion (default True).\n"
      "        :param uls_interaction: ULS: interaction (default True).\n"
      "        :param sls_crack: SLS: crack width (default True).\n"
      "        :param sls_stress_limitation: SLS: stress limitation (default True).\n"
      "        :param sls_stiffnesses: SLS: stiffnesses (default False).\n"
      "        :param detailing: detailing (default True).\n"
      "        :param m_n_kappa_diagram: M-N-kappa diagram (default False).\n"
      "        :param fatigue: fatigue (default True).\n"
      "        :param cross_section_characteristics: cross-section characteristics (default: IDEA StatiCa RCS "
      "default).\n        "},
     {},
     {"_serialize",
      "(self) -> dict",
      written_when_set({"uls_response", "uls_diagram", "uls_shear", "uls_torsion", "uls_interaction", "sls_crack",
                        "sls_stress_limitation", "sls_stiffnesses", "detailing", "m_n_kappa_diagram", "fatigue",
                        "cross_section_characteristics"})}},
    // An object with no class set stands for no corrosion.
    {"ExposureClassesDataEc2",
     "_OpenObject",
     {"(self, *, carbonation: ExposureClassEc2Carbonation = None, chlorides: ExposureClassEc2Chlorides = None, "
      "chlorides_from_sea: ExposureClassEc2ChloridesFromSea = None, "
      "freeze_attack: ExposureClassEc2FreezeAttack = None, chemical_attack: ExposureClassEc2ChemicalAttack = None)",
      {},
      kit::Keep::Private,
      nullptr,
      "\n        :param carbonation: corrosion induced by carbonation.\n"
      "        :param chlorides: corrosion induced by chlorides.\n"
      "        :param chlorides_from_sea: corrosion induced by chlorides from sea water.\n"
      "        :param freeze_attack: freeze/thaw attack.\n"
      "        :param chemical_attack: chemical attack.\n        "},
     {},
     {"_serialize",
      "(self) -> dict",
      {{"carbonation", kit::As::Value, kit::When::Truthy},
       {"chlorides", kit::As::Value, kit::When::Truthy},
       {"chlorides_from_sea", kit::As::Value, kit::When::Truthy},
       {"freeze_attack", kit::As::Value, kit::When::Truthy},
       {"chemical_attack", kit::As::Value, kit::When::Truthy}}}},
    {"ConcreteMemberData",
     "_OpenObject",
     abstract_constructor("(self, " HADREL_IDEA_MEMBER_DATA_PARAMETERS ")", {}, default_calculation_setup),
     {},
     {"_serialize", "(self) -> dict", kMemberDataKeys},
     " Abstract base class of all concrete member data. "},
    // The record gives the exposure classes before the optional numbers, which
    // are written when set, zero included.
    {"ConcreteMemberDataEc2",
     "ConcreteMemberData",
     {"(self, " HADREL_IDEA_MEMBER_DATA_PARAMETERS
      ", coeff_kx_for_wmax: float = None, exposure_class_data: ExposureClassesDataEc2 = None, "
      "creep_coefficient: float = None, relative_humidity: float = None)",
      {{"element", kit::Keep::Base},
       {"member_type", kit::Keep::Base},
       {"two_way_slab_type", kit::Keep::Base},
       {"calculation_setup", kit::Keep::Base}},
      kit::Keep::Private,
      nullptr,
      HADREL_IDEA_CREATED_BY("~.idea_rcs.OpenModel.add_member_data_ec2"),
      default_exposure_classes},
     {},
     {"_serialize",
      "(self) -> dict",
      extended(kMemberDataKeys,
               {{"exposure_class_data"},
                {"coeff_kx_for_wmax", kit::When::NotNone},
                {"creep_coefficient", kit::When::NotNone},
                {"relative_humidity", kit::When::NotNone}})}},
};

}  // namespace

// Needs the enums named in the signatures and the root _OpenObject to be in place. The two default
// objects are not needed at this point, since their classes are looked up only when a member is
// made.
void define_member_data(const kit::Module& module) {
  for (const kit::Record& row : kMemberDataRecords) kit::record(module, row).build();
}

}  // namespace hadrel::external::idea_rcs::objects

#undef HADREL_IDEA_MEMBER_DATA_PARAMETERS
