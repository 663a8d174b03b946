// hadrel.result: what the methods behind an app's buttons return.
//
// Each define_* function declares one run of the module's names; module.cpp
// calls them in the module's declaration order. Bodies read module names at
// call time, so that an app's subclass or a test's patch wins.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::result {

void define_button_result(const kit::Module& module);        // _ButtonResult
void define_set_params_result(const kit::Module& module);    // SetParamsResult, SetParametersResult
void define_download_result(const kit::Module& module);      // DownloadResult
void define_optimization_result(const kit::Module& module);  // OptimizationResultElement, OptimizationResult, aliases
void define_legacy_result(const kit::Module& module);        // HadrelResult
void define_safe_file_name(const kit::Module& module);       // _create_safe_file_name
void define_chat_result(const kit::Module& module);          // ChatResult

inline constexpr char kModuleName[] = "hadrel.result";

// The class attribute that names a result's type.
inline const kit::InternedName kType("_type");

// The module's attribute `attribute`, looked up now.
py::object name(const char* attribute);

// The params in their stored JSON form, converted by the form module at call time.
py::object serialize_params(py::handle params);

// A button result class under way: based on _ButtonResult, named by `type`.
kit::ClassBuilder button_result_class(const kit::Module& module, const char* class_name, const char* type,
                                      const char* doc);

// Registers a button result class under its `_type` for reading results back; returns it.
py::object register_button_result(py::object cls);

}  // namespace hadrel::result
