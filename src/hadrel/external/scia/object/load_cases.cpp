// Load cases: the abstract base that every load and combination refers to,
// and its two kinds. The load type of a case decides which of the optional
// settings it keeps; those that do not apply are dropped.
#include "hadrel/external/scia/object/load_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

py::object load_case_none(const kit::Args&) { return py::object(); }

// The settings that only one kind of load case has: always None on the other.
const char* const kLoadCaseSettings[][2] = {
    {"load_type", "(self) -> Union[LoadCase.PermanentLoadType, LoadCase.VariableLoadType]"},
    {"direction", "(self) -> Optional[LoadCase.Direction]"},
    {"specification", "(self) -> Optional[LoadCase.Specification]"},
    {"duration", "(self) -> Optional[LoadCase.Duration]"},
    {"master", "(self) -> Optional[str]"},
    {"primary_effect", "(self) -> Optional[LoadCase]"},
};

const kit::Init kLoadCaseInit = {
    "(self, object_id: int, name: str, description: str, action_type: LoadCase.ActionType, load_group: LoadGroup)",
    {HADREL_SCIA_ID_AND_NAME, {"description", kit::Keep::Public}, {"action_type", kit::Keep::Public}},
    kit::Keep::Private,
    nullptr,
    nullptr,
    nullptr,
    true,
};

// Both kinds hand the description and the load group to LoadCase, with their own action type.
const std::vector<kit::Kept> kToLoadCase = {
    HADREL_SCIA_ID_AND_NAME, {"description", kit::Keep::Base}, {"load_group", kit::Keep::Base}};

// (self, object_id, name, description, load_group, load_type, direction, primary_effect)
void check_permanent_load_case(const kit::Args& args) {
  if (is_member(args[0], args[5], "PermanentLoadType", "PRIMARY_EFFECT") && args[7].is_none())
    kit::raise(PyExc_ValueError, "Primary effect must be a valid load case'");
}

// Only a self-weight case keeps its direction, only a primary-effect case its primary effect.
void settle_permanent_load_case(const kit::Args& args) {
  py::handle self = args[0], load_type = args[5];
  if (!is_member(self, load_type, "PermanentLoadType", "SELF_WEIGHT")) self.attr("_direction") = py::none();
  if (!is_member(self, load_type, "PermanentLoadType", "PRIMARY_EFFECT")) self.attr("_primary_effect") = py::none();
}

// Whether `value` is the STANDARD kind of variable load case.
bool is_standard_kind(py::handle self, py::handle value) {
  return is_member(self, value, "Specification", "STANDARD");
}

// Arguments: 5 load type, 6 kind of case, 7 duration, 8 primary effect.
void check_variable_load_case(const kit::Args& args) {
  py::handle self = args[0], kind = args[6], duration = args[7];
  if (is_member(self, args[5], "VariableLoadType", "PRIMARY_EFFECT")) {
    if (args[8].is_none()) kit::raise(PyExc_ValueError, "Primary effect must be a valid load case'");
  } else if (kind.is_none()) {
    kit::raise(PyExc_ValueError, "Specification '" + kit::str(kind) + "' is not a valid option'");
  }
  if (is_standard_kind(self, kind) && duration.is_none())
    kit::raise(PyExc_ValueError, "Duration '" + kit::str(duration) + "' is not a valid option'");
}

// A primary-effect case is of the STANDARD kind, whatever was given; only a
// case given the STANDARD kind as argument keeps a duration.
void settle_variable_load_case(const kit::Args& args) {
  py::handle self = args[0], kind = args[6];
  if (is_member(self, args[5], "VariableLoadType", "PRIMARY_EFFECT"))
    self.attr("_specification") = self.attr("Specification").attr("STANDARD");
  else
    self.attr("_primary_effect") = py::none();
  if (!is_standard_kind(self, kind)) self.attr("_duration") = py::none();
}

const kit::Init kPermanentLoadCaseInit = {
    "(self, object_id: int, name: str, description: str, load_group: LoadGroup, "
    "load_type: LoadCase.PermanentLoadType, direction: LoadCase.Direction = None, primary_effect: LoadCase = None)",
    kToLoadCase,
    kit::Keep::Private,
    check_permanent_load_case,
    HADREL_SCIA_CREATED_BY("create_permanent_load_case"),
    settle_permanent_load_case,
};

const kit::Init kVariableLoadCaseInit = {
    "(self, object_id: int, name: str, description: str, load_group: LoadGroup, load_type: LoadCase.VariableLoadType, "
    "specification: LoadCase.Specification = None, duration: LoadCase.Duration = None, "
    "primary_effect: LoadCase = None, master: str = None)",
    kToLoadCase,
    kit::Keep::Private,
    check_variable_load_case,
    HADREL_SCIA_CREATED_BY("create_variable_load_case"),
    settle_variable_load_case,
};

// Each key is read through the public attribute or the property of its name.
const kit::Key kCaseActionType = {"action_type", "action_type", kit::As::Value};
const kit::Key kCaseDescription = {"description", "description"};
const kit::Key kCaseLoadGroup = {"load_group", "load_group", kit::As::Id};
const kit::Key kCaseLoadType = {"load_type", "load_type", kit::As::Value};
const kit::Key kCasePrimaryEffect = {"primary_effect", "primary_effect", kit::As::Id, kit::When::NotNone};

const std::vector<kit::Key> kPermanentLoadCaseKeys = {
    kCaseActionType, kCaseDescription, kCaseLoadGroup, kCaseLoadType,
    {"direction", "direction", kit::As::Value, kit::When::NotNone},
    kCasePrimaryEffect,
};

const std::vector<kit::Key> kVariableLoadCaseKeys = {
    kCaseActionType, kCaseDescription, kCaseLoadGroup, kCaseLoadType,
    {"specification", "specification", kit::As::Value, kit::When::NotNone},
    {"duration", "duration", kit::As::Value, kit::When::NotNone},
    {"master", "master", kit::When::NotNone},
    kCasePrimaryEffect,
};

kit::ClassBuilder load_case_kind(const kit::Module& module, const char* name, const kit::Init& init,
                                 const char* action_type) {
  py::object action = module.module().attr("LoadCase").attr("ActionType").attr(action_type);
  kit::ClassBuilder builder(module, name);
  builder.base(module.module().attr("LoadCase")).init("LoadCase", init, {{"action_type", action}});
  return builder;
}

}  // namespace

void define_load_cases(const kit::Module& module) {
  kit::ClassBuilder load_case = nest(scia_class(module, "LoadCase"), "LoadCase",
                                     {{"ActionType", codes::kActionType},
                                      {"PermanentLoadType", codes::kPermanentLoadType},
                                      {"VariableLoadType", codes::kVariableLoadType},
                                      {"Specification", codes::kSpecification},
                                      {"Duration", codes::kDuration},
                                      {"Direction", codes::kSelfWeightDirection, codes::kSelfWeightDirectionDoc}});
  load_case.doc(" Abstract base class of all load cases. ")
      .init("SciaObject", kLoadCaseInit)
      .read_only({"load_group", nullptr, "(self) -> LoadGroup"});
  for (const auto& [setting, signature] : kLoadCaseSettings)
    load_case.abstract_property(setting, load_case_none, nullptr, signature);
  load_case.build();

  load_case_kind(module, "PermanentLoadCase", kPermanentLoadCaseInit, "PERMANENT")
      .read_only({"load_type", nullptr, "(self) -> LoadCase.PermanentLoadType"})
      .read_only({"direction", nullptr, "(self) -> Optional[LoadCase.Direction]"})
      .property("specification", load_case_none, nullptr, nullptr, "(self) -> None")
      .property("duration", load_case_none, nullptr, nullptr, "(self) -> None")
      .property("master", load_case_none, nullptr, nullptr, "(self) -> None")
      .read_only({"primary_effect", nullptr, "(self) -> Optional[LoadCase]"})
      .writer("_serialize_properties", "(self) -> dict", kit::Keys(kPermanentLoadCaseKeys))
      .build();

  load_case_kind(module, "VariableLoadCase", kVariableLoadCaseInit, "VARIABLE")
      .read_only({"load_type", nullptr, "(self) -> LoadCase.VariableLoadType"})
      .read_only({"master", nullptr, "(self) -> Optional[str]"})
      .read_only({"specification", nullptr, "(self) -> Optional[LoadCase.Specification]"})
      .read_only({"duration", nullptr, "(self) -> Optional[LoadCase.Duration]"})
      .property("direction", load_case_none, nullptr, nullptr, "(self) -> None")
      .read_only({"primary_effect", nullptr, "(self) -> Optional[LoadCase]"})
      .writer("_serialize_properties", "(self) -> dict", kit::Keys(kVariableLoadCaseKeys))
      .build();
}

}  // namespace hadrel::external::scia::object
