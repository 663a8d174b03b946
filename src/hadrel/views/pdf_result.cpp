// The PDF document of a view, shown from a URL: the app's own URL, or the
// temporary URL of the file it gives, uploaded at each serialization.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

const kit::InternedName kFile("file");

// Decides by truthiness, so an empty `url` counts as not given: url="" with a file uploads the
// file, and url="" without one raises. The arguments are judged here and not in the constructors,
// so a result with neither can be built and fails when it is serialized.
py::object serialize_pdf(py::handle self) {
  py::object url = kUrl.of(self), file = kFile.of(self);
  if (kit::truthy(url)) {
    // With both given, the file is left alone and no upload takes place.
    if (kit::truthy(file)) kit::warn("Both file and url are defined, url is used");
  } else if (kit::truthy(file)) {
    // The upload's result takes the place of the missing URL, so both cases end in the same
    // one-entry dict.
    url = upload_temporary_file(file, "pdfview.pdf", "pdf");
  } else {
    kit::raise(PyExc_ValueError, "Either provide file or url named argument");
  }
  return kit::dict_of({{&kUrl, url}});
}

// Both arguments are kept unchecked and unread; a file is not touched until serialize_pdf runs.
void store_pdf(py::handle self, py::handle file, py::handle url) {
  self.attr("file") = file;
  self.attr("url") = url;
}

}  // namespace

void pdf_sub_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, *, file: Union[File, FileResource] = None, url: str = None)",
              [](const kit::Args& args) {
                auto [self, file, url] = args.take<3>();
                self.attr("url") = url;
                self.attr("file") = file;
                return py::object();
              })
      .method(
          "_serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_pdf(args[0]); },
          "The document's URL: `url` when given, else the temporary URL of the uploaded file.")
      .static_method(
          "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> File",
          [](const kit::Args& args) { return name("File").attr("from_url")(args[0][kUrl.text()]); },
          "A File of the stored URL.");
}

void pdf_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, *, file: Union[File, FileResource] = None, url: str = None)",
              [](const kit::Args& args) {
                auto [self, file, url] = args.take<3>();
                // The common set-up of a view result runs first, then the document is stored on
                // the initialised result.
                init_view_result("PDFResult", self);
                store_pdf(self, file, url);
                return py::object();
              },
              "file: the document as a File or FileResource, uploaded when the result is serialized.\n"
              "url: a URL of the document, shown directly; its host must allow loading from another site. "
              "It wins over `file`.")
      .class_method(
          "from_path", "(cls, file_path: Union[str, bytes, os.PathLike]) -> PDFResult",
          [](const kit::Args& args) { return from_path(args[0], args[1], "file"); },
          "The document in the local file at `file_path`.")
      .property(
          "_sub_results",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // A new sub-result is made at each read from the present `file` and `url`, so
            // assigning either one after construction still takes effect. Both are handed on even
            // when both are set; the choice between them is left to serialize_pdf.
            return list_of({name("_PDFSubResult")(py::arg("file") = kFile.of(self), py::arg("url") = kUrl.of(self))});
          },
          nullptr, "The PDF sub-result.", "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
