// The lookups by which the result readers find their values in a section's
// xml.etree.ElementTree elements. Each does what the ElementTree path in its
// comment does: children in document order, tags compared as text, a
// predicate [Child="text"] true when some child of that name has exactly that
// complete text (its own and its descendants' text, joined), and the first
// match in document order. They walk the elements in C++ instead of running
// ElementTree's path engine, which the readers would otherwise run eight
// times per extreme.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "kit/kit.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

using Tag = kit::InternedName;

extern const Tag kResultTag;  // "Result": the result text that closes every check's values
extern const Tag kCheckResultBaseTag;  // "ConcreteCheckResultBase": one check's result
extern const Tag kCheckTag;            // "Check": the check element of a term or kind
extern const Tag kCheckValueTag;       // "CheckValue": the unity check of a result

inline Py_ssize_t child_count(py::handle element) {
  Py_ssize_t count = PyObject_Length(element.ptr());
  if (count < 0) throw py::error_already_set();
  return count;
}

// Calls visit(child) for each child of `element` in document order until it
// returns true; whether one did.
template <class Visit>
bool any_child(py::handle element, Visit&& visit) {
  const Py_ssize_t count = child_count(element);
  for (Py_ssize_t i = 0; i < count; ++i)
    if (visit(kit::steal(PySequence_GetItem(element.ptr(), i)))) return true;
  return false;
}

// element.tag
py::object tag_of(py::handle element);

// Whether the tag of `element` is the text `tag`.
bool has_tag(py::handle element, const Tag& tag);

// element.find("tag"), or a null object.
py::object first_child(py::handle element, const Tag& tag);

// element.find(".//tag"), or a null object.
py::object first_descendant(py::handle element, const Tag& tag);

// element.findall('tag[key="text"]')
std::vector<py::object> children_where(py::handle element, const Tag& tag, const Tag& key, const Tag& text);

// element.find('tag[key="text"]'), or a null object.
py::object first_child_where(py::handle element, const Tag& tag, const Tag& key, const Tag& text);

// element.find('tag[key="text"]/child'), or a null object.
py::object child_of_first_where(py::handle element, const Tag& tag, const Tag& key, const Tag& text,
                                const Tag& child);

// The element that holds an extreme's result of a check kind, or a null
// object when the extreme has none or it has no child elements (no result):
// extreme.find('.//*[ResultType="kind"]/CheckResults')
py::object check_results(py::handle extreme, const Tag& kind);
// extreme.find('.//*[ResultType="kind"]/CheckResults/ConcreteCheckResultBase')
py::object check_result_base(py::handle extreme, const Tag& kind);

// found.text: the text of a found element, and for a null object the
// AttributeError of reading `.text` of None, as a lookup that found nothing.
py::object text_of(py::handle found);

// float(found.text)
py::object float_of(py::handle found);

// {key: float(element.find(key).text) for each key, "Result": element.find("Result").text},
// read in that order.
template <std::size_t N>
py::dict numbers_then_result(py::handle element, const std::array<Tag, N>& keys) {
  py::dict entry;
  for (const Tag& key : keys) kit::set_item(entry, key, float_of(first_child(element, key)));
  kit::set_item(entry, kResultTag, text_of(first_child(element, kResultTag)));
  return entry;
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
