// The model's load structure: load groups, permanent and variable load cases
// in one numbering, linear and non-linear combinations of load cases, and
// result classes that gather combinations.
#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {
namespace {

using model::Factory;
using model::number_name_and;
using model::Reference;

// These messages are shared between rows: both kinds of load case use the load group and primary
// effect texts, and both kinds of combination use the load case text, so the same mistake reads
// the same from either method.
constexpr const char* kLoadGroupNotDefined = "Load group not defined in current model";
// The primary effect is looked up in the store that permanent and variable load cases share, so a
// case of either kind can serve as one.
constexpr const char* kPrimaryEffectNotDefined = "Primary effect load case not defined in current model";
constexpr const char* kLoadCasesNotDefined = "One or more load cases not defined in current model";

// A row can list references: an argument position, the store to look in, the message for a failure
// and how to read the argument. Positions count self as 0, so load_group is 3 in both load case
// rows, while primary_effect is 6 for a permanent case and 7 for a variable one, which has one
// more parameter before it. Reference::Given marks an argument that may be left out.
// Reference::EachKey marks a dictionary whose keys are the load cases; the coefficients are its
// values and need no lookup.
const Factory kLoadCaseFactories[] = {
    {"create_load_group",
     "(self, name: str, load_option: LoadGroup.LoadOption, relation: LoadGroup.RelationOption = None, "
     "load_type: LoadGroup.LoadTypeOption = None) -> LoadGroup",
     "A load group.\n\n"
     ":param load_option: PERMANENT, VARIABLE, ACCIDENTAL or SEISMIC\n"
     ":param relation: STANDARD, EXCLUSIVE or TOGETHER; needed for a VARIABLE or SEISMIC group\n"
     ":param load_type: load category; needed for a VARIABLE group\n"
     ":raises ValueError: the relation or the load type does not suit the load option\n",
     {},
     Store::load_groups,
     "LoadGroup",
     number_name_and({{2}, {3}, {4}}),
     1},
    {"create_permanent_load_case",
     "(self, name: str, description: str, load_group: LoadGroup, load_type: LoadCase.PermanentLoadType, "
     "direction: LoadCase.Direction = None, primary_effect: LoadCase = None) -> PermanentLoadCase",
     "A permanent load case in a load group of this model.\n\n"
     ":param load_type: SELF_WEIGHT, STANDARD or PRIMARY_EFFECT\n"
     ":param direction: direction of a SELF_WEIGHT load case (default NEG_Z)\n"
     ":param primary_effect: a load case of this model, for a PRIMARY_EFFECT load case\n"
     ":raises ValueError: the load group or the primary effect is not of this model, or a PRIMARY_EFFECT load "
     "case has none\n",
     {{3, Store::load_groups, kLoadGroupNotDefined},
      {6, Store::load_cases, kPrimaryEffectNotDefined, Reference::Given}},
     Store::load_cases,
     "PermanentLoadCase",
     number_name_and({{2}, {3}, {4}, {5}, {6}}),
     1},
    {"create_variable_load_case",
     "(self, name: str, description: str, load_group: LoadGroup, load_type: LoadCase.VariableLoadType, "
     "specification: LoadCase.Specification = None, duration: LoadCase.Duration = None, "
     "primary_effect: LoadCase = None) -> VariableLoadCase",
     "A variable load case in a load group of this model.\n\n"
     ":param load_type: STATIC or PRIMARY_EFFECT\n"
     ":param specification: needed for a STATIC load case; a PRIMARY_EFFECT one is STANDARD\n"
     ":param duration: needed for a STANDARD case\n"
     ":param primary_effect: a load case of this model, for a PRIMARY_EFFECT load case\n"
     ":raises ValueError: the load group or the primary effect is not of this model, or a setting that the load "
     "type needs is missing\n",
     {{3, Store::load_groups, kLoadGroupNotDefined},
      {7, Store::load_cases, kPrimaryEffectNotDefined, Reference::Given}},
     Store::load_cases,
     "VariableLoadCase",
     number_name_and({{2}, {3}, {4}, {5}, {6}, {7}}),
     1},
    {"create_load_combination",
     "(self, name: str, load_type: LoadCombination.Type, load_cases: Dict[LoadCase, float], *, "
     "description: str = None) -> LoadCombination",
     "A load combination of load cases of this model, each with its coefficient.\n\n"
     ":param load_type: the combination type\n"
     ":raises ValueError: a load case is not of this model\n",
     {{3, Store::load_cases, kLoadCasesNotDefined, Reference::EachKey}},
     Store::load_combinations,
     "LoadCombination",
     number_name_and({{2}, {3}, {4, "description"}}),
     1},
    {"create_nonlinear_load_combination",
     "(self, load_type: NonLinearLoadCombination.Type, load_cases: Dict[LoadCase, float], *, name: str = None, "
     "description: str = None) -> NonLinearLoadCombination",
     "A non-linear load combination of load cases of this model, each with its coefficient, named \"NC\" and "
     "its number when it has no name.\n\n"
     ":param load_type: ULTIMATE or SERVICEABILITY\n"
     ":raises ValueError: a load case is not of this model\n",
     {{2, Store::load_cases, kLoadCasesNotDefined, Reference::EachKey}},
     Store::nonlinear_load_combinations,
     "NonLinearLoadCombination",
     number_name_and({{1}, {2}, {4, "description"}}),
     3,
     "NC"},
};

// The result class receives a new empty list for a list that is not given.
py::object result_class_list(py::handle combinations) {
  // None and an empty list are both falsy, so either gives a list made for this call, which no
  // other result class shares. A non-empty list comes back as the same object, not a copy;
  // reinterpret_borrow adds a reference for the returned object, since a handle owns none.
  return kit::truthy(combinations) ? py::reinterpret_borrow<py::object>(combinations) : py::object(py::list());
}

// Both lists are checked before a number is asked for, and the class is constructed before keep
// runs, so a failure at either point leaves the store without a new entry. Linear and non-linear
// combinations live in separate stores, so each list is checked against its own. This body does
// not itself test for an empty class or a repeated combination.
py::object create_result_class(const kit::Args& args) {
  auto [self, name, given, given_nonlinear] = args.take<4>();
  py::object combinations = model::require_each(self, Store::load_combinations, result_class_list(given),
                                                "One or more load combinations not defined in current model");
  // An argument left out arrives here as an empty list too, so require_each is not handed None for
  // either kind.
  py::object nonlinear =
      model::require_each(self, Store::nonlinear_load_combinations, result_class_list(given_nonlinear),
                          "One or more nonlinear load combinations not defined in current model");
  // Result classes are numbered in a store of their own. The name is a required argument, so no
  // default is made from the number.
  py::int_ number = model::next_number(self, Store::result_classes);
  return model::keep(self, Store::result_classes,
                     model::object_class("ResultClass")(number, name, combinations, nonlinear));
}

}  // namespace

void define_model_load_cases(kit::ClassBuilder& model) {
  // Linear and non-linear combinations go to separate stores and so are numbered apart. Only the
  // non-linear row has a prefix for a missing name, read from position 3: number 2 without a name
  // gives "NC2".
  model::define_factories(model, kLoadCaseFactories);
  // This method stands outside the table because missing lists are replaced by new ones before the
  // check. Its signature must keep the order that take<4> unpacks: self, name, combinations,
  // nonlinear_combinations.
  model.method("create_result_class",
               "(self, name: str, combinations: List[LoadCombination] = None, "
               "nonlinear_combinations: List[NonLinearLoadCombination] = None) -> ResultClass",
               create_result_class,
               "A result class of load combinations and non-linear load combinations of this model.\n\n"
               ":raises ValueError: a combination is not of this model, the class has none, or it lists one "
               "twice\n");
}

}  // namespace hadrel::external::scia::scia
