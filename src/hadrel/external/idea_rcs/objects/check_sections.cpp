// What the program checks and under which forces: check members, check
// sections with their extremes, and the loadings of an extreme.
#include <string>
#include <utility>

#include "hadrel/external/idea_rcs/objects/objects.hpp"

namespace hadrel::external::idea_rcs::objects {
namespace {

// Resolved through get() when create_extreme needs the class, so this constant can stand above the
// table that defines StandardCheckSectionExtreme.
const kit::ModuleName kExtremeClass(kModule, "StandardCheckSectionExtreme");

// The attribute that holds a section's list of extremes: start_extremes fills it, create_extreme
// appends to it and section_record reads it.
const kit::InternedName kExtremes("_extremes");

// Passed to the CheckSection constructor as its extra step. The list comes from a factory, so two
// sections created without extremes each get a list of their own and an extreme added to one does
// not show up in the other.
void start_extremes(const kit::Args& args) {
  fill_absent(args[0], kExtremes, [] { return py::list(); });
}

// Shared by CheckSection and StandardCheckSection, whose constructors must take the same
// arguments. It is a macro and not a constant because it is used as a string literal in the table;
// the #undef lines at the end of the file keep it local.
#define HADREL_IDEA_SECTION_SIGNATURE                                                                 \
  "(self, id_: int, description: str, check_member: _ReferenceElement, reinf_section: _ReferenceElement, " \
  "extremes: List[CheckSectionExtreme] = None)"
// These two rely on adjacent string literals being joined, so the argument must itself be a
// literal. HADREL_IDEA_OPTIONAL_FORCES("internal_forces_end") becomes "internal_forces_end:
// ResultOfInternalForces = None".
#define HADREL_IDEA_FORCES(name) name ": ResultOfInternalForces"
#define HADREL_IDEA_OPTIONAL_FORCES(name) name ": ResultOfInternalForces = None"

// The rows are registered from top to bottom, and a base class that is itself in this table stands
// above the classes derived from it: CheckMember before CheckMember1D, CheckSectionExtreme before
// StandardCheckSectionExtreme, CheckSection before StandardCheckSection. Keep that order when
// adding a row. CheckSection lists no _serialize here, because define_check_sections adds one that
// also writes the extremes.
const kit::Record kCheckRecords[] = {
    {"CheckMember",
     "_OpenElementId",
     abstract_constructor("(self, id_: int)", {{"id_", kit::Keep::Base}})},
    {"CheckMember1D",
     "CheckMember",
     {"(self, id_: int, name: str)",
      {{"id_", kit::Keep::Base}},
      kit::Keep::Public,
      nullptr,
      HADREL_IDEA_CREATED_BY("~.idea_rcs.OpenModel.create_check_member1d")},
     {},
     {"_serialize", "(self) -> dict", {{"id", "_id"}, {"name"}}}},
    {"ResultOfInternalForces",
     "_OpenObject",
     {"(self, N: float = 0.0, Qy: float = 0.0, Qz: float = 0.0, Mx: float = 0.0, My: float = 0.0, "
      "Mz: float = 0.0)",
      {},
      kit::Keep::Private,
      nullptr,
      "\n        :param N: normal force.\n"
      "        :param Qy: shear force in y direction.\n"
      "        :param Qz: shear force in z direction.\n"
      "        :param Mx: moment about the x-axis.\n"
      "        :param My: bending moment about the y-axis.\n"
      "        :param Mz: bending moment about the z-axis.\n        "},
     {},
     {"_serialize", "(self) -> dict", {{"N"}, {"Qy"}, {"Qz"}, {"Mx"}, {"My"}, {"Mz"}}}},
    {"LoadingULS",
     "_OpenObject",
     {"(self, " HADREL_IDEA_FORCES("internal_forces") ", "
      HADREL_IDEA_OPTIONAL_FORCES("internal_forces_second_order") ", "
      HADREL_IDEA_OPTIONAL_FORCES("internal_forces_begin") ", "
      HADREL_IDEA_OPTIONAL_FORCES("internal_forces_end") ", "
      HADREL_IDEA_OPTIONAL_FORCES("internal_forces_imperfection") ")",
      {},
      kit::Keep::Private,
      nullptr,
      "\n        :param internal_forces: internal forces in the section.\n"
      "        :param internal_forces_second_order: internal forces of the 2nd-order effect.\n"
      "        :param internal_forces_begin: internal forces at the beginning.\n"
      "        :param internal_forces_end: internal forces at the end.\n"
      "        :param internal_forces_imperfection: internal forces of the imperfection effect.\n        "},
     {},
     {"_serialize",
      "(self) -> dict",
      {{"internal_forces"},
       {"internal_forces_second_order"},
       {"internal_forces_begin"},
       {"internal_forces_end"},
       {"internal_forces_imperfection"}}}},
    {"LoadingSLS",
     "_OpenObject",
     {"(self, " HADREL_IDEA_FORCES("internal_forces") ", "
      HADREL_IDEA_OPTIONAL_FORCES("internal_forces_imperfection") ")",
      {},
      kit::Keep::Private,
      nullptr,
      "\n        :param internal_forces: internal forces in the section.\n"
      "        :param internal_forces_imperfection: internal forces of the imperfection effect.\n        "},
     {},
     {"_serialize", "(self) -> dict", {{"internal_forces"}, {"internal_forces_imperfection"}}}},
    {"FatigueLoading",
     "_OpenObject",
     {"(self, max_loading: LoadingULS, min_loading: LoadingULS)",
      {},
      kit::Keep::Private,
      nullptr,
      "\n        :param max_loading: maximum cyclic loading.\n"
      "        :param min_loading: minimum cyclic loading.\n        "},
     {},
     {"_serialize", "(self) -> dict", {{"max_loading"}, {"min_loading"}}}},
    {"CheckSectionExtreme",
     "_OpenObject",
     abstract_constructor(
         "(self, accidental: LoadingULS = None, fatigue: FatigueLoading = None, frequent: LoadingSLS = None, "
         "fundamental: LoadingULS = None, characteristic: LoadingSLS = None, quasi_permanent: LoadingSLS = None, *, "
         "description: str)",
         {{"description", kit::Keep::Public}}),
     {},
     {"_serialize",
      "(self) -> dict",
      {{"description", "description"},
       {"accidental"},
       {"fatigue"},
       {"frequent"},
       {"fundamental"},
       {"characteristic"},
       {"quasi_permanent"}}}},
    {"StandardCheckSectionExtreme",
     "CheckSectionExtreme",
     {"(self, *, accidental: LoadingULS = None, frequent: LoadingSLS = None, fundamental: LoadingULS = None, "
      "characteristic: LoadingSLS = None, quasi_permanent: LoadingSLS = None, fatigue: FatigueLoading = None, "
      "description: str)",
      {},
      kit::Keep::Base,
      nullptr,
      HADREL_IDEA_CREATED_BY("~.objects.CheckSection.create_extreme")}},
    {"CheckSection",
     "_OpenElementId",
     abstract_constructor(HADREL_IDEA_SECTION_SIGNATURE,
                          {{"id_", kit::Keep::Base}, {"extremes", kit::Keep::PrivateList}}, start_extremes),
     {{"extremes", nullptr, "(self) -> List[CheckSectionExtreme]", nullptr, kit::As::NewList}}},
    {"StandardCheckSection",
     "CheckSection",
     {HADREL_IDEA_SECTION_SIGNATURE,
      {},
      kit::Keep::Base,
      nullptr,
      HADREL_IDEA_CREATED_BY("~.idea_rcs.OpenModel.add_check_section")}},
};

// Each extreme is written with the name of its class beside its record, as
// the model writes the entries of its own lists.
kit::Body section_record() {
  // Built once, when the class is defined, then moved into the returned body, which reuses it for
  // every section that is serialized.
  kit::Keys keys({{"id"}, {"description"}, {"check_member"}, {"reinf_section"}});
  return [keys = std::move(keys)](const kit::Args& args) {
    static const kit::InternedName extremes("extremes"), class_("__class__"), name("__name__");
    // The four plain fields are written first; the extremes are added to the same mapping
    // afterwards, so they come last.
    py::dict written = keys(args[0]);
    py::object held = kExtremes.of(args[0]);
    // A section whose list is empty is written without an "extremes" key at all, not with an empty
    // list.
    if (!kit::truthy(held)) return written;
    py::list pairs;
    // The name is read from the object's own class, so an extreme made by create_extreme is
    // written as ("StandardCheckSectionExtreme", extreme). The extreme goes in as the object
    // itself and is not turned into a mapping here.
    for (py::handle extreme : held) pairs.append(py::make_tuple(name.of(class_.of(extreme)), extreme));
    kit::set_item(written, extremes, pairs);
    return written;
  };
}

// A description of its own, or the section's followed by the extreme's number.
py::object create_extreme(const kit::Args& args) {  // (self, description, six loadings)
  static const kit::InternedName description("_description");
  // The names must follow the order of the signature registered in define_check_sections, since
  // take unpacks by position. That order differs from the one in the StandardCheckSectionExtreme
  // constructor, where frequent comes second and fatigue sixth.
  auto [self, given, accidental, fatigue, frequent, fundamental, characteristic, quasi_permanent] = args.take<8>();
  py::object held = kExtremes.of(self);
  // An empty description counts as not given, just like None. The number is the count of extremes
  // already held plus one, taken before the append, and extremes with their own description count
  // too. For a section described as "Slab" that holds two extremes, the next default is "Slab - E
  // 3".
  py::object text = kit::truthy(given) ? py::reinterpret_borrow<py::object>(given)
                                       : kit::text(kit::str(description.of(self)) + " - E " +
                                                   std::to_string(py::len(held) + 1));
  // The loadings are passed by keyword because that constructor accepts nothing else, which also
  // makes the differing argument orders harmless. If the constructor raises, append is never
  // called and the section's list stays as it was.
  held.attr("append")(kExtremeClass.get()(py::arg("accidental") = accidental, py::arg("frequent") = frequent,
                                    py::arg("fundamental") = fundamental, py::arg("characteristic") = characteristic,
                                    py::arg("quasi_permanent") = quasi_permanent, py::arg("fatigue") = fatigue,
                                    py::arg("description") = text));
  // The new extreme is not handed back, in keeping with the None in the signature; it is reached
  // through the section's list.
  return py::object();
}

}  // namespace

// Registers the classes of the table in order. A row is complete by itself except for
// CheckSection, which needs two hand-written methods that the table does not express.
void define_check_sections(const kit::Module& module) {
  for (const kit::Record& row : kCheckRecords) {
    kit::ClassBuilder builder = kit::record(module, row);
    // Building a std::string makes this a comparison of the text and not of addresses. The match
    // is exact, so StandardCheckSection does not enter the branch; it gets both methods by
    // inheriting from CheckSection.
    if (row.name == std::string("CheckSection"))
      builder.method("_serialize", "(self) -> dict", section_record())
          .method("create_extreme",
                  "(self, *, description: str = None, accidental: LoadingULS = None, fatigue: FatigueLoading = None, "
                  "frequent: LoadingSLS = None, fundamental: LoadingULS = None, characteristic: LoadingSLS = None, "
                  "quasi_permanent: LoadingSLS = None) -> None",
                  create_extreme,
                  "Add an extreme (one design situation) to the section.\n\n"
                  "        :param description: description of the extreme (default: the section's description "
                  "followed by ' - E ' and the extreme's number).\n"
                  "        :param accidental: accidental loading.\n"
                  "        :param fatigue: fatigue loading.\n"
                  "        :param frequent: frequent loading.\n"
                  "        :param fundamental: fundamental loading.\n"
                  "        :param characteristic: characteristic loading.\n"
                  "        :param quasi_permanent: quasi-permanent loading.\n        ");
    // Comes after the branch above, so that the extra methods of CheckSection are in place before
    // the class is built and before StandardCheckSection derives from it.
    builder.build();
  }
}

}  // namespace hadrel::external::idea_rcs::objects

#undef HADREL_IDEA_SECTION_SIGNATURE
#undef HADREL_IDEA_FORCES
#undef HADREL_IDEA_OPTIONAL_FORCES
