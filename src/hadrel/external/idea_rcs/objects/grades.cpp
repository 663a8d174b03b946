// The grades an app names to make a material, and the tables from which the
// model's material factories take a grade's name and strengths. Both tables are
// keyed by the member itself: the two enums share the values 1 to 11.
#include <vector>

#include "hadrel/external/idea_rcs/objects/objects.hpp"

namespace hadrel::external::idea_rcs::objects {
namespace {

struct ConcreteGrade {
  const char* member;
  const char* name;
  double fck;  // MPa
};

// Values count from 1 in this order.
constexpr ConcreteGrade kConcreteGrades[] = {
    {"C12_15", "C12/15", 12.0},   {"C16_20", "C16/20", 16.0},    {"C20_25", "C20/25", 20.0},
    {"C25_30", "C25/30", 25.0},   {"C30_37", "C30/37", 30.0},    {"C35_45", "C35/45", 35.0},
    {"C40_50", "C40/50", 40.0},   {"C45_55", "C45/55", 45.0},    {"C50_60", "C50/60", 50.0},
    {"C55_67", "C55/67", 55.0},   {"C60_75", "C60/75", 60.0},    {"C70_85", "C70/85", 70.0},
    {"C80_95", "C80/95", 80.0},   {"C90_105", "C90/105", 90.0},  {"C100_115", "C100/115", 100.0},
};

struct ReinforcementGrade {
  const char* member;
  const char* name;
  int fyk;            // MPa
  double ftk_by_fyk;  // the lower limits of the ductility class
  int epsuk;          // 1e-4
};

// Values count from 1 in this order: classes A, B, C at 400, 500, 600, then the 550 grades.
constexpr ReinforcementGrade kReinforcementGrades[] = {
    {"B_400A", "B 400A", 400, 1.05, 250}, {"B_500A", "B 500A", 500, 1.05, 250},
    {"B_600A", "B 600A", 600, 1.05, 250}, {"B_400B", "B 400B", 400, 1.08, 500},
    {"B_500B", "B 500B", 500, 1.08, 500}, {"B_600B", "B 600B", 600, 1.08, 500},
    {"B_400C", "B 400C", 400, 1.15, 750}, {"B_500C", "B 500C", 500, 1.15, 750},
    {"B_600C", "B 600C", 600, 1.15, 750}, {"B_550A", "B 550A", 550, 1.05, 250},
    {"B_550B", "B 550B", 550, 1.08, 500},
};

// The enum of a grade table, its members numbered from 1 in table order.
template <class Grade, std::size_t N>
py::object grade_enum(const kit::Module& module, const char* name, const Grade (&grades)[N]) {
  std::vector<kit::EnumValue> members;
  for (std::size_t i = 0; i < N; ++i) members.emplace_back(grades[i].member, static_cast<int>(i + 1));
  return kit::make_enum(module, name, kit::EnumKind::Plain,
                        kit::Span<const kit::EnumValue>(members.data(), members.size()));
}

}  // namespace

void define_grades(const kit::Module& module) {
  py::object concrete = grade_enum(module, "ConcreteMaterial", kConcreteGrades);
  py::object reinforcement = grade_enum(module, "ReinforcementMaterial", kReinforcementGrades);
  py::dict names, properties;
  for (const ConcreteGrade& grade : kConcreteGrades) {
    py::object member = concrete.attr(grade.member);
    names[member] = kit::dict({{"name", py::str(grade.name)}});
    properties[member] = kit::dict({{"fck", py::float_(grade.fck)}});
  }
  for (const ReinforcementGrade& grade : kReinforcementGrades) {
    py::object member = reinforcement.attr(grade.member);
    names[member] = kit::dict({{"name", py::str(grade.name)}});
    properties[member] = kit::dict({{"fyk", py::int_(grade.fyk)},
                                    {"ftk_by_fyk", py::float_(grade.ftk_by_fyk)},
                                    {"epsuk", py::int_(grade.epsuk)}});
  }
  module.add("_MATERIAL_NAMES", names);
  module.add("_MATERIAL_PROPERTIES", properties);
}

}  // namespace hadrel::external::idea_rcs::objects
