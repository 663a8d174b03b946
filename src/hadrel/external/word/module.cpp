// hadrel.external.word: loading binds the names taken from the platform
// client, the core, the error module and the utilities, then the components
// and the template filling. It reads no file and sends nothing.
#include "hadrel/external/word/word.hpp"

namespace hadrel::external::word {

py::object name(const char* attribute) { return kit::module_attribute("hadrel.external.word", attribute); }

}  // namespace hadrel::external::word

KIT_MODULE(word, m) {
  using namespace hadrel::external::word;
  kit::Module module(m);
  m.doc() = "Word templates filled by the platform with text tags and images.";
  module.import_from("hadrel.platform_api", {"API"});
  module.import_from("hadrel.core", {"File", "_post_on_addon_endpoint"});
  module.import_from("hadrel.errors", {"WordFileError"});
  module.import_from("hadrel.utils", {"_validate_jinja_identifier"});
  module.export_all({"render_word_file", "WordFileComponent", "WordFileImage", "WordFileResult", "WordFileTag",
                     "WordFileTemplate"});
  define_components(module);
  define_template_filling(module);
}
