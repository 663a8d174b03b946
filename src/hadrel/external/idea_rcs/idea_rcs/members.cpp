// The members of the simplified model: handles on the reinforced cross-section
// and the check section that a member factory made. What they add (bars,
// stirrups, extremes) lives in those two objects, and so in the model.
#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"
#include "kit/record.hpp"

namespace hadrel::external::idea_rcs {
namespace {

const kit::InternedName kMemberRcs("_rcs"), kMemberCheckSection("_check_section");

// A new list of what `held.<property>` gives.
kit::Body member_list(const kit::InternedName& held, const char* property) {
  return [&held, property](const kit::Args& args) {
    return kit::steal(PySequence_List(held.of(args[0]).attr(property).ptr()));
  };
}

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
    {"Beam", "Member", {}, {}, {}, "Do not use this __init__ directly, but create the object by :meth:`Model.create_beam`."},
    {"CompressionMember", "Member", {}, {}, {},
     "Do not use this __init__ directly, but create the object by :meth:`Model.create_compression_member`."},
    {"OneWaySlab", "Member", {}, {}, {},
     "Do not use this __init__ directly, but create the object by :meth:`Model.create_one_way_slab`."},
};

}  // namespace

void define_members(const kit::Module& module) {
  kit::record(module, kMember)
      .property("bars", member_list(kMemberRcs, "bars"), nullptr, "The member's bars, in order of creation.",
                "(self) -> List[ReinforcedBar]")
      .property("stirrups", member_list(kMemberRcs, "stirrups"), nullptr,
                "The member's stirrups, in order of creation.", "(self) -> List[Stirrup]")
      .property("extremes", member_list(kMemberCheckSection, "extremes"), nullptr,
                "The member's extremes, in order of creation.", "(self) -> List[CheckSectionExtreme]")
      .method("create_bar", "(self, coordinates: Tuple[float, float], diameter: float, material: MatReinforcement) -> None",
              [](const kit::Args& args) {
                kMemberRcs.of(args[0]).attr("create_bar")(args[1], args[2], args[3]);
                return py::object();
              },
              "Add a bar to the member.\n\n"
              "        :param coordinates: position (Y, Z) of the bar [m].\n"
              "        :param diameter: diameter of the bar [m].\n"
              "        :param material: reinforcement material of the bar.\n        ")
      .method("create_bar_layer",
              "(self, *, origin: Tuple[float, float], diameter: float, material: MatReinforcement, "
              "number_of_bars: int, delta_y: float = None, delta_z: float = None) -> None",
              [](const kit::Args& args) {
                auto [self, origin, diameter, material, number_of_bars, delta_y, delta_z] = args.take<7>();
                kMemberRcs.of(self).attr("create_bar_layer")(
                    py::arg("origin") = origin, py::arg("diameter") = diameter, py::arg("material") = material,
                    py::arg("number_of_bars") = number_of_bars, py::arg("delta_y") = delta_y,
                    py::arg("delta_z") = delta_z);
                return py::object();
              },
              "Add a straight layer of equally spaced bars to the member.\n\n"
              "        :param origin: position (Y, Z) of the first bar [m].\n"
              "        :param diameter: diameter of the bars [m].\n"
              "        :param material: reinforcement material of the bars.\n"
              "        :param number_of_bars: number of bars in the layer, at least 2.\n"
              "        :param delta_y: distance in Y from the first to the last bar [m].\n"
              "        :param delta_z: distance in Z from the first to the last bar [m]; at least one of the two "
              "deltas must be given.\n        ")
      .method("create_stirrup",
              "(self, points: List[Union[Tuple[float, float], Tuple[Tuple[float, float], Tuple[float, float]]]], "
              "diameter: float, material: MatReinforcement, distance: float, shear_check: bool = None, "
              "torsion_check: bool = None, mandrel_diameter_factor: float = None, anchorage_length: float = None) "
              "-> None",
              [](const kit::Args& args) {
                kMemberRcs.of(args[0]).attr("create_stirrup")(args[1], args[2], args[3], args[4], args[5], args[6],
                                                             args[7], args[8]);
                return py::object();
              },
              "Add a stirrup to the member.\n\n"
              "        :param points: the stirrup's outline: a start point (Y, Z) [m], then points, each joined to the "
              "one before by a straight line, or arc segments ((Y, Z) end point, (Y, Z) point on the arc) [m].\n"
              "        :param diameter: diameter of the stirrup [m].\n"
              "        :param material: reinforcement material of the stirrup.\n"
              "        :param distance: longitudinal distance between stirrups [m].\n"
              "        :param shear_check: take the stirrup into account in the shear check (default False).\n"
              "        :param torsion_check: take the stirrup into account in the torsion check (default False).\n"
              "        :param mandrel_diameter_factor: inner diameter of the mandrel as a multiple of the stirrup "
              "diameter [-] (default 1.0).\n"
              "        :param anchorage_length: anchorage length [m] (default 0.0).\n        ")
      .method("create_extreme",
              "(self, *, description: str = None, accidental: LoadingULS = None, fatigue: FatigueLoading = None, "
              "frequent: LoadingSLS = None, fundamental: LoadingULS = None, characteristic: LoadingSLS = None, "
              "quasi_permanent: LoadingSLS = None) -> None",
              [](const kit::Args& args) {
                auto [self, description, accidental, fatigue, frequent, fundamental, characteristic,
                      quasi_permanent] = args.take<8>();
                kMemberCheckSection.of(self).attr("create_extreme")(
                    py::arg("description") = description, py::arg("accidental") = accidental,
                    py::arg("fatigue") = fatigue, py::arg("frequent") = frequent,
                    py::arg("fundamental") = fundamental, py::arg("characteristic") = characteristic,
                    py::arg("quasi_permanent") = quasi_permanent);
                return py::object();
              },
              "Add an extreme (one set of internal forces to check) to the member.\n\n"
              "        :param description: description of the extreme (default: the section's description "
              "followed by ' - E ' and the extreme's number).\n"
              "        :param accidental: accidental loading.\n"
              "        :param fatigue: fatigue loading.\n"
              "        :param frequent: frequent loading.\n"
              "        :param fundamental: fundamental loading.\n"
              "        :param characteristic: characteristic loading.\n"
              "        :param quasi_permanent: quasi-permanent loading.\n        ")
      .build();
  for (const kit::Record& row : kMemberTypes) kit::record(module, row).build();
}

}  // namespace hadrel::external::idea_rcs
