// The module's constants: the message of a missing result, the map of D-series
// worker messages and the length of base64 text that decodes to whole bytes.
#include "hadrel/external/program_job/base64_blocks.hpp"
#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {
namespace {

// Publishes a message, a map of worker failures and a base64 length as attributes of the Python
// module. The D-series failures are kept in a static table, which define_constants turns into
// Python objects when it is called with the module, pairing each shown text with the
// ExecutionError type.
constexpr const char* kCannotComplete =
    "Cannot complete D-series analysis, please check program on external calculation server";

// `worker_message` becomes the dictionary key, so a lookup succeeds only on exactly this spelling;
// `shown` becomes the first item of the value.
struct DSeriesMessage {
  const char* worker_message;
  const char* shown;
};

constexpr DSeriesMessage kDSeriesMessages[] = {
    {"Something went wrong in killing D-series after it got stuck", kCannotComplete},
    {"An error occured when running D-series", kCannotComplete},
    {"Dseries got stuck after access violation error", kCannotComplete},
    {"D-Series did not start properly. Check correctness of input file and installation",
     "Cannot start program, please check external calculation server and input file"},
    {"D-Series output file was removed unexpectedly",
     "Unable to read output file, please check external program and worker installation"},
    {"D-Series application is stuck", kCannotComplete},
};

}  // namespace

void define_constants(const kit::Module& module) {
  module.add("RESULT_CONTENT_NOT_PRESENT",
             py::str("result_content is None, first call .execute() before calling get_output()"));
  py::dict messages;
  py::object execution_error = name("ExecutionError");
  for (const DSeriesMessage& entry : kDSeriesMessages)
    messages[py::str(entry.worker_message)] = py::make_tuple(entry.shown, execution_error);
  // The proxy is a read-only view, so code that imports the map cannot add or replace entries.
  module.add("_dseries_exception_map", py::module_::import("types").attr("MappingProxyType")(messages));
  module.add("_BASE64_MIN_DECODE_CHUNK", py::int_(BlockedBase64Decoder::kMinBlock));
}

}  // namespace hadrel::external::program_job
