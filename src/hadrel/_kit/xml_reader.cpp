// The shared XML reader, reached by the tests and benchmarks through the probe.
#include <string>

#include "hadrel/external/xml/element_builder.hpp"
#include "hadrel/external/xml/python_stream.hpp"
#include "probe.hpp"

namespace hadrel::_kit {
namespace xml = hadrel::external::xml;

namespace {

// Writes a name in the notation of ElementTree: namespace "urn:a" and local name "b" give
// "{urn:a}b", and without a namespace it is just "b".
std::string xml_probe_tag(const std::string& ns, const std::string& local) {
  return ns.empty() ? local : "{" + ns + "}" + local;
}

}  // namespace

void define_xml_reader(const kit::Module& module) {
  module.def(
      "xml_events", "(stream)",
      [](const kit::Args& args) {
        // The reader takes its input from `chunks`, so `chunks` is declared first and destroyed
        // last.
        xml::StreamChunks chunks(args[0]);
        xml::XmlPullReader reader(chunks);
        py::list events;
        xml::raising_parse_error([&] {
          // For <a>x<b/>y</a> the list holds ("start", "a", [], ""), ("start", "b", [], "x"),
          // ("end", "b", "") and ("end", "a", "y").
          for (auto event = reader.next(); event != xml::XmlPullReader::Event::Done; event = reader.next()) {
            const std::string tag = xml_probe_tag(reader.ns(), reader.local());
            if (event == xml::XmlPullReader::Event::End) {
              events.append(py::make_tuple("end", tag, py::str(reader.text())));
              continue;
            }
            py::list attributes;
            for (const xml::Attribute& attribute : reader.attributes())
              attributes.append(py::make_tuple(xml_probe_tag(attribute.ns, attribute.local), attribute.value));
            events.append(py::make_tuple("start", tag, attributes, py::str(reader.text())));
          }
        });
        return py::object(std::move(events));
      },
      "Every event of the document in the binary stream: (\"start\", tag, [(name, value), ...], "
      "text before it) or (\"end\", tag, text before it).");

  module.def(
      "xml_document", "(source)",
      [](const kit::Args& args) {
        // An object with a `read` attribute is treated as a stream, anything else as a complete
        // value. The two sources have different types, so each branch parses and returns while its
        // own `chunks` is alive.
        if (py::hasattr(args[0], "read")) {
          xml::StreamChunks chunks(args[0]);
          return xml::raising_parse_error([&] { return xml::read_document(chunks); });
        }
        xml::ValueChunks chunks(args[0]);
        return xml::raising_parse_error([&] { return xml::read_document(chunks); });
      },
      "The document element of a binary stream, a str or bytes, with its whole tree.");

  module.def(
      "xml_subtrees", "(stream, local, handle)",
      [](const kit::Args& args) {
        // The builder works on the reader's current event, so its calls must come between one
        // next() and the following one.
        auto [stream, local, handle] = args.take<3>();
        const std::string wanted = py::str(local);
        xml::StreamChunks chunks(stream);
        xml::XmlPullReader reader(chunks);
        xml::ElementBuilder builder(reader);
        long handed_out = 0;
        xml::raising_parse_error([&, handle = handle] {
          for (auto event = reader.next(); event != xml::XmlPullReader::Event::Done; event = reader.next()) {
            if (event == xml::XmlPullReader::Event::Start) {
              // Inside a wanted element every start goes to the builder, whatever its name, so
              // that the subtree is complete. Outside one, other elements are passed over and
              // nothing is built for them.
              if (builder.building() || reader.local() == wanted) builder.start();
            } else if (builder.building()) {
              // Each end inside a subtree must be matched with end(), even when the element is not
              // handed out, or the builder would lose track of its depth.
              py::object element = builder.end();
              // At an end event local() is the name of the closing element. With "b" wanted,
              // <a><b><b/></b><b/></a> calls `handle` three times: for the inner b, for the one
              // around it, then for the last; a is never built.
              if (reader.local() == wanted) {
                handle(element);
                ++handed_out;
              }
            }
          }
        });
        return py::object(py::int_(handed_out));
      },
      "Builds every element whose local name is `local`, one subtree at a time, and calls "
      "handle(element) at its end (an inner one while the outer one is still being built); "
      "returns how many were handed out.");

  module.def(
      "xml_count", "(stream)",
      [](const kit::Args& args) {
        xml::StreamChunks chunks(args[0]);
        xml::XmlPullReader reader(chunks);
        long elements = 0;
        xml::raising_parse_error([&] {
          // The comparison adds 1 for a start event and 0 for an end, so <a><b/><b/></a> counts 3.
          for (auto event = reader.next(); event != xml::XmlPullReader::Event::Done; event = reader.next())
            elements += event == xml::XmlPullReader::Event::Start;
        });
        return py::object(py::int_(elements));
      },
      "The number of elements of the document in the binary stream, read with nothing built.");
}

}  // namespace hadrel::_kit
