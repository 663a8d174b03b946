// The definition (.def) file's name as the input XML gives it, read with the
// shared pull reader. The name becomes a file name on the worker, so only its
// last path part is kept.
#include <string_view>
#include <utility>
#include <vector>

#include "hadrel/external/scia/scia/scia.hpp"
#include "hadrel/external/xml/pull_reader.hpp"

namespace hadrel::external::scia::scia {
namespace {

// What follows the last "/", "\" or drive colon; "." and ".." name folders, not files.
std::string definition_bare_name(std::string_view uri) {
  const std::size_t separator = uri.find_last_of("/\\:");
  if (separator != std::string_view::npos) uri.remove_prefix(separator + 1);
  if (uri == "." || uri == "..") return {};
  return std::string(uri);
}

bool is_definition_element(const xml::XmlPullReader& reader) {
  return reader.local() == "def" && reader.ns() == kSciaNamespace;
}

}  // namespace

std::string definition_file_name(xml::ChunkSource& source) {
  xml::XmlPullReader reader(source);
  // The uri of each open def element: the name is taken as each one ends.
  std::vector<std::string> open_definitions;
  std::string uri;
  for (;;) {
    switch (reader.next()) {
      case xml::XmlPullReader::Event::Start:
        if (is_definition_element(reader)) {
          const std::string* given = reader.attribute("uri");
          open_definitions.push_back(given ? *given : std::string());
        }
        break;
      case xml::XmlPullReader::Event::End:
        if (is_definition_element(reader)) {
          uri = std::move(open_definitions.back());
          open_definitions.pop_back();
        }
        break;
      case xml::XmlPullReader::Event::Done:
        return definition_bare_name(uri);
    }
  }
}

}  // namespace hadrel::external::scia::scia
