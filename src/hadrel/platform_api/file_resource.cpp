// FileResource: the lazy handle on a file of the platform's file manager, and
// _FileResource, the file manager's record of it.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Defines two Python classes: a handle that holds just a client and two ids, and a plain record of
// four values. Whatever is read from the handle goes through client_of to get a client, then asks
// that client for the File or the record by workspace and source id. Nothing fetched is stored
// back on the handle, so each access makes its own lookup. The two open methods go through file_of
// and delegate to the File's method of the same name.
constexpr const char* kOpenExample =
    "\n\n    .. code-block:: python\n\n"
    "        with file_resource.open{0}() as f:\n"
    "            content = f.read()\n\n";

// The handle's client, or a new default one for this access alone.
py::object client_of(py::handle self) {
  // The fallback client is not written back to _api, so a handle built without one makes another
  // client at its next access.
  py::object api = self.attr("_api");
  return api.is_none() ? name("API")() : api;
}

py::object file_of(py::handle self) {
  return client_of(self).attr("_get_file_by_source_id")(py::arg("workspace_id") = self.attr("_workspace_id"),
                                                       py::arg("source_id") = self.attr("_source_id"));
}

std::string open_doc(const char* mode, const char* suffix, const char* params, const char* result) {
  std::string example = kOpenExample;
  // The 3 is the length of the "{0}" marker: an empty suffix gives file_resource.open(), "_binary"
  // gives file_resource.open_binary(). The marker must stay in the template, since replace throws
  // when find comes back with npos.
  example.replace(example.find("{0}"), 3, suffix);
  return std::string(" ::version(v14.27.0)\n\nOpen the file in ") + mode + " mode directly." + example + params +
         ":return: " + result + "\n";
}

}  // namespace

void define_file_resources(const kit::Module& module) {
  // Static storage keeps the c_str() pointers handed to the builder below valid after this
  // function returns.
  static const std::string open_text_doc =
      open_doc("text", "", ":param encoding: Text encoding (default: system encoding)\n", "Text file-like object");
  static const std::string open_binary_doc = open_doc("binary", "_binary", "", "Binary file-like object");

  kit::ClassBuilder(module, "FileResource")
      .doc(" File resource stored in the file manager.\n\n"
           ".. warning:: Do not instantiate this class directly, it is returned in the params when using a "
           "hadrel.parametrization.FileField or hadrel.parametrization.MultiFileField.\n")
      .method("__init__", "(self, workspace_id: int, source_id: int, api: '_API' = None)",
              [](const kit::Args& args) {
                // The ids are stored as given and nothing is looked up here, so a wrong id shows
                // only when the file or filename is first used.
                auto [self, workspace_id, source_id, api] = args.take<4>();
                self.attr("_api") = api;
                self.attr("_workspace_id") = workspace_id;
                self.attr("_source_id") = source_id;
                return py::object();
              })
      .property(
          "file", [](const kit::Args& args) { return file_of(args[0]); }, nullptr,
          "Returns the File object (URL-file) attached to the resource.", "(self) -> File")
      .property(
          "filename",
          [](const kit::Args& args) -> py::object {
            py::handle self = args[0];
            // The name comes from the file manager's record and not from the File, so this path
            // never calls file_of.
            py::object record = client_of(self).attr("_get_file_resource")(
                py::arg("workspace_id") = self.attr("_workspace_id"), py::arg("source_id") = self.attr("_source_id"));
            return record.attr("filename");
          },
          nullptr, "Returns the filename of the resource (API call required!).", "(self) -> str")
      .method(
          "open", "(self, encoding: str = None) -> TextIO",
          [](const kit::Args& args) { return file_of(args[0]).attr("open")(py::arg("encoding") = args[1]); },
          open_text_doc.c_str())
      .method(
          "open_binary", "(self) -> BinaryIO", [](const kit::Args& args) { return file_of(args[0]).attr("open_binary")(); },
          open_binary_doc.c_str())
      .build();

  kit::ClassBuilder(module, "_FileResource")
      .method("__init__", "(self, *, source_id: int, scope: str, entity_id: Optional[int], filename: str)",
              [](const kit::Args& args) {
                auto [self, source_id, scope, entity_id, filename] = args.take<5>();
                self.attr("source_id") = source_id;
                self.attr("scope") = scope;
                self.attr("entity_id") = entity_id;
                self.attr("filename") = filename;
                return py::object();
              })
      .class_method("_from_json", "(cls, source_id: int, response_json: dict) -> '_FileResource'",
                    [](const kit::Args& args) {
                      // The reply supplies scope, entity_id and filename, while source_id comes
                      // from the caller. Calling cls rather than a fixed class lets a subclass
                      // build its own instances, and keywords are needed because __init__ takes
                      // its values by keyword only.
                      auto [cls, source_id, reply] = args.take<3>();
                      return cls(py::arg("source_id") = source_id, py::arg("scope") = reply["scope"],
                                 py::arg("entity_id") = reply["entity_id"], py::arg("filename") = reply["filename"]);
                    })
      .build();
}

}  // namespace hadrel::platform_api
