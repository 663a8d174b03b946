// hadrel.platform_api: loading binds the imports, the logger and constants,
// the client's module-level functions, the resource classes and then the
// client's classes. It sends nothing and reads no file or setting.
#include "hadrel/platform_api/platform_api.hpp"

KIT_MODULE(platform_api, m) {
  using namespace hadrel::platform_api;
  kit::Module module(m);
  m.doc() = "The platform's resources and its REST client.";
  for (const char* standard : {"datetime", "functools", "hashlib", "json", "logging", "os", "time", "warnings"})
    module.add(standard, py::module_::import(standard));
  import_names(module);
  module.add("Munch", kit::import_quietly("munch").attr("Munch"));
  define_constants(module);
  define_memoize(module);
  define_pagination(module);
  define_file_resources(module);
  define_records(module);
  define_entity_type(module);
  define_resolved_entity(module);
  define_entity_revision(module);
  define_entity(module);
  define_workspace(module);
  define_entity_list(module);
  define_entity_revision_list(module);
  define_entity_type_list(module);
  define_workspace_list(module);
  define_job(module);
  define_chat(module);
  define_api(module);
}
