// OutputFileParser: the result document held whole in memory, its sections
// (the root's children) found by id, and the whole tree as nested mappings.
#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"
#include "hadrel/external/idea_rcs/idea_rcs/result_elements.hpp"
#include "hadrel/external/xml/element_builder.hpp"
#include "hadrel/external/xml/python_stream.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

namespace {

namespace xml = hadrel::external::xml;

// Used as the attribute name under which __init__ stores the parsed root; each_section and
// raw_results read it back from the instance.
const Tag kWholeRoot("_root");
const Tag kWholeSectionTag("SectionConcreteCheckResult");
const Tag kWholeSectionElement("_section_element");
const Tag kWholeElementToDict("_element_to_dict");

// One row per public result method: the name it gets on the parser, the method of SectionResult it
// calls, and the signature text it is registered with.
struct ResultOperation {
  const char* name;
  const char* check;
  const char* signature;
};

// A new check kind needs just a row here, provided SectionResult has a method of the name in the
// second column. For example, crack_width_results(7) finds section 7 and returns what
// crack_width() gives for it.
const ResultOperation kResultOperations[] = {
    {"capacity_results", "capacity", "(self, section_id: int) -> List[Optional[Dict[str, Any]]]"},
    {"shear_results", "shear", "(self, section_id: int) -> List[Optional[Dict[str, Any]]]"},
    {"crack_width_results", "crack_width",
     "(self, section_id: int) -> List[Optional[Dict[str, Optional[Dict[str, Any]]]]]"},
    {"detailing_results", "detailing", "(self, section_id: int) -> List[Optional[Dict[str, Optional[float]]]]"},
    {"stress_limitation_results", "stress_limitation",
     "(self, section_id: int) -> List[Optional[Dict[str, Optional[float]]]]"},
    {"fatigue_results", "fatigue", "(self, section_id: int) -> List[Optional[dict]]"},
};

// Calls visit(section) for each child of the root named as a section until it returns true.
template <class Visit>
void each_section(py::handle self, Visit&& visit) {
  // The tag test comes first, so visit never sees a child of another name; such a child yields
  // false and the walk moves on to the next one.
  any_child(kWholeRoot.of(self), [&](py::handle child) { return has_tag(child, kWholeSectionTag) && visit(child); });
}

}  // namespace

void define_whole_tree_parser(const kit::Module& module) {
  // Kept as a named builder, because the methods from kResultOperations are added in a loop
  // further down, before build() closes the class.
  kit::ClassBuilder parser(module, "OutputFileParser");
  parser
      .doc("Reads a whole IDEA RCS result document into memory and gives the results of a section by its "
           "id. For very large result files use RcsOutputFileParser, which holds one section at a time.\n\n"
           "Example::\n\n"
           "    parser = OutputFileParser(analysis.get_output_file())\n"
           "    for section_id in parser.section_ids:\n"
           "        print(parser.capacity_results(section_id))\n")
      .method(
          "__init__", "(self, xml_file: StringIO)",
          [](const kit::Args& args) {
            auto [self, xml_file] = args.take<2>();
            // getvalue returns the whole buffer wherever the stream's position stands, so a stream
            // that was just written to needs no rewinding.
            py::object content = xml_file.attr("getvalue")();
            py::object root;
            try {
              xml::ValueChunks chunks(content);
              root = xml::raising_parse_error([&] { return xml::read_document(chunks); });
            } catch (py::error_already_set& error) {
              // Just the parse error is turned into ParsingError, with the original passed along
              // as its cause. Other Python errors raised while reading go on to the caller
              // unchanged.
              if (!kit::matches(error, xml::kParseError.get())) throw;
              kit::raise_from(name("ParsingError"), "Provided 'xml_file' is not a valid XML file.", error);
            }
            // Reached after a successful parse alone, so a failed constructor leaves no root on
            // the instance.
            self.attr(py::handle(kWholeRoot.text())) = root;
            return py::object();
          },
          ":raises ParsingError: the document is not well-formed XML")
      .property(
          "section_ids",
          [](const kit::Args& args) {
            // The list is built afresh at each access by walking the root's children, so changing
            // it does not touch the parser. Repeated ids are listed as often as they occur.
            py::list ids;
            each_section(args[0], [&](py::handle section) {
              ids.append(section_id_of(section));
              return false;
            });
            return py::object(std::move(ids));
          },
          nullptr, "The ids of all sections, in document order.", "(self) -> List[int]")
      .class_method(
          "_element_to_dict", "(cls, e: ET.Element) -> dict",
          [](const kit::Args& args) {
            // Works by recursion, one call per element. For example, <a><b>1</b><b>2</b></a> gives
            // {"a": [{"b": "1"}, {"b": "2"}]}. Children go into a list and not a mapping, so
            // siblings of the same tag are all kept in document order.
            auto [cls, element] = args.take<2>();
            py::list children;
            // The init-capture gives cls a name of its own, since C++17 does not let a lambda
            // capture a structured binding directly.
            any_child(element, [&, cls = cls](py::handle child) {
              // The recursive call goes through the class attribute, so a subclass that overrides
              // _element_to_dict has its version used at every level.
              children.append(kWholeElementToDict.of(cls)(child));
              return false;
            });
            py::dict form;
            // An element with children is represented by their list alone; text of its own beside
            // them is not carried over.
            if (PyDict_SetItem(form.ptr(), tag_of(element).ptr(),
                               children.empty() ? text_of(element).ptr() : children.ptr()) != 0)
              throw py::error_already_set();
            return py::object(std::move(form));
          },
          "The element and its subtree as {tag: [children...]}, or {tag: text} for an element without "
          "children.")
      .method(
          "raw_results", "(self) -> dict",
          [](const kit::Args& args) { return kWholeElementToDict.of(args[0])(kWholeRoot.of(args[0])); },
          "The whole document as nested mappings and lists of texts.")
      .method(
          "_section_element", "(self, section_id: int) -> ET.Element",
          [](const kit::Args& args) -> py::object {
            auto [self, section_id] = args.take<2>();
            py::object found;
            // Walks the root's children until the first match, so with duplicate ids the earliest
            // section in the document wins.
            each_section(self, [&, section_id = section_id](py::handle section) {
              // Python equality decides, and the result has three cases: -1 for an error raised by
              // the comparison, 0 for unequal and 1 for equal. The error has to be thrown before
              // the value is used as a truth value.
              int equal = PyObject_RichCompareBool(section_id_of(section).ptr(), section_id.ptr(), Py_EQ);
              if (equal < 0) throw py::error_already_set();
              // The walk passes a borrowed handle; taking a reference here keeps the element valid
              // after the walk returns.
              if (equal) found = py::reinterpret_borrow<py::object>(section);
              return equal == 1;
            });
            if (!found)
              kit::raise(name("ParsingError"), "section with id 'section_id = " + kit::format(section_id, "") +
                                                   "' is not available in the result file.");
            return found;
          });
  // Each row becomes one method, and the methods differ just in the name, the signature and the
  // check they call.
  for (const ResultOperation& operation : kResultOperations) {
    // Copied out so that the lambda captures the pointer by value and not the loop variable. It
    // points to a string literal, which lives as long as the program, so the method can use it
    // long after this function has returned.
    const char* check = operation.check;
    parser.method(
        operation.name, operation.signature,
        [check](const kit::Args& args) {
          auto [self, section_id] = args.take<2>();
          // Raises ParsingError for an unknown id, so the lines below run with a real element.
          py::object section = kWholeSectionElement.of(self)(section_id);
          // Wraps the element in the same SectionResult class that the streaming parser hands out,
          // so both parsers share one set of check readers. The class is looked up when the method
          // is called, not while the parser is being defined.
          py::object result = name("RcsOutputFileParser").attr("SectionResult")(section_id, section);
          return py::object(result.attr(check)());
        },
        "The results of this check kind per extreme of the section with id `section_id`.\n\n"
        ":raises ParsingError: no section has that id");
  }
  parser.build();
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
