// Load combinations, linear and non-linear, that weigh load cases with
// coefficients, and result classes that gather them.
#include <unordered_set>

#include "hadrel/external/scia/object/load_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// "load_cases" is written as [[load case id, coefficient], ...] in the mapping's order.
py::object combination_properties(const kit::Args& args) {
  // Static, so the attribute names are interned once, on the first call, and reused for every
  // combination of both classes. The underscored ones are the attributes that the constructor rows
  // in define_combination keep private.
  static const kit::InternedName combination_type("combination_type"), load_cases("_load_cases"),
      description("_description"), value("value"), object_id("object_id"), items("items");
  py::handle self = args[0];
  py::list weighed;
  // Calls items() on the stored mapping, whose keys are the load case objects. For example {case
  // with id 3: 1.35, case with id 5: 1.5} becomes [[3, 1.35], [5, 1.5]].
  for (py::handle entry : items.of(load_cases.of(self))()) {
    auto [load_case, coefficient] = kit::unpack_pair(entry);
    weighed.append(py::list(py::make_tuple(object_id.of(load_case), coefficient)));
  }
  // The enumeration member is written as its value, so `combination_type` must be a member and not
  // a bare number.
  py::dict written = kit::dict({{"combination_type", value.of(combination_type.of(self))},
                                {"load_cases", std::move(weighed)}});
  py::object text = description.of(self);
  // Only None leaves the key out; an empty description is still written.
  if (!text.is_none()) written["description"] = text;
  return std::move(written);
}

// Builds either combination class from the same rows. The two differ in name, signature, docs and
// in the `Type` enumeration, which is nested in each class separately.
void define_combination(const kit::Module& module, const char* name, const char* signature, const char* doc,
                        const NestedEnum& type) {
  // `load_cases` and `description` are not listed, so they fall under the private default, and
  // combination_properties finds them as `_load_cases` and `_description`. `combination_type` is
  // listed as public and is read there without the underscore.
  const kit::Init init = {signature, {HADREL_SCIA_ID_AND_NAME, {"combination_type", kit::Keep::Public}},
                          kit::Keep::Private, nullptr, doc};
  // `load_cases` is handed out as a new dict, so a caller who changes it does not change what is
  // written later.
  nest(scia_class(module, name), name, {type})
      .init("SciaObject", init)
      .read_only({"load_cases", nullptr, "(self) -> Dict[LoadCase, float]", nullptr, kit::As::NewDict})
      .method("_serialize_properties", "(self) -> dict", combination_properties)
      .build();
}

// Sameness is identity: two combinations that carry the same id are still two.
bool result_class_repeats(py::handle combinations) {
  // Raw pointers are enough here, as the caller's list keeps its items alive during the loop. For
  // [a, b, a] the third insert finds `a` present and ends the search; an empty list has no
  // repeats.
  std::unordered_set<PyObject*> seen;
  for (py::handle combination : combinations)
    if (!seen.insert(combination.ptr()).second) return true;
  return false;
}

// (self, object_id, name, combinations, nonlinear_combinations)
void check_result_class(const kit::Args& args) {
  // One of the two lists may be empty, but not both. Both are then searched for repeats, so both
  // must be iterable.
  py::handle combinations = args[3], nonlinear = args[4];
  if (!kit::truthy(combinations) && !kit::truthy(nonlinear))
    kit::raise(PyExc_ValueError,
               "A result class should at least consist of 'combinations' or 'nonlinear_combinations'.");
  // Each list is searched on its own, the linear one first, so that its message wins when both
  // hold repeats.
  if (result_class_repeats(combinations))
    kit::raise(PyExc_ValueError, "A result class can only consist of a unique set of load combinations.");
  if (result_class_repeats(nonlinear))
    kit::raise(PyExc_ValueError, "A result class can only consist of a unique set of nonlinear load combinations.");
}

// An empty list leaves its key out of the written dict. As check_result_class asks for at least
// one non-empty list, a result class built with one linear combination and no non-linear ones
// writes just "combinations", holding that one's id.
const kit::Record kResultClass = {
    "ResultClass",
    "SciaObject",
    {"(self, object_id: int, name: str, combinations: List[LoadCombination], "
     "nonlinear_combinations: List[NonLinearLoadCombination])",
     {HADREL_SCIA_ID_AND_NAME}, kit::Keep::Private, check_result_class, HADREL_SCIA_CREATED_BY("create_result_class")},
    {{"combinations", nullptr, "(self) -> List[LoadCombination]", nullptr, kit::As::NewList},
     {"nonlinear_combinations", nullptr, "(self) -> List[NonLinearLoadCombination]", nullptr, kit::As::NewList}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"combinations", kit::As::Ids, kit::When::Truthy}, {"nonlinear_combinations", kit::As::Ids, kit::When::Truthy}}},
};

}  // namespace

void define_combinations(const kit::Module& module) {
  define_combination(module, "LoadCombination",
                     "(self, object_id: int, name: str, combination_type: LoadCombination.Type, "
                     "load_cases: Dict[LoadCase, float], *, description: str = None)",
                     HADREL_SCIA_CREATED_BY("create_load_combination"),
                     {"Type", codes::kCombinationType, codes::kCombinationTypeDoc});
  // Takes its members from its own code table, so a `LoadCombination.Type` member does not stand
  // for one of this class.
  define_combination(module, "NonLinearLoadCombination",
                     "(self, object_id: int, name: str, combination_type: NonLinearLoadCombination.Type, "
                     "load_cases: Dict[LoadCase, float], *, description: str = None)",
                     "\n        Do not use this __init__ directly, but create the object by\n"
                     "         :meth:`~.scia.Model.create_nonlinear_load_combination`\n        ",
                     {"Type", codes::kNonLinearCombinationType});
  kit::record(module, kResultClass).build();
}

}  // namespace hadrel::external::scia::object
