// The web page of a view, shown from a URL: the app's own URL, or the
// temporary URL of the page it gives, uploaded at each serialization.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Holds what the web views share: a page kept on a Python object as `html` or `url`, and the code
// that fills the classes around it. The constructors only store what they are given. Reading
// `_sub_results` turns page text into a File and wraps it in a sub-result, and it is that
// sub-result's `_serialize` that settles on a URL. There `url` wins with a warning when both are
// set, a lone `html` is uploaded, and having neither raises ValueError.
py::object serialize_web(py::handle self) {
  py::object url = kUrl.of(self), html = kHtml.of(self);
  if (!is_none(url) && !is_none(html)) kit::warn("Both html and url are defined, url is used");
  if (is_none(url)) {
    if (is_none(html)) kit::raise(PyExc_ValueError, "Either provide html or url named argument");
    url = upload_temporary_file(html, "webview.html", "web");
  }
  return kit::dict_of({{&kUrl, url}});
}

// A page given as text or as a text stream becomes a File; a File stays.
py::object page_file(py::handle html) {
  // `getvalue()` returns the whole text wherever the stream stands, so a partly read StringIO
  // still gives its full page. None matches neither test and passes through, which a result with
  // only a `url` relies on.
  if (py::isinstance(html, kStringIO.get())) return name("File").attr("from_data")(html.attr("getvalue")());
  if (PyUnicode_Check(html.ptr())) return name("File").attr("from_data")(html);
  return py::reinterpret_borrow<py::object>(html);
}

// Passes both values on as they are, None included, so the choice between them stays in
// serialize_web.
py::object web_sub_result_of(py::handle self) {
  return name("_WebSubResult")(py::arg("html") = page_file(kHtml.of(self)), py::arg("url") = kUrl.of(self));
}

// Nothing is checked here: a result with neither value can be built and fails only when it is
// serialized.
void store_web(py::handle self, py::handle html, py::handle url) {
  self.attr("html") = html;
  self.attr("url") = url;
}

constexpr char kPageDoc[] =
    "html: the page as text, a StringIO or a File, uploaded when the result is serialized.\n"
    "url: a URL of the page, shown directly; it wins over `html`.";

}  // namespace

// `_serialize` writes its dict under kUrl and `_deserialize` reads the same key, so the two must
// change together. What comes back is a File, not a sub-result.
void web_sub_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, *, html: File = None, url: str = None)",
              [](const kit::Args& args) {
                auto [self, html, url] = args.take<3>();
                store_web(self, html, url);
                return py::object();
              })
      .method(
          "_serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_web(args[0]); },
          "The page's URL: `url` when given, else the temporary URL of the uploaded page.")
      .static_method(
          "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> File",
          [](const kit::Args& args) { return name("File").attr("from_url")(args[0][kUrl.text()]); },
          "A File of the stored URL.");
}

void web_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, *, html: Union[str, StringIO, File] = None, url: str = None)",
              [](const kit::Args& args) {
                // The values come in the order of the signature above, `self` first.
                auto [self, html, url] = args.take<3>();
                init_view_result("WebResult", self);
                store_web(self, html, url);
                return py::object();
              },
              kPageDoc)
      .class_method(
          "from_path", "(cls, file_path: Union[str, bytes, os.PathLike]) -> WebResult",
          [](const kit::Args& args) { return from_path(args[0], args[1], "html"); },
          "The page in the local HTML file at `file_path`.")
      .property(
          "_sub_results", [](const kit::Args& args) { return list_of({web_sub_result_of(args[0])}); }, nullptr,
          "The web sub-result.", "(self) -> List[_SubResult]");
}

void web_and_data_result(kit::ClassBuilder& builder) {
  // The joined doc text is a temporary string that lives until the end of this chained statement;
  // its pointer is not valid after that.
  builder
      .method("__init__",
              "(self, *, html: Union[str, StringIO, File] = None, url: str = None, data: DataGroup = None)",
              [](const kit::Args& args) {
                auto [self, html, url, data] = args.take<4>();
                init_view_result("WebAndDataResult", self);
                store_web(self, html, url);
                self.attr("data") = data;
                return py::object();
              },
              (std::string(kPageDoc) + "\ndata: the data items to show beside the page.").c_str())
      .property(
          "_sub_results",
          [](const kit::Args& args) {
            py::object data = kData.of(args[0]);
            // None and any other falsy group are replaced by a new empty one, so the list has two
            // entries in a fixed order.
            if (!kit::truthy(data)) data = name("DataGroup")();
            return list_of({web_sub_result_of(args[0]), data_sub_result_of(data)});
          },
          nullptr, "The web sub-result, then the data sub-result (of an empty group when there is no data).",
          "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
