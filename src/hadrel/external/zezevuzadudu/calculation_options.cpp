// The calculation options of the pile models: the common base holds and checks
// every option of both models and writes the flat mapping of the input
// document; the bearing and the tension options offer only their model's
// options and pass them on by name. The three signatures are made from the
// tables below.
#include <stdexcept>
#include <string>
#include <vector>

#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

// The annotation and default are Python source text, because signature() pastes them into the
// signature.
struct Option {
  const char* name;
  const char* annotation;
  const char* default_text;
};

// Options 3 to 29 of the base, after calculation_type and rigid, with the base's defaults.
const std::vector<Option> kBaseOptions = {
    {"unit_weight_water", "float", "None"},
    {"surcharge", "float", "None"},
    {"max_allowed_settlement_str_geo", "int", "None"},
    {"max_allowed_relative_rotation_str_geo", "int", "None"},
    {"max_allowed_settlement_sls", "int", "None"},
    {"max_allowed_relative_rotation_sls", "int", "None"},
    {"xi3", "float", "None"},
    {"xi4", "float", "None"},
    {"gamma_b", "float", "None"},
    {"gamma_s", "float", "None"},
    {"gamma_fnk", "float", "None"},
    {"gamma_m_var_qc", "float", "None"},
    {"gamma_st", "float", "None"},
    {"gamma_gamma", "float", "None"},
    {"area", "float", "None"},
    {"e_ea_gem", "float", "None"},
    {"write_intermediate_results", "bool", "False"},
    {"use_pile_group", "bool", "True"},
    {"overrule_excavation", "bool", "False"},
    {"suppress_qciii_reduction", "bool", "False"},
    {"use_almere_rules", "bool", "False"},
    {"use_extra_almere_rules", "bool", "False"},
    {"use_compaction", "bool", "False"},
    {"overrule_excess_pore_pressure", "bool", "True"},
    {"trajectory_begin_end_interval", "Tuple[float, float, float]", "None"},
    {"net_bearing_capacity", "int", "None"},
    {"cpt_test_level", "float", "None"},
};

// The options of a public kind, by name, with the defaults in which it differs from the base.
struct OwnOption {
  // Must be a name in kBaseOptions; otherwise base_option throws while the signature is being
  // made.
  const char* name;
  // Null keeps the base's default, so {"xi3"} is offered with None.
  const char* default_text = nullptr;
};

// This is the order in which callers pass these arguments by position, so reordering it changes
// what their calls mean. It differs from kBaseOptions, where the sls settlement comes third, which
// does no harm because init_base passes options on by name.
const std::vector<OwnOption> kBearingPositional = {
    {"max_allowed_settlement_str_geo", "150"},
    {"max_allowed_settlement_sls", "150"},
    {"max_allowed_relative_rotation_str_geo", "100"},
    {"max_allowed_relative_rotation_sls", "300"},
};

// An option left out here can't be passed and takes the base's default: surcharge, for one, stays
// None in the object and is written as 0.0.
const std::vector<OwnOption> kBearingKeywords = {
    {"xi3"}, {"xi4"}, {"gamma_b"}, {"gamma_s"}, {"gamma_fnk"}, {"area"}, {"e_ea_gem"},
    {"write_intermediate_results"}, {"use_pile_group"}, {"overrule_excavation"}, {"suppress_qciii_reduction"},
    {"use_almere_rules"}, {"use_extra_almere_rules"}, {"trajectory_begin_end_interval"}, {"net_bearing_capacity"},
    {"cpt_test_level"},
};

// These defaults equal the entries in kReplacements, so leaving an argument out and passing None
// give the same document.
const std::vector<OwnOption> kTensionPositional = {{"unit_weight_water", "9.81"}, {"surcharge", "0.0"}};

// cpt_test_level is not offered and so stays None. The base demands it only for DESIGN_CALCULATION
// and COMPLETE_CALCULATION, which the tension options refuse beforehand.
const std::vector<OwnOption> kTensionKeywords = {
    {"xi3"}, {"xi4"}, {"gamma_m_var_qc"}, {"gamma_st"}, {"gamma_gamma"}, {"use_compaction"},
    {"overrule_excavation"}, {"overrule_excess_pore_pressure"}, {"trajectory_begin_end_interval"},
    {"net_bearing_capacity"},
};

// The values written in place of None, by option.
struct Replacement {
  const char* name;
  double value;
  // Chooses the Python type of the number written: 0.0 for surcharge, but the int 0 for
  // net_bearing_capacity.
  bool is_float;
};

// Applied only when the document is written. The object keeps None, which lets check_options tell
// an unset net_bearing_capacity from a given 0. An option not listed here, such as xi3, is written
// as None.
constexpr Replacement kReplacements[] = {
    {"unit_weight_water", 9.81, true},
    {"surcharge", 0.0, true},
    {"max_allowed_settlement_str_geo", 150, false},
    {"max_allowed_relative_rotation_str_geo", 100, false},
    {"max_allowed_settlement_sls", 150, false},
    {"max_allowed_relative_rotation_sls", 300, false},
    {"net_bearing_capacity", 0, false},
};

// The reference points into the static table and stays valid. An unknown name is a mistake in the
// tables above, hence a logic_error rather than a ModelError.
const Option& base_option(const char* name) {
  for (const Option& option : kBaseOptions)
    if (std::string_view(option.name) == name) return option;
  throw std::logic_error(name);
}

// For the tension options the text begins "(self, calculation_type: CalculationType, rigid: bool,
// unit_weight_water: float = 9.81, surcharge: float = 0.0, *, xi3: float = None". The order of the
// lists fixes the argument indexes that init_base counts on.
std::string signature(const std::vector<OwnOption>& positional, const std::vector<OwnOption>& keywords) {
  std::string text = "(self, calculation_type: CalculationType, rigid: bool";
  auto add = [&](const OwnOption& own) {
    const Option& option = base_option(own.name);
    text += std::string(", ") + own.name + ": " + option.annotation + " = " +
            (own.default_text ? own.default_text : option.default_text);
  };
  for (const OwnOption& option : positional) add(option);
  // The star is written even without positional options. Python allows no bare star at the end of
  // a signature, so `keywords` must not be empty.
  text += ", *";
  for (const OwnOption& option : keywords) add(option);
  return text + ")";
}

// Leaves each default_text null, so that signature() takes every default from the base table.
std::vector<OwnOption> own_options(const std::vector<Option>& options) {
  std::vector<OwnOption> own;
  for (const Option& option : options) own.push_back({option.name});
  return own;
}

// The constructor stores and options_document reads under this name, for example "_area" for
// "area"; both must go through here to agree.
std::string field(const char* option) { return std::string("_") + option; }

// Compares with Python's ==, so a value equal to no member simply fails each test.
bool is_member(py::handle value, const char* member) { return value.equal(name("CalculationType").attr(member)); }

[[noreturn]] void refuse(const std::string& message) { kit::raise(name("ModelError"), message); }

// The checks of the base, in their order, on the arguments as passed.
void check_options(py::handle calculation_type, py::handle trajectory, py::handle net_bearing_capacity,
                   py::handle cpt_test_level) {
  // The first failed check decides the message: PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY with
  // neither a trajectory nor a net bearing capacity is refused for the trajectory.
  std::string type_text = kit::str(calculation_type);
  if (trajectory.is_none()) {
    for (const char* member : {"DESIGN_CALCULATION", "INDICATION_BEARING_CAPACITY", "PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY"})
      if (is_member(calculation_type, member))
        refuse("'trajectory_begin_end_interval' must be set for calculation type " + type_text);
  } else {
    py::tuple items = kit::unpack(trajectory, 3);
    // The comparison below is negated, not written as <= 0, so that it also refuses a NaN
    // interval, for which every comparison is false.
    py::object begin = items[0], end = items[1], interval = items[2];
    // A step that is not positive never reaches the end level.
    if (!(interval > py::int_(0)))
      refuse("The interval of 'trajectory_begin_end_interval' must be positive (current: " + kit::str(interval) + ")");
    // The absolute value lets a trajectory run up or down, and the check above rules out division
    // by zero. From 0 to -20 in steps of 0.125 makes 160 intervals and is refused; 150 intervals,
    // which have 151 levels, still pass.
    py::object distance = kit::steal(PyNumber_Absolute((end - begin).ptr()));
    if (kit::steal(PyNumber_TrueDivide(distance.ptr(), interval.ptr())) > py::int_(150))
      refuse(
          "The number of iterations to be performed with the given trajectory is too large (max. 151). Please "
          "increase the interval");
  }
  // Only None counts as unset; a net bearing capacity of 0 passes.
  if (net_bearing_capacity.is_none() && is_member(calculation_type, "PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY"))
    refuse("'net_bearing_capacity' must be set for calculation type " + type_text);
  if (cpt_test_level.is_none())
    for (const char* member : {"DESIGN_CALCULATION", "COMPLETE_CALCULATION"})
      if (is_member(calculation_type, member))
        refuse("'cpt_test_level' must be set for calculation type " + type_text);
}

// Worked out from `_calculation_type` at each access, so it needs a finished constructor and
// follows a later change of that attribute.
py::object main_calculation_type(py::handle self) {
  py::object stored = self.attr("_calculation_type");
  py::object main = name("_MainCalculationType");
  bool verification = is_member(stored, "DESIGN_CALCULATION") || is_member(stored, "COMPLETE_CALCULATION");
  return main.attr(verification ? "VERIFICATION" : "PRELIMINARY_DESIGN");
}

// Writes three fixed keys, then every base option under its public name, including those that the
// object's own model does not offer.
py::object options_document(py::handle self) {
  py::dict result;
  // The document gets the enum's `value`, not the member itself.
  result["main_calculation_type"] = self.attr("_main_calculation_type").attr("value");
  result["calculation_type"] = self.attr("_calculation_type").attr("value");
  result["rigid"] = self.attr("_rigid");
  for (const Option& option : kBaseOptions) {
    py::object value = self.attr(field(option.name).c_str());
    // Only None is replaced: an unset max_allowed_settlement_sls becomes the int 150, while a
    // given 0 stays 0.
    for (const Replacement& replacement : kReplacements)
      if (value.is_none() && std::string_view(option.name) == replacement.name)
        value = replacement.is_float ? py::object(py::float_(replacement.value))
                                     : py::object(py::int_(static_cast<long long>(replacement.value)));
    result[option.name] = value;
  }
  return std::move(result);
}

// super().__init__(calculation_type, rigid, **{each of `options`: its argument})
void init_base(const char* class_name, const kit::Args& args, const std::vector<OwnOption>& positional,
               const std::vector<OwnOption>& keywords) {
  py::kwargs by_name;
  // Arguments 0 to 2 are self, calculation_type and rigid. The options follow in signature order,
  // so both lists must be the ones given to signature(): for tension, args[3] is
  // unit_weight_water, args[5] is xi3 and args[14] is net_bearing_capacity.
  std::size_t i = 3;
  for (const auto* options : {&positional, &keywords})
    for (const OwnOption& option : *options) by_name[option.name] = args[i++];
  // The class is named rather than taken from the object's type; with the type of a Python
  // subclass, the call would come back to this same constructor. The options go by name because
  // the base takes them as keywords only.
  kit::super(name(class_name), args[0]).attr("__init__")(args[1], args[2], **by_name);
}

}  // namespace

void define_calculation_options(const kit::Module& module) {
  // Held in a local so that the pointer from c_str() stays valid until build() has run.
  std::string base_signature = signature({}, own_options(kBaseOptions));
  kit::ClassBuilder(module, "_CalculationOptions")
      .doc("The options of a pile calculation, checked for what the calculation type needs.")
      .method("__init__", base_signature.c_str(),
              [](const kit::Args& args) {
                py::handle self = args[0];
                // Finds an argument by its option's name, so the checks don't depend on the
                // table's order; cpt_test_level, at index 26, is args[29].
                auto option_argument = [&](const char* option) {
                  for (std::size_t i = 0; i < kBaseOptions.size(); ++i)
                    if (std::string_view(kBaseOptions[i].name) == option) return args[i + 3];
                  return py::handle();
                };
                // Checking comes before storing, so a refused call sets none of the attributes.
                check_options(args[1], option_argument("trajectory_begin_end_interval"),
                              option_argument("net_bearing_capacity"), option_argument("cpt_test_level"));
                self.attr("_calculation_type") = args[1];
                self.attr("_rigid") = args[2];
                // Values are stored as passed, None included; options_document fills in
                // replacements later.
                for (std::size_t i = 0; i < kBaseOptions.size(); ++i)
                  self.attr(field(kBaseOptions[i].name).c_str()) = args[i + 3];
                return py::object();
              })
      .property(
          "calculation_type", [](const kit::Args& args) { return py::object(args[0].attr("_calculation_type")); },
          nullptr, "The calculation type.", "(self) -> CalculationType")
      .property(
          "_main_calculation_type", [](const kit::Args& args) { return main_calculation_type(args[0]); }, nullptr,
          "VERIFICATION for a design or complete calculation, else PRELIMINARY_DESIGN.",
          "(self) -> _MainCalculationType")
      .method("_serialize", "(self) -> dict", [](const kit::Args& args) { return options_document(args[0]); },
              "The options as the input document holds them.")
      .build();

  // The same two lists go to init_base below; giving it others would shift arguments onto the
  // wrong options.
  std::string bearing_signature = signature(kBearingPositional, kBearingKeywords);
  kit::ClassBuilder(module, "BearingPilesCalculationOptions")
      .base(name("_CalculationOptions"))
      .doc("Calculation options of the bearing-piles model.\n\n"
           ":raises ModelError: when the calculation type lacks a trajectory, net bearing capacity or CPT "
           "test level it needs, or the trajectory is not a positive step of at most 150 intervals\n")
      .method("__init__", bearing_signature.c_str(),
              [](const kit::Args& args) {
                init_base("BearingPilesCalculationOptions", args, kBearingPositional, kBearingKeywords);
                return py::object();
              })
      .build();

  std::string tension_signature = signature(kTensionPositional, kTensionKeywords);
  // The members are read while the class is built, so CalculationType must be defined before this
  // function runs. `_CalculationOptions`, the base, is built first in this function for the same
  // reason.
  py::object calculation_type = name("CalculationType");
  kit::ClassBuilder(module, "TensionPilesCalculationOptions")
      .base(name("_CalculationOptions"))
      .doc("Calculation options of the tension-piles model, which runs the three preliminary-design "
           "calculation types.\n\n"
           ":raises ModelError: for another calculation type, and as the bearing options do\n")
      .attr("_VALID_CALCULATION_TYPES",
            py::make_tuple(calculation_type.attr("INDICATION_BEARING_CAPACITY"),
                           calculation_type.attr("BEARING_CAPACITY_AT_FIXED_PILE_TIP_LEVEL"),
                           calculation_type.attr("PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY")))
      .method("__init__", tension_signature.c_str(),
              [](const kit::Args& args) {
                // Read through the object, so a subclass can replace the tuple. The test comes
                // before the base's checks, so an unsupported type is reported as such and not as
                // a missing trajectory or test level.
                py::object valid = args[0].attr("_VALID_CALCULATION_TYPES");
                if (!valid.contains(args[1]))
                  refuse("Calculation type for Tension Piles (EC7-NL) model must be one of " + kit::str(valid) +
                         " (current: " + kit::str(args[1]) + ")");
                init_base("TensionPilesCalculationOptions", args, kTensionPositional, kTensionKeywords);
                return py::object();
              })
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
