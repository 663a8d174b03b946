/*
 * Searches the XML as a stream of start and end events, with a stack of the open elements as its
 * only record. A start event first reports to its parent on the stack, then pushes its own entry;
 * an end event pops it and, for the matching node, ends the search.
 */
#include "hadrel/external/dynamo/output_nodes.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "hadrel/external/xml/pull_reader.hpp"

namespace hadrel::external::dynamo {
namespace {

struct OpenElement {
  bool matching_node = false;
  bool node = false;
  bool has_output = false;
  std::optional<std::string> value;
};

std::string without_dashes(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
  return text;
}

}  // namespace

std::optional<std::string> find_node_output(xml::ChunkSource& source, const std::optional<std::string>& id) {
  xml::XmlPullReader reader(source);
  std::vector<OpenElement> open;
  for (;;) {
    switch (reader.next()) {
      case xml::XmlPullReader::Event::Start: {
        const bool plain = reader.ns().empty();
        // The new element is not pushed yet, so open.back() is its parent; an "output0" deeper
        // inside a node is therefore not taken.
        if (plain && reader.local() == "output0" && !open.empty() && open.back().node && !open.back().has_output) {
          // Set even when the "value" attribute is absent, so a later "output0" cannot stand in
          // for the first.
          open.back().has_output = true;
          if (const std::string* value = reader.attribute("value")) open.back().value = *value;
        }
        OpenElement element;
        if (plain && reader.local() == "Node") {
          element.node = true;
          const std::string* guid = reader.attribute("guid");
          // Only the guid loses its dashes: guid "12-ab" matches id "12ab", while an id that
          // contains a dash matches nothing.
          element.matching_node = id && without_dashes(guid ? *guid : std::string()) == *id;
        }
        open.push_back(std::move(element));
        break;
      }
      case xml::XmlPullReader::Event::End: {
        OpenElement closed = std::move(open.back());
        open.pop_back();
        // The answer waits for the end tag because the output is a child. A match without a value
        // also ends the search, so a later node with the same guid is not tried.
        if (closed.matching_node) return std::move(closed.value);
        break;
      }
      case xml::XmlPullReader::Event::Done:
        return std::nullopt;
    }
  }
}

}  // namespace hadrel::external::dynamo
