// xml.etree.ElementTree elements built from the reader's events, for a whole
// document or one subtree at a time, so that a streaming parser can build one
// section, hand it out and clear it while the rest of the document streams by.
//
// Elements come out as ET's own parser makes them: tags and attribute names
// "{namespace}local" (plain "local" outside any namespace), attributes in
// document order, text and tail from the character data between events;
// comments and processing instructions are left out. They are made by ET's
// TreeBuilder, so they are genuine ET elements.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "hadrel/external/xml/pull_reader.hpp"
#include "kit/kit.hpp"

namespace hadrel::external::xml {

class ElementBuilder {
 public:
  explicit ElementBuilder(XmlPullReader& reader) : reader_(reader) {}

  // After a Start: opens its element, as the last child of the innermost
  // element being built, or as the root of a new subtree when none is open.
  void start();
  // After the End of the innermost element being built: closes it and returns
  // it. Its tail is set from the data read before the next event while its
  // parent is still being built; the root of a subtree gets no tail.
  py::object end();
  // Whether an element is open: a subtree is being built.
  bool building() const { return depth_ > 0; }

  // After a Start: reads on to its End and returns its element with the
  // whole subtree (a child of the element being built, if one is open).
  py::object subtree();

 private:
  void flush_text();
  // The tag or attribute name "{ns}local", made once per builder.
  py::object name(const std::string& ns, const std::string& local);

  XmlPullReader& reader_;
  std::size_t depth_ = 0;
  py::object tree_builder_class_;
  py::object tree_builder_;
  py::object no_attributes_;
  std::unordered_map<std::string, py::object> names_;
  std::string name_key_;
};

// The document element with its whole tree, built from this reader's events
// (no document type, no entity beyond the predefined ones); the document is
// read to its end, so a fault anywhere in it is reported.
py::object read_document(ChunkSource& source);

}  // namespace hadrel::external::xml
