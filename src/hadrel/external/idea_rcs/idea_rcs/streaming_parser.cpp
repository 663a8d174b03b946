// RcsOutputFileParser: the result document read from a stream one section at
// a time by the hardened reader. The whole document is built as one element
// tree, elements attached to their parents as they end, but each section is
// cleared once the app asks for the next, so only the section at hand holds its
// subtree.
#include <memory>
#include <optional>

#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"
#include "hadrel/external/xml/element_builder.hpp"
#include "hadrel/external/xml/python_stream.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

namespace {

namespace xml = hadrel::external::xml;

constexpr const char* kSectionTag = "SectionConcreteCheckResult";
const kit::InternedName kStreamFile("_file");
const kit::InternedName kStreamPosition("_pos");
const kit::InternedName kStreamReset("_reset_file");
const kit::InternedName kStreamClear("clear");
const kit::InternedName kStreamSectionResults("section_results");
const kit::InternedName kStreamSectionId("id_");

// One walk over the document: the reader, the tree being built and the
// section handed out last, which is cleared at the next step.
class SectionWalk {
 public:
  explicit SectionWalk(py::object parser) : parser_(std::move(parser)) {}

  // The next section, or a null object once the document has ended.
  py::object next() {
    if (ended_) return py::object();
    try {
      return step();
    } catch (...) {
      // A walk that failed is over, as a generator is after it raised.
      ended_ = true;
      throw;
    }
  }

 private:
  struct Reading {
    explicit Reading(py::handle stream) : chunks(stream), reader(chunks), builder(reader) {}
    xml::StreamChunks chunks;
    xml::XmlPullReader reader;
    xml::ElementBuilder builder;
  };

  py::object step() {
    if (!reading_) {
      py::object file = kStreamFile.of(parser_);
      file.attr("seek")(0);
      reading_.emplace(file);
    }
    xml::XmlPullReader& reader = reading_->reader;
    for (;;) {
      const auto event = xml::raising_parse_error([&] {
        auto read = reader.next();
        if (read == xml::XmlPullReader::Event::Start) reading_->builder.start();
        return read;
      });
      py::object ended;
      if (event == xml::XmlPullReader::Event::End) ended = reading_->builder.end();
      // Cleared only now, once the data after its end tag is read, so that
      // its tail goes too.
      if (handed_out_) std::exchange(handed_out_, py::object()).attr(kStreamClear.text())();
      if (event == xml::XmlPullReader::Event::Done) {
        ended_ = true;
        reading_.reset();
        kStreamReset.of(parser_)();
        return py::object();
      }
      if (ended && reader.ns().empty() && reader.local() == kSectionTag) {
        py::object id = section_id_of(ended);
        handed_out_ = ended;
        return name("RcsOutputFileParser").attr("SectionResult")(id, ended);
      }
    }
  }

  py::object parser_;
  std::optional<Reading> reading_;
  py::object handed_out_;
  bool ended_ = false;
};

}  // namespace

void define_streaming_parser(const kit::Module& module) {
  const kit::Module iterators = module;
  kit::ClassBuilder(module, "RcsOutputFileParser")
      .doc("Reads an IDEA RCS result document from a binary stream one section at a time, so that very "
           "large result files can be read: each section's subtree is released once the next section is "
           "asked for, so read a section's results inside the loop.\n\n"
           "Example::\n\n"
           "    parser = RcsOutputFileParser(analysis.get_output_file())\n"
           "    for section in parser.section_results():\n"
           "        print(section.id_, section.extremes())\n")
      .method("__init__", "(self, xml_file: BinaryIO)",
              [](const kit::Args& args) {
                auto [self, xml_file] = args.take<2>();
                py::object position = xml_file.attr("tell")();
                self.attr(py::handle(kStreamPosition.text())) = position;
                self.attr(py::handle(kStreamFile.text())) = xml_file;
                return py::object();
              })
      .method("_reset_file", "(self) -> None",
              [](const kit::Args& args) {
                kStreamFile.of(args[0]).attr("seek")(kStreamPosition.of(args[0]));
                return py::object();
              })
      .method(
          "section_result", "(self, id_: int) -> 'RcsOutputFileParser.SectionResult'",
          [](const kit::Args& args) -> py::object {
            auto [self, id] = args.take<2>();
            py::object sections = kit::steal(PyObject_GetIter(kStreamSectionResults.of(self)().ptr()));
            while (PyObject* item = PyIter_Next(sections.ptr())) {
              py::object section = kit::steal(item);
              int found = PyObject_RichCompareBool(kStreamSectionId.of(section).ptr(), id.ptr(), Py_EQ);
              if (found < 0) throw py::error_already_set();
              if (found) {
                kStreamReset.of(self)();
                return section;
              }
            }
            if (PyErr_Occurred()) throw py::error_already_set();
            kit::raise(name("ParsingError"),
                       "section with id '" + kit::format(id, "") + "' is not available in the result file.");
          },
          "The first section whose id is `id_`; its subtree is kept.\n\n"
          ":raises ParsingError: no section has that id")
      .method(
          "section_results", "(self) -> Iterator['RcsOutputFileParser.SectionResult']",
          [iterators](const kit::Args& args) {
            auto walk = std::make_shared<SectionWalk>(py::reinterpret_borrow<py::object>(args[0]));
            return kit::lazy_iterator(iterators, "RcsOutputFileParser.section_results.<locals>.__next__",
                                      [walk] { return walk->next(); });
          },
          "The sections in document order, read as they are asked for. A section holds its results only "
          "until the next one is asked for.")
      .attr("SectionResult", make_section_result(module))
      .build();
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
