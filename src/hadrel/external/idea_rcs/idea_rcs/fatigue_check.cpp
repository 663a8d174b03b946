// The fatigue check of one extreme, and among the shear checks listed with it
// the ones made for its maximum and for its minimum internal forces.
#include "hadrel/external/idea_rcs/idea_rcs/check_readers.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

namespace {

const Tag kFatigueKind("Fatigue");
const Tag kFatigueText("Fatigue");
const Tag kFatigueShearText("Shear");
const Tag kFatigueKey("fatigue");
const Tag kFatigueShearKey("shear");
// The program writes the decision method with a double s; the entry spells it right.
const Tag kFatigueDecisionElement("DecissionMethod");
const Tag kFatigueDecisionKey("DecisionMethod");
const Tag kFatigueForcesMax("InternalForceMax");
const Tag kFatigueForcesMin("InternalForceMin");
const Tag kFatigueMaxKey("max");
const Tag kFatigueMinKey("min");
const Tag kFatigueFind("find");
const std::array<Tag, 6> kFatigueForceKeys{Tag("N"), Tag("Qy"), Tag("Qz"), Tag("Mx"), Tag("My"), Tag("Mz")};

// The text of an internal force for comparing: none for a missing element,
// the empty text for an element without text.
py::object force_text(py::handle element) {
  if (!element) return py::object();
  py::object text = text_of(element);
  return text.is_none() ? py::str("") : text;
}

// Whether the shear check was made for `forces`: every internal force found
// first anywhere below it has the text of the force in `forces`, compared as
// text. A missing `forces` fails as looking a child up in None does.
bool made_for(py::handle shear, py::handle forces) {
  if (!forces) kFatigueFind.of(py::none());
  for (const Tag& key : kFatigueForceKeys) {
    py::object own = force_text(first_descendant(shear, key));
    py::object expected = force_text(first_child(forces, key));
    if (!own || !expected) {
      if (own || expected) return false;
      continue;
    }
    int equal = PyObject_RichCompareBool(own.ptr(), expected.ptr(), Py_EQ);
    if (equal < 0) throw py::error_already_set();
    if (!equal) return false;
  }
  return true;
}

py::object fatigue_value(py::handle results, const Tag& child) {
  return child_of_first_where(results, kCheckResultBaseTag, kCheckTag, kFatigueText, child);
}

}  // namespace

py::object fatigue_of(py::handle extreme) {
  py::object results = check_results(extreme, kFatigueKind);
  if (!results) return py::none();
  py::object forces_max = fatigue_value(results, kFatigueForcesMax);
  py::object forces_min = fatigue_value(results, kFatigueForcesMin);
  py::dict fatigue;
  kit::set_item(fatigue, kCheckValueTag, float_of(fatigue_value(results, kCheckValueTag)));
  kit::set_item(fatigue, kFatigueDecisionKey, text_of(fatigue_value(results, kFatigueDecisionElement)));
  kit::set_item(fatigue, kResultTag, text_of(fatigue_value(results, kResultTag)));
  py::dict shear;
  for (const py::object& check : children_where(results, kCheckResultBaseTag, kCheckTag, kFatigueShearText)) {
    if (made_for(check, forces_max)) kit::set_item(shear, kFatigueMaxKey, numbers_then_result(check, kShearValueKeys));
    if (made_for(check, forces_min)) kit::set_item(shear, kFatigueMinKey, numbers_then_result(check, kShearValueKeys));
  }
  return kit::dict_of({{&kFatigueKey, fatigue}, {&kFatigueShearKey, shear}});
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
