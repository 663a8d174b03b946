// What goes into a Word template: a value at a text tag, or an image.
#include "hadrel/external/word/word.hpp"

namespace hadrel::external::word {
namespace {

// Defines the Python classes for what a Word template can receive: an abstract base that holds the
// tag, a plain value and an image. The subclass constructors set the tag through the base, and
// serializing yields a mapping with that tag as its one key and the component's data below it. An
// image is read and encoded when it is constructed, so serializing it needs no stream.
const kit::ModuleName kOpenFile("builtins", "open");

// A mapping with the one member `identifier`: `entry`.
py::dict tag_entry(py::handle self, py::handle entry) {
  // The identifier is read at this moment, so a change made after construction is what gets
  // serialized.
  py::dict serialized;
  serialized[self.attr("identifier")] = entry;
  return serialized;
}

}  // namespace

// The base has to be built first, because both subclasses look it up by name while they are being
// built.
void define_components(const kit::Module& module) {
  // The constructor is declared abstract but has a working body, which the subclasses run through
  // super to store the identifier.
  kit::ClassBuilder(module, "WordFileComponent")
      .abc()
      .doc("The base of what goes into a Word template at the tag `identifier`.")
      .abstract_method("__init__", "(self, identifier: str)",
                       [](const kit::Args& args) {
                         auto [self, identifier] = args.take<2>();
                         self.attr("identifier") = identifier;
                         return py::object();
                       })
      .abstract_method(
          "_serialize", "(self) -> dict", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); })
      .build();

  kit::ClassBuilder(module, "WordFileTag")
      .base(name("WordFileComponent"))
      .doc("A value placed at the tag `identifier` of a Word template. The value travels as JSON: a text, a "
           "number, a boolean, None, or a list or mapping of these.")
      .method("__init__", "(self, identifier: str, value: object)",
              [](const kit::Args& args) {
                auto [self, identifier, value] = args.take<3>();
                kit::super(name("WordFileTag"), self).attr("__init__")(identifier);
                // The value is stored without any check of whether it can be written as JSON.
                self.attr("value") = value;
                return py::object();
              })
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // A tag 'rate' with the value 2.5 gives {'rate': {'value': 2.5}}.
                return tag_entry(self, kit::dict({{"value", self.attr("value")}}));
              })
      .build();

  kit::ClassBuilder(module, "WordFileImage")
      .base(name("WordFileComponent"))
      .doc("An image placed at the tag `identifier` of a Word template, `width` and `height` in points. With "
           "neither size the image keeps the size of its file; with one, the other follows the aspect ratio; "
           "with both, both are used.")
      .method("__init__", "(self, file: BinaryIO, identifier: str, width: int = None, height: int = None)",
              [](const kit::Args& args) {
                auto [self, file, identifier, width, height] = args.take<5>();
                kit::super(name("WordFileImage"), self).attr("__init__")(identifier);
                // The stream is read here and not kept, so the caller may close it once the
                // constructor returns.
                self.attr("file_content") = self.attr("_get_file_content")(file);
                self.attr("width") = width;
                self.attr("height") = height;
                return py::object();
              })
      .static_method(
          "_get_file_content", "(file: BinaryIO) -> str",
          [](const kit::Args& args) {
            // The content becomes base64 text because JSON cannot carry raw bytes.
            return py::str(kit::b64encode(kit::bytes_view(kit::whole_content(args[0]))));
          },
          "The base64 text of the whole stream, whatever its position; the stream is left where it was.")
      .class_method(
          "from_path",
          "(cls, file_path: Union[str, bytes, os.PathLike], identifier: str, width: int = None, height: int = None) "
          "-> WordFileImage",
          [](const kit::Args& args) {
            auto [cls, file_path, identifier, width, height] = args.take<5>();
            py::object image;
            // The bindings are captured with initializers because C++17 does not let a lambda
            // capture structured bindings by name. The image is captured by reference, so it
            // outlives the block that closes the file.
            kit::with(kOpenFile.get()(file_path, "rb"),
                      [&, cls = cls, identifier = identifier, width = width, height = height](py::handle file) {
                        // The arguments go by position, so a subclass constructor must keep this
                        // order.
                        image = cls(file, identifier, width, height);
                      });
            return image;
          },
          "An image of the file at `file_path`.")
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // Both sizes are present even when not given: width 300 alone is sent as width 300
                // and height None. Unlike a plain value, the entry carries a type.
                return tag_entry(self, kit::dict({{"value", self.attr("file_content")},
                                                  {"type", py::str("image")},
                                                  {"width", self.attr("width")},
                                                  {"height", self.attr("height")}}));
              })
      .build();
}

}  // namespace hadrel::external::word
