// hadrel.external.dynamo: Dynamo graphs edited, run on workers and read back,
// and their geometry written as binary glTF.
//
// Each file defines one concept into the module; module.cpp calls them in the
// order of the module's __all__. Bodies look module names up when they run
// (`name(...)`), so that a test's patch wins.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::external::dynamo {

void define_glb_conversion(const kit::Module& module);  // convert_geometry_to_glb
void define_dynamo_analysis(const kit::Module& module);
void define_dynamo_file(const kit::Module& module);
void define_dynamo_result(const kit::Module& module);  // get_dynamo_result

// The module's attribute `attribute`, looked up now.
inline py::object name(const char* attribute) { return kit::module_attribute("hadrel.external.dynamo", attribute); }

// json.loads, which reads a graph and a run's geometry file.
inline const kit::ModuleName kJsonLoads("json", "loads");

}  // namespace hadrel::external::dynamo
