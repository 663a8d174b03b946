// hadrel.external.word: loading binds the names taken from the platform
// client, the core, the error module and the utilities, then the components
// and the template filling. It reads no file and sends nothing.
#include "hadrel/external/word/word.hpp"

namespace hadrel::external::word {

py::object name(const char* attribute) { return kit::module_attribute("hadrel.external.word", attribute); }

}  // namespace hadrel::external::word

PYBIND11_MODULE(word, m) {
  using namespace hadrel::external::word;
  kit::Module module(m);
  m.doc() = "Word templates filled by the platform with text tags and images.";
  module.add("API", py::module_::import("hadrel.platform_api").attr("API"));
  py::module_ core = py::module_::import("hadrel.core");
  for (const char* imported : {"File", "_post_on_addon_endpoint"}) module.add(imported, core.attr(imported));
  module.add("WordFileError", py::module_::import("hadrel.errors").attr("WordFileError"));
  module.add("_validate_jinja_identifier", py::module_::import("hadrel.utils").attr("_validate_jinja_identifier"));
  py::list exported;
  for (const char* exported_name : {"render_word_file", "WordFileComponent", "WordFileImage", "WordFileResult",
                                    "WordFileTag", "WordFileTemplate"})
    exported.append(exported_name);
  module.add("__all__", exported);
  define_components(module);
  define_template_filling(module);
}
