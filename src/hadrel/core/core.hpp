// The parts of hadrel.core, each defined into the module by its own file.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::core {

// The error of the HTTP client for a request that did not reach its server.
inline const kit::ModuleName kRequestException("requests", "RequestException");

void define_ordered_class(const kit::Module& module);
void define_deprecation(const kit::Module& module);
void define_color(const kit::Module& module);
void define_settings(const kit::Module& module);
void define_file(const kit::Module& module);
void define_serializable(const kit::Module& module);
void define_job_context(const kit::Module& module);
void define_requests_setup(const kit::Module& module);
void define_polling(const kit::Module& module);
void define_multipart(const kit::Module& module);
void define_result_base(const kit::Module& module);
void define_result_registries(const kit::Module& module);
void define_addon_jobs(const kit::Module& module);
void define_storage(const kit::Module& module);
void define_controller(const kit::Module& module);

}  // namespace hadrel::core
