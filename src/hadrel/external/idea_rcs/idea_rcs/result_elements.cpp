/*
 * Finds elements in a parsed XML result tree and reads their text or number, working on Python
 * element objects through their `tag`, `text` and `tail` attributes. The searches rest on two
 * walks, one over direct children and one over all descendants in document order, which stop as
 * soon as a visitor returns true. Conditions of the form "has a child `key` whose text is `text`"
 * compare the child's complete text, nested elements included. A single search without a match
 * gives a null object, which text_of and float_of accept as input, so a search can be passed
 * straight to them.
 */
#include "hadrel/external/idea_rcs/idea_rcs/result_elements.hpp"

#include <utility>

namespace hadrel::external::idea_rcs::idea_rcs {

const Tag kResultTag("Result");
const Tag kCheckResultBaseTag("ConcreteCheckResultBase");
const Tag kCheckTag("Check");
const Tag kCheckValueTag("CheckValue");

namespace {

// The next three are names of Python attributes read from an element; the two after them are XML
// tags compared with what `tag` holds.
const Tag kResultElementTag("tag");
const Tag kResultElementText("text");
const Tag kResultElementTail("tail");
const Tag kResultTypeTag("ResultType");
const Tag kCheckResultsTag("CheckResults");

// Calls visit(element) for each element below `element` (not itself), in
// document order, until it returns true; an explicit stack, so that deep
// documents cannot exhaust the C stack.
template <class Visit>
bool any_descendant(py::handle element, Visit&& visit) {
  // Each entry holds an element and the index of its next child to visit. The owned reference
  // keeps the element alive while its children are walked.
  std::vector<std::pair<py::object, Py_ssize_t>> open;
  open.emplace_back(py::reinterpret_borrow<py::object>(element), 0);
  while (!open.empty()) {
    auto& [parent, next] = open.back();
    if (next == child_count(parent)) {
      open.pop_back();
      continue;
    }
    // The index is advanced in the stack entry before the child is pushed: emplace_back may move
    // the entries, after which `parent` and `next` must not be used.
    py::object child = kit::steal(PySequence_GetItem(parent.ptr(), next++));
    // Visiting before descending gives document order: for a root with children b and d, where b
    // holds c, the visits are b, c, d.
    if (visit(child)) return true;
    open.emplace_back(std::move(child), 0);
  }
  return false;
}

// A walk over the children of `element`, for first_found.
auto children_of(py::handle element) {
  // Holds a borrowed handle, so the element must outlive the walk.
  return [element](auto visit) { return any_child(element, visit); };
}

// The first element that walk(visit) visits and `wanted` accepts, or a null object.
template <class Walk, class Wanted>
py::object first_found(Walk&& walk, Wanted&& wanted) {
  py::object found;
  walk([&](py::handle candidate) {
    if (!wanted(candidate)) return false;
    found = py::reinterpret_borrow<py::object>(candidate);
    return true;
  });
  return found;
}

// The pieces of "".join(element.itertext()), appended to `pieces`.
void append_itertext(py::handle element, py::list& pieces) {
  // This function recurses once per nesting level, unlike any_descendant, so the depth needs a
  // guard.
  kit::RecursionGuard guard(" while reading the text of an element");
  py::object tag = tag_of(element);
  // Comments and processing instructions have a tag that is not a string. Their content is left
  // out, but the caller still adds the tail that follows them.
  if (!tag.is_none() && !PyUnicode_Check(tag.ptr())) return;
  py::object text = kResultElementText.of(element);
  if (kit::truthy(text)) pieces.append(text);
  any_child(element, [&](py::handle child) {
    // The tail is the text after the child's end tag, so it comes after the child's own pieces: x,
    // b holding y, then z gives "xyz".
    append_itertext(child, pieces);
    py::object tail = kResultElementTail.of(child);
    if (kit::truthy(tail)) pieces.append(tail);
    return false;
  });
}

bool complete_text_is(py::handle element, const Tag& text) {
  if (child_count(element) == 0) {
    // The common case: one text and nothing below it.
    py::object own = kResultElementText.of(element);
    // Absent or empty text matches just an empty wanted text; None must not reach
    // PyUnicode_Compare.
    if (!kit::truthy(own)) return text.name()[0] == '\0';
    return PyUnicode_Check(own.ptr()) && PyUnicode_Compare(own.ptr(), text.text()) == 0;
  }
  py::list pieces;
  append_itertext(element, pieces);
  py::object joined = kit::steal(PyUnicode_Join(py::str("").ptr(), pieces.ptr()));
  return PyUnicode_Compare(joined.ptr(), text.text()) == 0;
}

bool has_child_text(py::handle element, const Tag& key, const Tag& text) {
  return any_child(element, [&](py::handle child) { return has_tag(child, key) && complete_text_is(child, text); });
}

// The first of extreme.iterfind('.//*[ResultType="kind"]/CheckResults') for
// which `pick` gives an element.
template <class Pick>
py::object first_check_results(py::handle extreme, const Tag& kind, Pick&& pick) {
  py::object found;
  any_descendant(extreme, [&](py::handle holder) {
    if (!has_child_text(holder, kResultTypeTag, kind)) return false;
    return any_child(holder, [&](py::handle results) {
      if (!has_tag(results, kCheckResultsTag)) return false;
      found = pick(results);
      // Without a pick the walk goes on, first to the holder's next CheckResults, then to later
      // holders.
      return static_cast<bool>(found);
    });
  });
  // A picked element without children counts as no result, and the search is not resumed after it.
  if (found && child_count(found) == 0) return py::object();
  return found;
}

}  // namespace

py::object tag_of(py::handle element) { return kResultElementTag.of(element); }

bool has_tag(py::handle element, const Tag& tag) {
  // The tag of a comment is not a string, so it matches no name.
  py::object own = tag_of(element);
  return PyUnicode_Check(own.ptr()) && PyUnicode_Compare(own.ptr(), tag.text()) == 0;
}

py::object first_child(py::handle element, const Tag& tag) {
  return first_found(children_of(element), [&](py::handle child) { return has_tag(child, tag); });
}

py::object first_descendant(py::handle element, const Tag& tag) {
  return first_found([&](auto visit) { return any_descendant(element, visit); },
                     [&](py::handle below) { return has_tag(below, tag); });
}

std::vector<py::object> children_where(py::handle element, const Tag& tag, const Tag& key, const Tag& text) {
  std::vector<py::object> found;
  any_child(element, [&](py::handle child) {
    if (has_tag(child, tag) && has_child_text(child, key, text))
      found.push_back(py::reinterpret_borrow<py::object>(child));
    return false;
  });
  return found;
}

py::object first_child_where(py::handle element, const Tag& tag, const Tag& key, const Tag& text) {
  return first_found(children_of(element),
                     [&](py::handle child) { return has_tag(child, tag) && has_child_text(child, key, text); });
}

py::object child_of_first_where(py::handle element, const Tag& tag, const Tag& key, const Tag& text,
                                const Tag& child) {
  py::object found;
  any_child(element, [&](py::handle candidate) {
    if (!has_tag(candidate, tag) || !has_child_text(candidate, key, text)) return false;
    // A matching candidate that lacks `child` is passed over, so the result may come from a later
    // match.
    found = first_child(candidate, child);
    return static_cast<bool>(found);
  });
  return found;
}

py::object check_results(py::handle extreme, const Tag& kind) {
  return first_check_results(extreme, kind,
                             [](py::handle results) { return py::reinterpret_borrow<py::object>(results); });
}

py::object check_result_base(py::handle extreme, const Tag& kind) {
  // A CheckResults without this child is skipped, whereas check_results takes the first one as it
  // stands.
  return first_check_results(extreme, kind,
                             [](py::handle results) { return first_child(results, kCheckResultBaseTag); });
}

// A null handle is replaced by None, which has no `text` attribute, so a missing element shows up
// as a failed Python attribute lookup rather than a null dereference.
py::object text_of(py::handle found) { return kResultElementText.of(found ? found : py::handle(Py_None)); }

// Follows Python's float(): blanks around the number are accepted, while None, the text of an
// empty element, is refused.
py::object float_of(py::handle found) { return kit::steal(PyNumber_Float(text_of(found).ptr())); }

}  // namespace hadrel::external::idea_rcs::idea_rcs
