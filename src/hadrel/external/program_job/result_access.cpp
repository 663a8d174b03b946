// The result of the last successful job, and single files read from it.
#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {

// Adds two getters that form a chain: `_get_result` obtains the content through
// `_get_result_content`, so a result that is not there ends in the same ValueError for both, and
// then decodes the one entry asked for.
void add_result_members(kit::ClassBuilder& program) {
  program
      .method(
          "_get_result_content", "(self) -> Union[dict, _StreamedDict]",
          [](const kit::Args& args) -> py::object {
            py::object content = args[0].attr("_result_content");
            if (content.is_none()) {
              log_result_content_not_present();
              kit::raise(PyExc_ValueError, kit::str(name("RESULT_CONTENT_NOT_PRESENT")));
            }
            return content;
          },
          "The result of the last successful execute; ValueError before there is one.")
      .method(
          "_get_result", "(self, key: str, *, as_file: bool, base64_decode: bool = True) -> Union[BytesIO, File, None]",
          [](const kit::Args& args) -> py::object {
            auto [self, key, as_file, base64_decode] = args.take<4>();
            py::object content = self.attr("_get_result_content")();
            // Both conditions matter: a plain dict has no get_value_as_file, and a streamed result
            // without `as_file` takes the ordinary lookup below, which parses the whole document.
            if (kit::truthy(as_file) && py::isinstance(content, name("_StreamedDict")))
              return content.attr("get_value_as_file")(key, py::arg("base64_decode") = base64_decode);
            // An absent key raises KeyError here, while the streamed branch logs and returns None.
            return name("_get_file_body")(content[key]);
          },
          "The file stored under `key` in the result: from a streamed result with `as_file` a new File "
          "decoded piece by piece, otherwise an in-memory stream of the decoded value; None when the "
          "value is empty.");
}

}  // namespace hadrel::external::program_job
