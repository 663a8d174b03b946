// The members of the simplified model: handles on the reinforced cross-section
// and the check section that a member factory made. What they add (bars,
// stirrups, extremes) lives in those two objects, and so in the model.
#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"
#include "kit/record.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {
namespace {

// Binds Member and its three subclasses, which pass their work on to two held objects: bars and
// stirrups go to the cross-section, extremes to the check section. The properties read those
// objects afresh at each access, so a member keeps no copy that could fall behind. Member is built
// first, then its operations take over the documentation of the holders' methods, and the
// subclasses come last because they inherit from it.
const kit::InternedName kMemberRcs("_rcs"), kMemberCheckSection("_check_section");

// A new list of what `held.<property>` gives.
kit::Body member_list(const kit::InternedName& held, const char* property) {
  // `held` is captured by reference, so it must be one of the namespace-scope names above and not
  // a local or a temporary.
  return [&held, property](const kit::Args& args) {
    // The caller gets a new list at each access: adding to it or removing from it leaves the
    // cross-section or check section unchanged, though the elements are the same objects.
    return kit::steal(PySequence_List(held.of(args[0]).attr(property).ptr()));
  };
}

// The two constructor arguments must end up as _rcs and _check_section, because every property and
// operation below reads them under those names.
const kit::Record kMember = {
    "Member",
    nullptr,
    {"(self, rcs: ReinforcedCrossSection, check_section: CheckSection)"},
    {},
    {},
    " Base class of all member types. ",
};

// The member types differ only in what their factory records in the member data.
const kit::Record kMemberTypes[] = {
    {"Beam", "Member", {}, {}, {},
     "Do not use this __init__ directly, but create the object by :meth:`Model.create_beam`."},
    {"CompressionMember", "Member", {}, {}, {},
     "Do not use this __init__ directly, but create the object by :meth:`Model.create_compression_member`."},
    {"OneWaySlab", "Member", {}, {}, {},
     "Do not use this __init__ directly, but create the object by :meth:`Model.create_one_way_slab`."},
};

// The operations a member hands on, documented where they are done.
struct MemberOperation {
  const char* name;
  // A class of this module that has a method of the same name; its docstring is the one taken
  // over.
  const char* holder;
};

// A row needs its method both on Member and on the holder class, or the attribute lookup fails
// while the module loads.
const MemberOperation kMemberOperations[] = {{"create_bar", "ReinforcedCrossSection"},
                                             {"create_bar_layer", "ReinforcedCrossSection"},
                                             {"create_stirrup", "ReinforcedCrossSection"},
                                             {"create_extreme", "CheckSection"}};

}  // namespace

void define_members(const kit::Module& module) {
  py::object member = kit::record(module, kMember)
      .property("bars", member_list(kMemberRcs, "bars"), nullptr, "The member's bars, in order of creation.",
                "(self) -> List[ReinforcedBar]")
      .property("stirrups", member_list(kMemberRcs, "stirrups"), nullptr,
                "The member's stirrups, in order of creation.", "(self) -> List[Stirrup]")
      .property("extremes", member_list(kMemberCheckSection, "extremes"), nullptr,
                "The member's extremes, in order of creation.", "(self) -> List[CheckSectionExtreme]")
      .method("create_bar",
              "(self, coordinates: Tuple[float, float], diameter: float, material: MatReinforcement) -> None",
              [](const kit::Args& args) {
                // args[0] is the member itself, so the caller's arguments start at 1. The result
                // of the call is dropped and the method gives None.
                kMemberRcs.of(args[0]).attr("create_bar")(args[1], args[2], args[3]);
                return py::object();
              })
      .method("create_bar_layer",
              "(self, *, origin: Tuple[float, float], diameter: float, material: MatReinforcement, "
              "number_of_bars: int, delta_y: float = None, delta_z: float = None) -> None",
              [](const kit::Args& args) {
                auto [self, origin, diameter, material, number_of_bars, delta_y, delta_z] = args.take<7>();
                // Spacings left out are passed on as None, so the cross-section decides what a
                // missing delta_y or delta_z means.
                kMemberRcs.of(self).attr("create_bar_layer")(
                    py::arg("origin") = origin, py::arg("diameter") = diameter, py::arg("material") = material,
                    py::arg("number_of_bars") = number_of_bars, py::arg("delta_y") = delta_y,
                    py::arg("delta_z") = delta_z);
                return py::object();
              })
      .method("create_stirrup",
              "(self, points: List[Union[Tuple[float, float], Tuple[Tuple[float, float], Tuple[float, float]]]], "
              "diameter: float, material: MatReinforcement, distance: float, shear_check: bool = None, "
              "torsion_check: bool = None, mandrel_diameter_factor: float = None, anchorage_length: float = None) "
              "-> None",
              [](const kit::Args& args) {
                // These eight values go by position, so their order here and in the signature
                // above must follow that of the cross-section's method; a swap of the two check
                // flags would go unnoticed.
                kMemberRcs.of(args[0]).attr("create_stirrup")(args[1], args[2], args[3], args[4], args[5], args[6],
                                                             args[7], args[8]);
                return py::object();
              })
      .method("create_extreme",
              "(self, *, description: str = None, accidental: LoadingULS = None, fatigue: FatigueLoading = None, "
              "frequent: LoadingSLS = None, fundamental: LoadingULS = None, characteristic: LoadingSLS = None, "
              "quasi_permanent: LoadingSLS = None) -> None",
              [](const kit::Args& args) {
                auto [self, description, accidental, fatigue, frequent, fundamental, characteristic,
                      quasi_permanent] = args.take<8>();
                // Passed by keyword, as six neighbouring arguments are loadings that could easily
                // be mixed up; a loading not given arrives as None.
                kMemberCheckSection.of(self).attr("create_extreme")(
                    py::arg("description") = description, py::arg("accidental") = accidental,
                    py::arg("fatigue") = fatigue, py::arg("frequent") = frequent,
                    py::arg("fundamental") = fundamental, py::arg("characteristic") = characteristic,
                    py::arg("quasi_permanent") = quasi_permanent);
                return py::object();
              })
      .build();
  for (const MemberOperation& operation : kMemberOperations) {
    // For the first row this finds ReinforcedCrossSection.create_bar, whose docstring then goes to
    // Member.create_bar. Both holder classes must therefore be defined before this function is
    // called.
    py::object documented = kit::module_attribute(kModule, operation.holder).attr(operation.name);
    member.attr(operation.name).attr("__doc__") = documented.attr("__doc__");
  }
  // These rows name Member as their base, so they can only be built once it is in the module. They
  // inherit its operations, and with them the docstrings set above.
  for (const kit::Record& row : kMemberTypes) kit::record(module, row).build();
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
