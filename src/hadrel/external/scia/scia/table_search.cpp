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

namespace hadrel::external::scia::scia {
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

// With a parent: where the tables of the parent that ended last may lie.
// They follow it inside the element that groups it with other tables; an
// element that holds nothing but the parent table only wraps it, and the
// group is the next element out. Once the group ends, the tables that follow
// belong to another parent.
class ParentScope {
 public:
  void start(std::size_t level) {
    if (tables_within_.size() <= level) tables_within_.resize(level + 1);
    tables_within_[level] = 0;
  }
  // At the end of the element at `level` (the document element is at 1).
  void end(std::size_t level, bool table, bool parent_table) {
    const std::size_t within = tables_within_[level] + (table ? 1 : 0);
    tables_within_[level - 1] += within;
    if (parent_table) {
      group_ = level - 1;
      parent_tables_ = within;
    } else if (level == group_) {
      group_ = tables_within_[level] == parent_tables_ ? level - 1 : 0;
    }
  }
  bool open() const { return group_ > 0; }

 private:
  // Per open element, by level: the tables that have ended inside it.
  std::vector<std::size_t> tables_within_ = std::vector<std::size_t>(1);
  std::size_t group_ = 0;          // the level of the group; 0: no parent's tables may follow
  std::size_t parent_tables_ = 0;  // the parent table and the tables inside it
};

}  // namespace

py::object find_table(xml::ChunkSource& source, const std::string& table_name,
                      const std::optional<std::string>& parent) {
  xml::XmlPullReader reader(source);
  xml::ElementBuilder builder(reader);
  std::vector<TableRole> open_tables;
  std::size_t depth = 0;
  ParentScope scope;
  for (;;) {
    switch (reader.next()) {
      case xml::XmlPullReader::Event::Start: {
        scope.start(++depth);
        const bool table = reader.local() == "table";
        const TableRole role = table ? table_role(reader, table_name, parent) : TableRole::Other;
        if (table) open_tables.push_back(role);
        // Inside a candidate everything is built: the answer keeps its whole
        // subtree. With a parent, only a table that starts in a parent's
        // group can end in it.
        const bool candidate = role == TableRole::Wanted && (!parent || scope.open());
        if (builder.building() || candidate) builder.start();
        break;
      }
      case xml::XmlPullReader::Event::End: {
        const std::size_t level = depth--;
        // A candidate that is not the answer is dropped once its root ends.
        py::object element = builder.building() ? builder.end() : py::object();
        const bool table = reader.local() == "table";
        TableRole role = TableRole::Other;
        if (table) {
          role = open_tables.back();
          open_tables.pop_back();
        }
        scope.end(level, table, role == TableRole::Parent);
        if (role == TableRole::Wanted && (!parent || scope.open()) && element) return element;
        break;
      }
      case xml::XmlPullReader::Event::Done:
        return py::object();
    }
  }
}

}  // namespace hadrel::external::scia::scia
