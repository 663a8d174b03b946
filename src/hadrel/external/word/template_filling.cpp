// Filling a Word template: the template and the tag table travel as one JSON
// payload file in the platform's temporary storage; the add-on service fills
// the template and stores the document at a second temporary place.
#include "hadrel/external/template_input.hpp"
#include "hadrel/external/word/word.hpp"

namespace hadrel::external::word {
namespace {

// Shown when `_validate_jinja_identifier` turns an identifier down. By the rule in this text
// "project" and "plan.north_1" are identifiers, while "1st" and "plan..north" are not. The text
// only describes the check, so a change to one needs a change to the other.
constexpr const char* kInvalidIdentifier =
    "The identifier is invalid. The identifier should be a string that starts with a letter or underscore, "
    "followed by zero or more letters, digits, or underscores. This initial string can then be followed by zero "
    "or more occurrences of a dot (.) followed by another string with the same composition.";

// Every component is checked and serialized before the template is read or
// anything is sent.
py::dict tag_table(py::handle components) {
  py::dict tags;
  for (py::handle component : components) {
    py::object identifier = component.attr("identifier");
    // name() looks the validator up at the moment of the call, so a function put in its place in
    // the Python module takes effect here.
    if (!kit::truthy(name("_validate_jinja_identifier")(identifier))) kit::raise(PyExc_ValueError, kInvalidIdentifier);
    // This test has to come before update(), which would silently overwrite the earlier entry. It
    // finds an earlier component only through the key that its `_serialize()` put into the table,
    // so that key must be the identifier itself.
    if (tags.contains(identifier)) kit::raise(name("WordFileError"), "There are two equal tags: " + kit::str(identifier));
    tags.attr("update")(component.attr("_serialize")());
  }
  return tags;
}

// The module and path of the fill service, shared by the request that fill_request_body prepares
// and the call that posts it.
const template_input::TemplateJob kFillWordFile{"hadrel.external.word", "fillwordfile/v3/jobs/"};

py::dict fill_request_body(py::handle template_stream, py::handle components) {
  // The names under which the links stand in the request body. fill() reads "result_download_url"
  // back from that body, so the two spellings must stay the same.
  static const template_input::LinkKeys keys{"download_url", "result_upload_url", "result_upload_kwargs",
                                             "result_download_url"};
  // The tags come first, so a bad or repeated identifier raises while the stream has not been
  // touched.
  py::dict tags = tag_table(components);
  kit::require_binary_stream(template_stream);
  py::object document = kit::whole_content(template_stream);
  // Captures `document` and `tags` by reference, so it must not be called once fill_request_body
  // has returned.
  auto upload_payload = [&](py::handle api) {
    // JSON holds text but no raw bytes, hence the base64 form, which makes four characters of each
    // three bytes: a template of 3 MB travels as about 4 MB of text.
    py::dict payload =
        kit::dict({{"file_content", py::str(kit::b64encode(kit::bytes_view(document)))}, {"tags", tags}});
    py::object payload_file = name("File").attr("from_data")(py::str(kit::json_dumps(payload)));
    py::object download_url;
    // The upload has to happen inside the callback, where the stream is open; the link gets out
    // through the captured `download_url`.
    kit::with(payload_file.attr("open_binary")(),
              [&](py::handle stream) { download_url = api.attr("_upload_temporary_file")(stream); });
    return download_url;
  };
  return template_input::temporary_file_links(kFillWordFile.module, keys, upload_payload).body;
}

// Fills the template and returns the File of the filled document's link.
py::object fill(py::handle template_stream, py::handle components) {
  // Both steps go through the module's Python attributes and not straight to fill_request_body and
  // template_input::post, so replacing either attribute changes what a rendering does. The same
  // body object serves the request and the lookup of the link afterwards.
  py::object body = name("_create_fill_word_file_request_body")(template_stream, components);
  name("_call_fill_word_file_addon")(body);
  // The link was already in the body before the service ran, so it is worth handing out only after
  // the call above has returned without an exception.
  return name("File").attr("from_url")(body[py::str("result_download_url")]);
}

}  // namespace

// Registers the Python side of the module. The two underscore functions at the end are more than
// helpers for callers: fill() finds them by exactly these names, so renaming one here breaks both
// `render_word_file` and `WordFileTemplate.render`.
void define_template_filling(const kit::Module& module) {
  module.def(
      "render_word_file", "(template: BinaryIO, components: List[WordFileComponent]) -> File",
      [](const kit::Args& args) { return fill(args[0], args[1]); },
      "Has the platform fill the Word document `template` (a .docx stream, sent whole) with the tags and "
      "images of `components` and returns the filled document as a File, downloaded when it is read.\n\n"
      "Example::\n\n"
      "    with open('template.docx', 'rb') as template:\n"
      "        report = render_word_file(template, [WordFileTag('project', 'Bridge'),\n"
      "                                             WordFileImage.from_path('plot.png', 'figure', width=300)])\n\n"
      ":raises ValueError: an identifier cannot be a tag name\n"
      ":raises WordFileError: two components share an identifier, or the template is faulty\n");

  kit::ClassBuilder(module, "WordFileTemplate")
      .doc("A Word template with its components; `render` has the platform fill it and keeps the filled "
           "document as `result`.\n\n"
           "Using `render_word_file` is advised: it downloads the document only when it is read.")
      .method("__init__", "(self, file: BytesIO, components: List[WordFileComponent])",
              [](const kit::Args& args) {
                auto [self, file, components] = args.take<3>();
                // Nothing is checked here: a wrong stream or identifier shows up first in
                // `render`.
                self.attr("_file") = file;
                self.attr("_components") = components;
                // None marks a template that has not been rendered; the `result` property relies
                // on it.
                self.attr("_result") = py::none();
                return py::object();
              })
      .class_method(
          "from_path",
          "(cls, file_path: Union[str, bytes, os.PathLike], components: List[WordFileComponent]) -> WordFileTemplate",
          [](const kit::Args& args) {
            auto [cls, file_path, components] = args.take<3>();
            // Calls the class it was invoked on, so a subclass gets an instance of its own kind.
            return cls(kit::buffer_of_file(file_path), components);
          },
          "A template of the document at `file_path` (complete path including extension), read into memory.")
      .method(
          "render", "(self) -> WordFileResult",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // Unlike `render_word_file`, this asks for the content at once, so a failing download
            // raises here and not at a later read.
            py::object content = fill(self.attr("_file"), self.attr("_components")).attr("getvalue_binary")();
            py::object result = name("WordFileResult")(py::arg("file_content") = content);
            // Stored last: when filling or downloading raises, `result` still gives the outcome of
            // the previous successful rendering, if there was one.
            self.attr("_result") = result;
            return result;
          },
          "Has the platform fill the template, downloads the filled document and returns (and keeps) it.\n\n"
          ":raises ValueError: an identifier cannot be a tag name\n"
          ":raises WordFileError: two components share an identifier, or the template is faulty\n")
      .property(
          "result",
          [](const kit::Args& args) -> py::object {
            py::object result = args[0].attr("_result");
            if (result.is_none()) kit::raise(name("WordFileError"), "Render template first before trying to get results");
            return result;
          },
          nullptr, "The result of the last rendering.", "(self) -> WordFileResult")
      .build();

  kit::ClassBuilder(module, "WordFileResult")
      .doc("A filled Word document, held in memory.")
      .method("__init__", "(self, *, file_content: bytes = None)",
              [](const kit::Args& args) {
                auto [self, file_content] = args.take<2>();
                self.attr("_file_content") = file_content;
                return py::object();
              })
      .property(
          "file_content",
          [](const kit::Args& args) -> py::object {
            py::object content = args[0].attr("_file_content");
            // The test is for None, so an empty bytes object counts as content and is returned.
            if (content.is_none()) kit::raise(PyExc_ValueError, "This result does not have file_content");
            return content;
          },
          nullptr, "The bytes of the filled document.", "(self) -> bytes")
      .build();

  module.def(
      "_create_fill_word_file_request_body", "(template: BinaryIO, components: List[WordFileComponent]) -> dict",
      [](const kit::Args& args) { return fill_request_body(args[0], args[1]); },
      "The request of the fill service: the stored payload of template and tags, and the place of the result.");
  module.def(
      "_call_fill_word_file_addon", "(body: dict) -> None",
      [](const kit::Args& args) {
        // Maps the service's error name to the Python exception that callers are promised; the
        // class is looked up on each call, as in tag_table.
        py::dict error_mapping = kit::dict({{"TemplateSyntaxError", name("WordFileError")}});
        template_input::post(kFillWordFile, args[0], error_mapping);
        return py::object();
      },
      "Runs the fill service with the request `body`.");
}

}  // namespace hadrel::external::word
