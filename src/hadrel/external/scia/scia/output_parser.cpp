// OutputFileParser: result tables read out of SCIA's output XML by name, as
// dictionaries of columns of strings. The table is found by the typed search
// of table_search.cpp; its ElementTree elements are then read here with the
// C API, one attribute lookup per cell.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hadrel/external/scia/scia/scia.hpp"
#include "hadrel/external/xml/python_stream.hpp"

namespace hadrel::external::scia::scia {
namespace {

const kit::InternedName kTag("tag");
const kit::InternedName kGet("get");
const kit::InternedName kNamespaces("_NS");
const kit::InternedName kTagWithoutNamespace("_tag_without_ns");

// The static method as this module declares it, so that an override is noticed.
kit::ModuleObject kDeclaredTagWithoutNamespace;

std::string_view local_part(std::string_view tag) {
  const std::size_t close = tag.rfind('}');
  return close == std::string_view::npos ? tag : tag.substr(close + 1);
}

py::object element_attribute(py::handle element, py::handle attribute) {
  return kit::steal(PyObject_CallMethodOneArg(element.ptr(), kGet.text(), attribute.ptr()));
}

// The local names of the class's elements: by `_tag_without_ns` as the class
// has it, called only where a subclass replaced it.
class LocalNames {
 public:
  explicit LocalNames(py::handle cls) : replaced_(kTagWithoutNamespace.of(cls)) {
    if (replaced_.ptr() == kDeclaredTagWithoutNamespace.ptr()) replaced_ = py::object();
  }
  // The local name of `element`; `held` keeps its UTF-8 alive while the view is used.
  std::string_view of(py::handle element, std::optional<kit::Utf8View>& held) const {
    held.emplace(replaced_ ? replaced_(element) : kTag.of(element));
    const std::string_view text = held->view();
    return replaced_ ? text : local_part(text);
  }

 private:
  py::object replaced_;
};

// "{uri}local" for the prefix "scia" of the class's `_NS`, read at each call.
py::str scia_tag(py::handle cls, const char* local) {
  py::object uri = kNamespaces.of(cls)[py::str("scia")];
  return kit::text("{" + kit::str(uri) + "}" + local);
}

// The first direct child whose tag is `tag`, or a null object.
py::object first_child(py::handle element, py::handle tag) {
  for (py::handle child : element)
    if (kTag.of(child).equal(tag)) return py::reinterpret_borrow<py::object>(child);
  return py::object();
}

[[noreturn]] void raise_parsing_error(const std::string& message) { kit::raise(name("SciaParsingError"), message); }

struct Column {
  std::string key;   // the header cell's local name, "h" read as "p": the name of its row cells
  py::object title;  // `t`, or None
  py::list values;
};

std::vector<Column> header_columns(py::handle header, const LocalNames& locals, py::handle title_attribute) {
  std::vector<Column> columns;
  py::set titles;
  for (py::handle cell : header) {
    std::optional<kit::Utf8View> held;
    const std::string_view local = locals.of(cell, held);
    std::string key(local);
    for (char& c : key)
      if (c == 'h') c = 'p';
    py::object title = element_attribute(cell, title_attribute);
    // Two cells of one key or of one title would pour two columns into one list.
    for (const Column& column : columns)
      if (column.key == key)
        raise_parsing_error("Duplicate column '" + std::string(local) + "' in the provided XML table.");
    if (titles.contains(title))
      raise_parsing_error("Duplicate column title '" + kit::str(title) + "' in the provided XML table.");
    titles.add(title);
    columns.push_back({std::move(key), std::move(title), py::list()});
  }
  return columns;
}

// The column of the row cell named `local`; cells normally stand in header
// order, so the cell's own position is tried first.
const Column* column_of(const std::vector<Column>& columns, std::string_view local, std::size_t position) {
  if (position < columns.size() && columns[position].key == local) return &columns[position];
  for (const Column& column : columns)
    if (column.key == local) return &column;
  return nullptr;
}

py::object result_element_to_dict(py::handle cls, py::handle element) {
  const LocalNames locals(cls);
  py::object header = first_child(element, scia_tag(cls, "h"));
  if (!header) raise_parsing_error("No result headers were found in the provided XML table.");
  const py::str value_attribute("v");
  std::vector<Column> columns = header_columns(header, locals, py::str("t"));
  const py::str row_tag = scia_tag(cls, "row");
  std::vector<py::object> row_values(columns.size());
  for (py::handle row : element) {
    if (!kTag.of(row).equal(row_tag)) continue;
    for (py::object& value : row_values) value = py::none();
    std::size_t position = 0;
    for (py::handle cell : row) {
      std::optional<kit::Utf8View> held;
      const std::string_view local = locals.of(cell, held);
      const Column* column = column_of(columns, local, position++);
      if (!column) kit::raise(PyExc_KeyError, local);
      row_values[column - columns.data()] = element_attribute(cell, value_attribute);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i].values.append(row_values[i]);
  }
  py::dict result;
  for (Column& column : columns) result[column.title] = std::move(column.values);
  return std::move(result);
}

// A table name as text; names are compared with the `name` attributes.
std::string table_name_text(py::handle text, const char* parameter) {
  if (!PyUnicode_Check(text.ptr()))
    kit::raise(PyExc_TypeError, std::string(parameter) + " must be a str, not " +
                                    kit::str(py::type::of(text).attr("__name__")));
  return kit::utf8(text);
}

py::object table_element(py::handle file, py::handle table_name, py::handle parent) {
  const std::string wanted = table_name_text(table_name, "table_name");
  // None and "" ask for no parent.
  const std::optional<std::string> parent_table =
      kit::truthy(parent) ? std::optional<std::string>(table_name_text(parent, "parent")) : std::nullopt;
  xml::StreamChunks chunks(file);
  py::object table = xml::raising_parse_error([&] { return find_table(chunks, wanted, parent_table); });
  if (table) return table;
  std::string message = "Cannot find table '" + kit::str(table_name) + "' in output XML";
  if (parent_table) message += " for parent '" + kit::str(parent) + "'";
  raise_parsing_error(message);
}

py::object get_result(py::handle cls, py::handle file, py::handle table_name, py::handle parent) {
  py::object position = file.attr("tell")();
  file.attr("seek")(0);
  py::object table = cls.attr("_get_table_element")(file, table_name, parent);
  const std::string no_results = "No results were found in XML table '" + kit::str(table_name) + "'.";
  py::object results = first_child(table, scia_tag(cls, "obj"));
  if (!results || py::len(results) == 0) raise_parsing_error(no_results);
  const py::str result_name_attribute("h");
  py::dict tables;
  for (py::handle result : results) {
    py::object columns = cls.attr("_result_element_to_dict")(result);
    py::object result_name = element_attribute(result, result_name_attribute);
    if (result_name.is_none()) result_name = cls.attr("_tag_without_ns")(result);
    if (tables.contains(result_name))
      raise_parsing_error("Duplicate result '" + kit::str(result_name) + "' in XML table '" + kit::str(table_name) +
                          "'.");
    tables[result_name] = columns;
  }
  file.attr("seek")(position);
  return std::move(tables);
}

}  // namespace

void define_output_parser(const kit::Module& module) {
  py::object parser =
      kit::ClassBuilder(module, "OutputFileParser")
          .doc("Helper class to extract results from a SCIA output file (.xml).\n\n"
               "Tables are read by the name that the XML I/O document gives them, as a dictionary of "
               "results, each a dictionary of columns (lists of strings, one entry per row). Where the "
               "I/O document repeats a table once per table of the level above, name that `parent` table "
               "to read the occurrence that follows it.\n\n"
               "Example::\n\n"
               "    xml_output = scia_analysis.get_xml_output_file()\n"
               "    reactions = OutputFileParser.get_result(xml_output, \"Reactions\")\n"
               "    forces = OutputFileParser.get_result(xml_output, \"2D internal forces\")\n\n"
               "    xml_output_file = scia_analysis.get_xml_output_file(as_file=True)\n"
               "    with xml_output_file.open_binary() as xml_output:\n"
               "        reactions = OutputFileParser.get_result(xml_output, \"Reactions\")\n"
               "        forces = OutputFileParser.get_result(xml_output, \"2D internal forces\", parent=\"Combi1\")\n")
          .attr("_NS", kit::dict({{"scia", py::str(kSciaNamespace)}}))
          .class_method(
              "get_result", "(cls, file: BinaryIO, table_name: str, *, parent: str = None) -> Dict[str, dict]",
              [](const kit::Args& args) {
                auto [cls, file, table_name, parent] = args.take<4>();
                return get_result(cls, file, table_name, parent);
              },
              "The table named `table_name` (the first one after the table named `parent`, when given), "
              "read from the start of the binary stream `file`, as {result name: {column title: values}}. "
              "The stream is left where it was.\n\n"
              ":raises SciaParsingError: no such table, or the table holds no results or headers, or "
              "repeats a result name or a column\n"
              ":raises xml.etree.ElementTree.ParseError: the document is not well-formed up to the table\n")
          .class_method(
              "_get_table_element", "(cls, file: BinaryIO, table_name: str, parent: str = None) -> ET.Element",
              [](const kit::Args& args) {
                auto [cls, file, table_name, parent] = args.take<4>();
                return table_element(file, table_name, parent);
              },
              "The element of the table, with its whole subtree, read from the stream's current position; "
              "reading stops at its end tag.")
          .class_method(
              "_result_element_to_dict", "(cls, element: ET.Element) -> Dict[str, list]",
              [](const kit::Args& args) { return result_element_to_dict(args[0], args[1]); },
              "The columns of one result element: {title: [value of each row]}, None where a row has no value.")
          .static_method(
              "_tag_without_ns", "(elem: ET.Element) -> str",
              [](const kit::Args& args) -> py::object {
                const kit::Utf8View tag(kTag.of(args[0]));
                return kit::text(local_part(tag.view()));
              },
              "The element's tag without its namespace.")
          .build();
  kDeclaredTagWithoutNamespace.keep(parser.attr("_tag_without_ns"));
}

}  // namespace hadrel::external::scia::scia
