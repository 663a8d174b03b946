// hadrel.core: the SDK's core services.
#include "hadrel/core/core.hpp"

// Fills the Python module by wrapping it once and handing that wrapper to the define functions in
// turn, so that they all register into the same module. They run in the order written, and an
// exception from one keeps the later ones from running.
KIT_MODULE(core, m) {
  kit::Module module(m);
  m.doc() = "The SDK's core services: job context, files, colours and shared helpers.";
  hadrel::core::define_ordered_class(module);
  hadrel::core::define_deprecation(module);
  hadrel::core::define_color(module);
  hadrel::core::define_settings(module);
  hadrel::core::define_file(module);
  hadrel::core::define_serializable(module);
  hadrel::core::define_job_context(module);
  hadrel::core::define_requests_setup(module);
  hadrel::core::define_polling(module);
  hadrel::core::define_multipart(module);
  hadrel::core::define_result_base(module);
  hadrel::core::define_result_registries(module);
  hadrel::core::define_addon_jobs(module);
  hadrel::core::define_storage(module);
  hadrel::core::define_controller(module);
}
