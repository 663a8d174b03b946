/*
 * Turns the reader's Start and End events into ElementTree elements by driving a Python
 * TreeBuilder. Text that the reader gathered is flushed before each start and end, which lets the
 * TreeBuilder place it as text or tail. depth_ counts the open elements: the first start makes a
 * TreeBuilder, and the end that brings the count back to zero drops it. subtree() runs this cycle
 * for one element, and read_document() does so for the root and then reads on.
 */
#include "hadrel/external/xml/element_builder.hpp"

#include <array>

namespace hadrel::external::xml {

namespace {

// Distinct names beyond which the builder forgets the ones it made, so that a
// document of ever new names cannot grow the cache without bound.
constexpr std::size_t kElementNamesKept = 4096;

py::object element_text(const std::string& text) {
  return kit::steal(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict"));
}

const kit::InternedName kTreeBuilderStart("start");
const kit::InternedName kTreeBuilderData("data");
const kit::InternedName kTreeBuilderEnd("end");
const kit::ModuleName kTreeBuilder("xml.etree.ElementTree", "TreeBuilder");

// tree_builder.<method>(arguments...), without a bound method made for the call.
py::object call_tree_builder(const py::object& tree_builder, const kit::InternedName& method,
                             std::initializer_list<PyObject*> arguments) {
  // Three places: the TreeBuilder itself and at most two arguments.
  std::array<PyObject*, 3> items{tree_builder.ptr()};
  std::size_t count = 1;
  for (PyObject* argument : arguments) items[count++] = argument;
  return kit::steal(PyObject_VectorcallMethod(method.text(), items.data(), count, nullptr));
}

}  // namespace

py::object ElementBuilder::name(const std::string& ns, const std::string& local) {
  // The zero byte separates the parts, since XML text cannot contain it: "ab" with "c" and "a"
  // with "bc" get different keys.
  name_key_.assign(ns).push_back('\0');
  name_key_.append(local);
  auto found = names_.find(name_key_);
  if (found != names_.end()) return found->second;
  if (names_.size() >= kElementNamesKept) names_.clear();
  py::object text = element_text(ns.empty() ? local : "{" + ns + "}" + local);
  return names_.emplace(name_key_, std::move(text)).first->second;
}

void ElementBuilder::flush_text() {
  // Data met while no element is open is dropped, such as text between two separately built
  // subtrees.
  if (depth_ > 0 && !reader_.text().empty())
    call_tree_builder(tree_builder_, kTreeBuilderData, {element_text(reader_.text()).ptr()});
}

void ElementBuilder::start() {
  flush_text();
  if (depth_ == 0) {
    if (!tree_builder_class_) {
      tree_builder_class_ = kTreeBuilder.get();
      no_attributes_ = py::dict();
    }
    tree_builder_ = kit::steal(PyObject_CallNoArgs(tree_builder_class_.ptr()));
  }
  // One empty dict is shared by elements without attributes, which saves making one for each.
  py::object attributes = no_attributes_;
  if (!reader_.attributes().empty()) {
    attributes = py::dict();
    for (const Attribute& attribute : reader_.attributes())
      if (PyDict_SetItem(attributes.ptr(), name(attribute.ns, attribute.local).ptr(),
                         element_text(attribute.value).ptr()) != 0)
        throw py::error_already_set();
  }
  call_tree_builder(tree_builder_, kTreeBuilderStart,
                    {name(reader_.ns(), reader_.local()).ptr(), attributes.ptr()});
  ++depth_;
}

py::object ElementBuilder::end() {
  flush_text();
  py::object element =
      call_tree_builder(tree_builder_, kTreeBuilderEnd, {name(reader_.ns(), reader_.local()).ptr()});
  if (--depth_ == 0) tree_builder_ = py::object();
  return element;
}

py::object ElementBuilder::subtree() {
  const std::size_t outer = depth_;
  start();
  for (;;) {
    // Within an open element the reader gives Start, End or an exception, so whatever is not a
    // Start is an End.
    if (reader_.next() == XmlPullReader::Event::Start) {
      start();
      continue;
    }
    py::object element = end();
    if (depth_ == outer) return element;
  }
}

py::object read_document(ChunkSource& source) {
  XmlPullReader reader(source);
  reader.next();
  ElementBuilder builder(reader);
  py::object root = builder.subtree();
  // Checks what follows the root: junk there throws, and the finished tree is not returned.
  reader.next();
  return root;
}

}  // namespace hadrel::external::xml
