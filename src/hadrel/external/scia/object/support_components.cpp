// What the supports share about their six components.
#include <string>

#include "hadrel/external/scia/object/support_components.hpp"

namespace hadrel::external::scia::object {
namespace {

// Reads the freedoms and stiffnesses of a support from its private attributes and turns them into
// lists for checking and writing. Both name tables follow the order x, y, z, rx, ry, rz, so one
// index means the same component in each and in kComponents. Reordering one table alone would mix
// up components without any error.
const kit::InternedName kStoredFreedoms[] = {kit::InternedName("_x"),  kit::InternedName("_y"),
                                             kit::InternedName("_z"),  kit::InternedName("_rx"),
                                             kit::InternedName("_ry"), kit::InternedName("_rz")};
const kit::InternedName kStoredStiffnesses[] = {
    kit::InternedName("_stiffness_x"),  kit::InternedName("_stiffness_y"),  kit::InternedName("_stiffness_z"),
    kit::InternedName("_stiffness_rx"), kit::InternedName("_stiffness_ry"), kit::InternedName("_stiffness_rz")};

}  // namespace

py::object custom_constraint(const kit::Args& args) { return args[0].attr("Constraint").attr("CUSTOM"); }

void raise_undefined(const char* setting, const char* component, py::handle freedom) {
  kit::raise(PyExc_ValueError, std::string(setting) + "_" + component + " must be defined when " + component +
                                   " = " + kit::str(freedom));
}

// The index is not checked, so c must be from 0 to 5.
py::object stored_freedom(py::handle support, std::size_t c) { return kStoredFreedoms[c].of(support); }

py::list stored_freedom_values(py::handle support) {
  static const kit::InternedName value("value");
  py::list values;
  for (std::size_t c = 0; c < 6; ++c) {
    py::object freedom = stored_freedom(support, c);
    // None has no value to read and is passed on as it is, which keeps the list at six entries
    // with each component in its place.
    values.append(freedom.is_none() ? freedom : value.of(freedom));
  }
  return values;
}

py::list stored_stiffnesses(py::handle support) {
  py::list stiffnesses;
  for (const kit::InternedName& stored : kStoredStiffnesses) stiffnesses.append(stored.of(support));
  return stiffnesses;
}

py::list member_values(py::handle members) {
  static const kit::InternedName value("value");
  py::list values;
  // Unlike stored_freedom_values, this has no exception for None: each item must have a `value`
  // attribute.
  for (py::handle member : members) values.append(value.of(member));
  return values;
}

bool any_given(py::handle items) {
  // Only None counts as missing, so a list holding a single 0.0 gives true. An empty list gives
  // false.
  for (py::handle item : items)
    if (!item.is_none()) return true;
  return false;
}

}  // namespace hadrel::external::scia::object
