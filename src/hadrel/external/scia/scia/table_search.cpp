// The search for one result table in SCIA's output XML. A table is judged
// when its end tag is read, but whether it can be the answer shows at its
// start (its name), so only candidates become ElementTree elements: the
// tables passed over stream by as pull events and cost no Python object, and
// at most one candidate subtree is held at a time. Reading stops at the match.
#include <utility>
#include <vector>

#include "hadrel/external/scia/scia/scia.hpp"
#include "hadrel/external/xml/element_builder.hpp"
#include "hadrel/external/xml/pull_reader.hpp"

namespace hadrel::external::scia {
namespace {

enum class TableRole { Other, Parent, Wanted };

// A table's role, from its `name`: the test for the parent comes first, so a
// table named both ways is a parent.
TableRole table_role(const xml::XmlPullReader& reader, const std::string& table_name,
                     const std::optional<std::string>& parent) {
  const std::string* table = reader.attribute("name");
  if (!table) return TableRole::Other;
  if (parent && *table == *parent) return TableRole::Parent;
  return *table == table_name ? TableRole::Wanted : TableRole::Other;
}

}  // namespace

py::object find_table(xml::ChunkSource& source, const std::string& table_name,
                      const std::optional<std::string>& parent) {
  xml::XmlPullReader reader(source);
  xml::ElementBuilder builder(reader);
  std::vector<TableRole> open_tables;
  std::size_t depth = 0;
  // With a parent: the depth of the element that holds the parent table that
  // ended last, while its tables may still follow; 0 when none may.
  std::size_t parent_scope = 0;
  for (;;) {
    switch (reader.next()) {
      case xml::XmlPullReader::Event::Start: {
        ++depth;
        const bool table = reader.local() == "table";
        const TableRole role = table ? table_role(reader, table_name, parent) : TableRole::Other;
        if (table) open_tables.push_back(role);
        // Inside a candidate everything is built: the answer keeps its whole subtree.
        if (builder.building() || role == TableRole::Wanted) builder.start();
        break;
      }
      case xml::XmlPullReader::Event::End: {
        const std::size_t level = depth--;
        // A candidate that is not the answer is dropped once its root ends.
        py::object element = builder.building() ? builder.end() : py::object();
        // The tables of a parent follow it inside the element that holds it:
        // once that element ends, the tables after it belong to another parent.
        if (level == parent_scope) parent_scope = 0;
        if (reader.local() != "table") break;
        const TableRole role = open_tables.back();
        open_tables.pop_back();
        if (role == TableRole::Parent) parent_scope = level - 1;
        if (role == TableRole::Wanted && (!parent || parent_scope > 0)) return element;
        break;
      }
      case xml::XmlPullReader::Event::Done:
        return py::object();
    }
  }
}

}  // namespace hadrel::external::scia
