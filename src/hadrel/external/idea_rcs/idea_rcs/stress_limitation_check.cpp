// The stress limitation of one extreme: per term the stress of every stress
// check listed, and for the six named checks the stress, check value and
// result text of each term.
#include <cmath>

#include "hadrel/external/idea_rcs/idea_rcs/check_readers.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

namespace {

const Tag kStressKind("StressLimitation");
const Tag kStressTypeCheck("TypeCheck");
const Tag kStressValue("Stress");
const Tag kStressShortText("StressLimitationShort");
const Tag kStressLongText("StressLimitationLong");
const Tag kStressShortKey("short");
const Tag kStressLongKey("long");
const Tag kStressNan("nan");
const std::array<Tag, 6> kStressCheckNames{Tag("Check_7_2_2_Concrete_fck"),          Tag("Check_7_2_3_Concrete_fck"),
                                           Tag("Check_7_2_5_Tendons_fpk"),           Tag("Check_7_2_5_ReinforcementBars_fyk"),
                                           Tag("Check_5_10_3_2_Tendons"),            Tag("Check_5_10_2_1_1_Tendons")};

bool text_equals(py::handle text, const Tag& expected) {
  return PyUnicode_Check(text.ptr()) && PyUnicode_Compare(text.ptr(), expected.text()) == 0;
}

// {TypeCheck text: stress} of one term's elements, or None when empty. A
// stress that is empty, absent or any NaN is None.
py::object stress_map(py::handle results, const Tag& term) {
  py::dict stresses;
  for (const py::object& check : children_where(results, kCheckResultBaseTag, kCheckTag, term)) {
    py::object type_check = first_child(check, kStressTypeCheck);
    py::object stress = first_child(check, kStressValue);
    if (!type_check || !stress) continue;
    py::object text = text_of(stress);
    py::object value = kit::steal(PyNumber_Float(kit::truthy(text) ? text.ptr() : kStressNan.text()));
    if (std::isnan(PyFloat_AS_DOUBLE(value.ptr()))) value = py::none();
    if (PyDict_SetItem(stresses.ptr(), text_of(type_check).ptr(), value.ptr()) != 0) throw py::error_already_set();
  }
  if (stresses.empty()) return py::none();
  return std::move(stresses);
}

// The stress of a term entry: None when the text is empty, absent or the
// letters nan alone in any case; a signed or padded NaN stays a float.
py::object term_stress(py::handle text) {
  if (!kit::truthy(text) || text_equals(text.attr("lower")(), kStressNan)) return py::none();
  return kit::steal(PyNumber_Float(text.ptr()));
}

const Tag& term_key(py::handle check) {
  py::object term = text_of(first_child(check, kCheckTag));
  if (text_equals(term, kStressShortText)) return kStressShortKey;
  if (text_equals(term, kStressLongText)) return kStressLongKey;
  kit::raise(PyExc_NotImplementedError);
}

// {term: {Stress, CheckValue, Result}} of the elements of one named check, in
// the order the terms first occur, or None when the check has no element.
py::object named_check(py::handle results, const Tag& name) {
  py::object entry = py::none();
  for (const py::object& check : children_where(results, kCheckResultBaseTag, kStressTypeCheck, name)) {
    const Tag& term = term_key(check);
    if (entry.is_none()) entry = py::dict();
    py::dict values;
    kit::set_item(values, kStressValue, term_stress(text_of(first_child(check, kStressValue))));
    kit::set_item(values, kCheckValueTag, float_of(first_child(check, kCheckValueTag)));
    kit::set_item(values, kResultTag, text_of(first_child(check, kResultTag)));
    kit::set_item(entry, term, values);
  }
  return entry;
}

}  // namespace

py::object stress_limitation_of(py::handle extreme) {
  py::object results = check_results(extreme, kStressKind);
  if (!results) return py::none();
  py::dict entry;
  kit::set_item(entry, kStressShortKey, stress_map(results, kStressShortText));
  kit::set_item(entry, kStressLongKey, stress_map(results, kStressLongText));
  for (const Tag& name : kStressCheckNames) kit::set_item(entry, name, named_check(results, name));
  return std::move(entry);
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
