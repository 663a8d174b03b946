// Where a spreadsheet job reads its workbook and writes its result: two
// temporary files of the platform's storage.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"
#include "hadrel/external/template_input.hpp"

namespace hadrel::external::spreadsheet {

py::object upload_whole(py::handle api, py::handle stream) {
  // The service needs the whole workbook: a stream that was read before, or
  // copied into a buffer that still stands at its end, is sent from its start.
  py::object url;
  kit::from_start(stream, [&] { url = api.attr("_upload_temporary_file")(stream); });
  return url;
}

py::dict workbook_locations(const std::function<py::object(py::handle api)>& upload) {
  static const template_input::LinkKeys keys{"download_url", "result_upload_url", "result_upload_fields",
                                             "result_download_url"};
  return template_input::temporary_file_links("hadrel.external.spreadsheet", keys, upload).body;
}

}  // namespace hadrel::external::spreadsheet
