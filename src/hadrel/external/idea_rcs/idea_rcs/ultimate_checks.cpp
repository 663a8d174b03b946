// The ultimate-limit-state checks of one extreme: the capacity with its
// internal-force results, and shear, torsion and interaction as their numbers
// closed by the result text.
#include "hadrel/external/idea_rcs/idea_rcs/check_readers.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

// The order here is the order in which shear_of hands the keys to numbers_then_result. The array
// length is part of the type, so a new key also needs the count raised.
const std::array<Tag, 7> kShearValueKeys{Tag("Ved"),  Tag("Vrd"),  Tag("Vrdc"),      Tag("Vrdmax"),
                                         Tag("Vrdr"), Tag("Vrds"), Tag("CheckValue")};

namespace {

const Tag kCapacityKind("Capacity");
const Tag kShearKind("Shear");
const Tag kTorsionKind("Torsion");
const Tag kInteractionKind("Interaction");
// Each key is looked up as a child element of the capacity result, and the same text becomes the
// key in the returned mapping.
const std::array<Tag, 3> kCapacityForceKeys{Tag("Fu"), Tag("Fu1"), Tag("Fu2")};
const std::array<Tag, 6> kTorsionKeys{Tag("Ted"), Tag("Trdc"), Tag("Trdmax"), Tag("Trds"), Tag("Trd"),
                                      Tag("CheckValue")};
const std::array<Tag, 8> kInteractionKeys{Tag("Ned"),        Tag("Medy"),
                                          Tag("Medz"),       Tag("Ved"),
                                          Tag("Ted"),        Tag("CheckValue"),
                                          Tag("CheckValueShearAndTorsion"), Tag("CheckValueShearTorsionAndBending")};

// {component: float(text)} of the children of a force result, in document
// order; None when the element is absent or has no children.
py::object capacity_forces(py::handle forces) {
  // A null handle arrives here when first_child found no element for that force.
  if (!forces) return py::none();
  py::dict components;
  any_child(forces, [&](py::handle component) {
    // Children are keyed by tag, so if a tag occurs twice the later value replaces the earlier
    // one.
    if (PyDict_SetItem(components.ptr(), tag_of(component).ptr(), float_of(component).ptr()) != 0)
      throw py::error_already_set();
    // Returning false keeps the walk going to the last child.
    return false;
  });
  if (components.empty()) return py::none();
  return std::move(components);
}

// N is deduced from the key list, so one body serves the lists of seven, six and eight keys.
template <std::size_t N>
py::object numbers_of(py::handle extreme, const Tag& kind, const std::array<Tag, N>& keys) {
  py::object found = check_result_base(extreme, kind);
  // An extreme without this kind of check gives None, not a mapping of empty entries.
  if (!found) return py::none();
  return numbers_then_result(found, keys);
}

}  // namespace

py::object capacity_of(py::handle extreme) {
  py::object found = check_result_base(extreme, kCapacityKind);
  if (!found) return py::none();
  py::dict entry;
  // The three force keys are set whatever the document holds: a missing force element stays in the
  // mapping as None, so callers can index it without testing for the key.
  for (const Tag& key : kCapacityForceKeys) kit::set_item(entry, key, capacity_forces(first_child(found, key)));
  kit::set_item(entry, kCheckValueTag, float_of(first_child(found, kCheckValueTag)));
  kit::set_item(entry, kResultTag, text_of(first_child(found, kResultTag)));
  return std::move(entry);
}

py::object shear_of(py::handle extreme) { return numbers_of(extreme, kShearKind, kShearValueKeys); }

py::object torsion_of(py::handle extreme) { return numbers_of(extreme, kTorsionKind, kTorsionKeys); }

py::object interaction_of(py::handle extreme) { return numbers_of(extreme, kInteractionKind, kInteractionKeys); }

}  // namespace hadrel::external::idea_rcs::idea_rcs
