// The pieces that the program integrations share, reached from the tests as a
// module of those integrations reaches them: the base64 member writer of
// streamed job content. Names that the pieces read from their module (File)
// are read from this one, so that a test can replace them here.
#include "probe.hpp"

#include <string>

#include "hadrel/external/file_analysis.hpp"

namespace probe {
namespace {

constexpr const char* kJobPartsModule = "hadrel._kit";

}  // namespace

void define_job_parts(const kit::Module& module) {
  module.import_from("hadrel.core", {"File"});

  module.def(
      "write_base64_member", "(analysis, w, key, input_file)",
      [](const kit::Args& args) {
        auto [analysis, w, key, input_file] = args.take<4>();
        std::string member = py::str(key);
        hadrel::external::file_analysis::write_base64_member(
            hadrel::external::file_analysis::ModuleNames(kJobPartsModule), analysis, w, member.c_str(), input_file);
        return py::object();
      },
      "Writes `input_file` into the job text `w` as the member `key` of base64 text.");
}

}  // namespace probe
