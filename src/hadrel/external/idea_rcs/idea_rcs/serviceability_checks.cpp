// The crack width of one extreme, short- and long-term against their limits,
// and its detailing: the unity checks of the longitudinal and the shear
// reinforcement.
#include "hadrel/external/idea_rcs/idea_rcs/check_readers.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

namespace {

const Tag kCrackWidthKind("CrackWidth");
const Tag kDetailingKind("Detailing");
const Tag kCrackWidthShort("CrackWidthShort");
const Tag kCrackWidthLong("CrackWidthLong");
const Tag kCrackShortKey("short");
const Tag kCrackLongKey("long");
const std::array<Tag, 6> kCrackTermKeys{Tag("N"), Tag("My"), Tag("Mz"), Tag("W"), Tag("Wlim"), Tag("CheckValue")};
const Tag kDetailingLongitudinal("longitudinal");
const Tag kDetailingShear("shear");
const Tag kDetailingLongReinf("CheckValueLongReinf");
const Tag kDetailingShearReinf("CheckValueShearReinf");

// The numbers of one term's check element, or None when there is none; its
// result text is added once both terms' numbers are read.
py::object crack_term(py::handle check) {
  if (!check) return py::none();
  py::dict term;
  for (const Tag& key : kCrackTermKeys) kit::set_item(term, key, float_of(first_child(check, key)));
  return std::move(term);
}

// float(element.text), or None when the element is absent.
py::object detailing_value(py::handle value) { return value ? float_of(value) : py::none(); }

}  // namespace

py::object crack_width_of(py::handle extreme) {
  py::object results = check_results(extreme, kCrackWidthKind);
  if (!results) return py::none();
  py::object short_check = first_child_where(results, kCheckResultBaseTag, kCheckTag, kCrackWidthShort);
  py::object long_check = first_child_where(results, kCheckResultBaseTag, kCheckTag, kCrackWidthLong);
  py::object short_term = crack_term(short_check);
  py::object long_term = crack_term(long_check);
  if (short_check) kit::set_item(short_term, kResultTag, text_of(first_child(short_check, kResultTag)));
  if (long_check) kit::set_item(long_term, kResultTag, text_of(first_child(long_check, kResultTag)));
  return kit::dict_of({{&kCrackShortKey, short_term}, {&kCrackLongKey, long_term}});
}

py::object detailing_of(py::handle extreme) {
  py::object result = check_result_base(extreme, kDetailingKind);
  if (!result) return py::none();
  py::object longitudinal = first_child(result, kDetailingLongReinf);
  py::object shear = first_child(result, kDetailingShearReinf);
  py::dict entry;
  kit::set_item(entry, kDetailingLongitudinal, detailing_value(longitudinal));
  kit::set_item(entry, kDetailingShear, detailing_value(shear));
  kit::set_item(entry, kCheckValueTag, float_of(first_child(result, kCheckValueTag)));
  kit::set_item(entry, kDetailingLongReinf, detailing_value(longitudinal));
  kit::set_item(entry, kDetailingShearReinf, detailing_value(shear));
  kit::set_item(entry, kResultTag, text_of(first_child(result, kResultTag)));
  return std::move(entry);
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
