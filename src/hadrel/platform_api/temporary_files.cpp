// Temporary file storage: files that an app hands to the platform travel by
// a temporary download URL.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// POSTs the upload; a transport failure names the storage host only: the
// presigned link carries credentials (signature, policy).
py::object post_upload(py::handle url, py::object encoder, py::dict headers) {
  // The call is passed as a lambda so that the request runs inside the wrapper, where its failure
  // can be reworded.
  return kit::request_naming_host(url, "Could not upload the file to", [&] {
    return name("_Context").attr("session_with_retries").attr("post")(
        url, py::arg("data") = encoder, py::arg("headers") = headers, py::arg("timeout") = name("_REQUEST_TIMEOUT"));
  });
}

}  // namespace

// Uploading takes two requests: `_generate_temporary_file_urls` has the platform issue an upload
// link, its form fields and a download link, and `_upload_temporary_file` posts the file to the
// first and returns the last.
void add_temporary_files(kit::ClassBuilder& api) {
  api.method("_generate_temporary_file_urls", "(self, file_name: str = '', view_type: str = None) -> tuple",
             [](const kit::Args& args) {
               auto [self, file_name, view_type] = args.take<3>();
               std::string path = "storage/temporary_file/";
               if (!view_type.is_none()) path += "?view_type=" + kit::encoded(view_type);
               py::object response =
                   send(self, Session::WithRetries, "post", path, py::object(), kit::dict({{"file_name", py::reinterpret_borrow<py::object>(file_name)}}));
               raise_for_status(response);
               py::dict reply = response.attr("json")();
               // Stays an empty dict when the reply has no upload arguments or these have no
               // "data", so the encoder gets a mapping either way.
               py::object fields = py::dict();
               if (reply.contains("temporary_upload_kwargs")) {
                 py::object upload_kwargs = reply["temporary_upload_kwargs"];
                 if (upload_kwargs.contains("data")) fields = upload_kwargs["data"];
               }
               // The order matters: the upload below reads these by index, 0 to 2.
               return py::make_tuple(reply["temporary_upload_url"], fields, reply["temporary_download_url"]);
             })
      .method("_upload_temporary_file", "(self, file: BinaryIO, file_name: str = '', view_type: str = None) -> str",
              [](const kit::Args& args) -> py::object {
                auto [self, file, file_name, view_type] = args.take<4>();
                // Checked before the links are requested, so that an unsuitable stream does not
                // use one up.
                kit::require_binary_stream(file);
                py::tuple urls = self.attr("_generate_temporary_file_urls")(py::arg("file_name") = file_name,
                                                                            py::arg("view_type") = view_type);
                py::object encoder = name("_MultipartEncoder")(urls[1], file);
                // A multipart content type names the boundary that separates the parts, so it must
                // come from the encoder that writes this body.
                py::dict headers = kit::dict({{"Content-Type", encoder.attr("content_type")}});
                headers.attr("update")(name("_get_requests_user_agent_header")());
                // The storage gets its own headers: the platform token stays with the platform.
                py::object response = post_upload(urls[0], encoder, headers);
                raise_for_status(response);
                // The link was issued before the upload, but it is returned only after the
                // storage's status has passed the check; a failed upload raises instead.
                return urls[2];
              });
}

}  // namespace hadrel::platform_api
