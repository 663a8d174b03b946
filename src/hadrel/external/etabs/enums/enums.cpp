// hadrel.external.etabs.enums: enumerations of the ETABS application
// interface that apps pass to live calls. Their members are integers, so a
// member travels in a call message as its number.
#include "kit/kit.hpp"

// Builds three integer enumerations, eUnits, eItemType and eMatType, when the module is loaded,
// and exports them. Each member is given its number explicitly, because that number is what a live
// call carries; the order of the lists does not determine it.
KIT_MODULE(enums, m) {
  kit::Module module(m);
  m.doc() = "Enumerations of the ETABS application interface, for the arguments of live calls.";
  auto n = [](int value) { return py::int_(value); };
  // The numbers do not run by force unit: kN_mm_C and kN_m_C are 5 and 6, but kN_cm_C is 13.
  // Renumbering a member would change what existing calls send.
  kit::make_enum(module, "eUnits", kit::EnumKind::Int,
                 {{"lb_in_F", n(1)},
                  {"lb_ft_F", n(2)},
                  {"kip_in_F", n(3)},
                  {"kip_ft_F", n(4)},
                  {"kN_mm_C", n(5)},
                  {"kN_m_C", n(6)},
                  {"kgf_mm_C", n(7)},
                  {"kgf_m_C", n(8)},
                  {"N_mm_C", n(9)},
                  {"N_m_C", n(10)},
                  {"Ton_mm_C", n(11)},
                  {"Ton_m_C", n(12)},
                  {"kN_cm_C", n(13)},
                  {"kgf_cm_C", n(14)},
                  {"N_cm_C", n(15)},
                  {"Ton_cm_C", n(16)}},
                 "Units of force, length and temperature of a model.");
  // This one starts at 0, which Python counts as false, so code that tests for a missing argument
  // should compare with None.
  kit::make_enum(module, "eItemType", kit::EnumKind::Int,
                 {{"Objects", n(0)}, {"Group", n(1)}, {"SelectedObjects", n(2)}},
                 "What a call that assigns or reads values applies to.");
  kit::make_enum(module, "eMatType", kit::EnumKind::Int,
                 {{"Steel", n(1)},
                  {"Concrete", n(2)},
                  {"NoDesign", n(3)},
                  {"Aluminum", n(4)},
                  {"ColdFormed", n(5)},
                  {"Rebar", n(6)},
                  {"Tendon", n(7)},
                  {"Masonry", n(8)}},
                 "Kinds of material.");
  // A further enumeration has to be named here too to become part of the exported names.
  module.export_all({"eUnits", "eItemType", "eMatType"});
}
