// Where a spreadsheet job reads its workbook and writes its result: two
// temporary files of the platform's storage.
#include "hadrel/external/spreadsheet/spreadsheet.hpp"

namespace hadrel::external::spreadsheet {

py::object upload_whole(py::handle api, py::handle stream) {
  // The service needs the whole workbook: a stream that was read before, or
  // copied into a buffer that still stands at its end, is sent from its start.
  py::object url;
  kit::from_start(stream, [&] { url = api.attr("_upload_temporary_file")(stream); });
  return url;
}

py::dict workbook_locations(const std::function<py::object(py::handle api)>& upload) {
  py::object api = name("API")();
  py::object download_url = upload(api);
  py::tuple result = kit::unpack(api.attr("_generate_temporary_file_urls")(), 3);
  return kit::dict({{"download_url", download_url},
                    {"result_upload_url", result[0]},
                    {"result_upload_fields", result[1]},
                    {"result_download_url", result[2]}});
}

}  // namespace hadrel::external::spreadsheet
