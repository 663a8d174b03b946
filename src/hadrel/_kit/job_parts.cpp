// The pieces that the program integrations share, reached from the tests as a
// module of those integrations reaches them: the base64 member writer of
// streamed job content and the template-input helper. Names that the pieces
// read from their module (File, API, _post_on_addon_endpoint) are read from
// this one, so that a test can replace them here.
#include "probe.hpp"

#include <string>

#include "hadrel/external/file_analysis.hpp"
#include "hadrel/external/template_input.hpp"

namespace hadrel::_kit {
namespace {

constexpr const char* kJobPartsModule = "hadrel._kit";

namespace template_input = hadrel::external::template_input;

// The template job at `path`; the text lives as long as the argument does.
template_input::TemplateJob template_job(py::handle path) {
  const char* text = PyUnicode_AsUTF8(path.ptr());
  if (text == nullptr) throw py::error_already_set();
  return {kJobPartsModule, text};
}

using InputFileRoad = py::object (*)(const template_input::TemplateJob&, py::handle, bool);

void define_input_file_road(const kit::Module& module, const char* name, InputFileRoad road, const char* doc) {
  module.def(
      name, "(path, document, as_file)",
      [road](const kit::Args& args) {
        auto [path, document, as_file] = args.take<3>();
        return road(template_job(path), document, kit::truthy(as_file));
      },
      doc);
}

}  // namespace

void define_job_parts(const kit::Module& module) {
  module.import_from("hadrel.core", {"File", "_post_on_addon_endpoint"});
  module.import_from("hadrel.platform_api", {"API"});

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

  define_input_file_road(module, "input_file_by_links", template_input::input_file_by_links,
                         "The input file that the template job at `path` makes of `document`, sent as a "
                         "temporary file.");
  define_input_file_road(module, "input_file_by_json", template_input::input_file_by_json,
                         "The input file that the template job at `path` makes of `document`, sent as JSON.");
  define_input_file_road(module, "input_file_compressed", template_input::input_file_compressed,
                         "The input file that the template job at `path` makes of `document`, sent as "
                         "gzip+base64 JSON.");
}

}  // namespace hadrel::_kit
