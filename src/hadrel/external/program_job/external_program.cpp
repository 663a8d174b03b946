// ExternalProgram: the base of the analyses that run an outside program on a
// worker through a platform job. Its members are added by group, in the order
// the class declares them.
#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {

void define_external_program(const kit::Module& module) {
  kit::ClassBuilder program(module, "ExternalProgram");
  program.abc()
      .doc("The base of the analyses that run an outside program on a worker through a platform job.\n\n"
           "A subclass names its worker queue and content version, supplies its job content through "
           "_generate_job_content (a mapping) or _write_job_content (streamed, with "
           "_multipart_job_content set), may translate worker failures in _handle_execution_error, "
           "and reads its results through _get_result.")
      .attr("_multipart_job_content", py::bool_(false))
      .method("__init__", "(self, queue_name: str, version: int)", [](const kit::Args& args) {
        auto [self, queue_name, version] = args.take<3>();
        self.attr("_queue_name") = queue_name;
        self.attr("_result_content") = py::none();
        self.attr("_version") = version;
        return py::object();
      });
  add_content_members(program);
  add_protocol_members(program);
  add_result_members(program);
  add_file_copy(program);
  program.build();
}

}  // namespace hadrel::external::program_job
