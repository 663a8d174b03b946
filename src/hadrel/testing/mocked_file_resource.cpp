// MockedFileResource: the platform's FileResource for tests, holding its file
// and file name instead of asking the platform for them.
#include "hadrel/testing/testing.hpp"

namespace hadrel::testing {

// Builds a class that keeps a file and its name as plain attributes and passes both ways of
// opening to that file. The file is looked up on each call, so assigning another one to `file`
// changes what the next open gives. An encoding of None is passed on as it is, leaving the choice
// to the file's own open.
void define_mocked_file_resource(const kit::Module& module) {
  kit::ClassBuilder(module, "MockedFileResource")
      .doc("A FileResource for tests: `file` is what the real resource's file would be (by default a file holding "
           "\"mocked content\") and `filename` its name.")
      .property("__class__", reported_class("FileResource"), nullptr, kReportedClassDoc, "(self) -> Type")
      .method("__init__", "(self, file: File = None, filename: str = 'mocked_file.txt')",
              [](const kit::Args& args) {
                auto [self, file, filename] = args.take<3>();
                // Every resource made without a file holds the same `_DEFAULT_FILE` object, which
                // the module's loading has to add before the first one is made.
                self.attr("file") = kit::truthy(file) ? py::reinterpret_borrow<py::object>(file) : name("_DEFAULT_FILE");
                self.attr("filename") = filename;
                return py::object();
              })
      .method(
          "open", "(self, encoding: str = None) -> TextIO",
          [](const kit::Args& args) {
            auto [self, encoding] = args.take<2>();
            return py::object(self.attr("file").attr("open")(py::arg("encoding") = encoding));
          },
          "A text stream of the file, as File.open gives it.")
      .method(
          "open_binary", "(self) -> BinaryIO",
          [](const kit::Args& args) { return py::object(args[0].attr("file").attr("open_binary")()); },
          "A binary stream of the file, as File.open_binary gives it.")
      .build();
}

}  // namespace hadrel::testing
