// hadrel.external.program_job: loading binds the names taken from the platform
// client, the core and the error module, the logger and constants, then the
// classes and the result-file helpers. It reads no file and sends nothing.
#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {
namespace {

const kit::Module* loaded = nullptr;

void import_names(const kit::Module& module) {
  for (const char* standard : {"io", "json", "time"}) module.add(standard, py::module_::import(standard));
  module.import_from("hadrel.platform_api", {"API"});
  module.import_from("hadrel.core", {"_Context", "_SerializableObject", "File", "_MultipartEncoder",
                                     "_get_requests_authorization_header", "_get_requests_user_agent_header",
                                     "_get_api_endpoint", "_get_wait_times_for_stepwise_polling"});
  module.import_from("hadrel.errors", {"ExecutionError"});
}

}  // namespace

const kit::Module& this_module() { return *loaded; }

py::object name(const char* attribute) { return kit::module_attribute("hadrel.external.program_job", attribute); }

void log_result_content_not_present() { name("logger").attr("error")(name("RESULT_CONTENT_NOT_PRESENT")); }

}  // namespace hadrel::external::program_job

KIT_MODULE(program_job, m) {
  using namespace hadrel::external::program_job;
  // Bodies make functions when they run (the lazy iterators), so the module
  // outlives this block.
  loaded = new kit::Module(m);
  const kit::Module& module = *loaded;
  m.doc() = "The base of the analyses that run an outside program on a worker through a platform job.";
  import_names(module);
  module.add("logger", module.logger());
  define_constants(module);
  define_job_content(module);
  define_streamed_dict(module);
  define_external_program(module);
  define_result_files(module);
  define_oauth2_integration(module);
}
