// hadrel.external.dynamo: loading binds the names taken from the core module
// and the generic analysis, the trimesh library's logger and the module's own
// functions and classes. It reads no file, imports no trimesh and sends nothing.
#include "hadrel/external/dynamo/dynamo.hpp"

PYBIND11_MODULE(dynamo, m) {
  using namespace hadrel::external::dynamo;
  kit::Module module(m);
  m.doc() = "Dynamo graphs edited, run on workers and read back, and their geometry as binary glTF.";
  py::list all;
  for (const char* exported : {"convert_geometry_to_glb", "DynamoAnalysis", "DynamoFile", "get_dynamo_result"})
    all.append(exported);
  module.add("__all__", all);
  module.add("File", py::module_::import("hadrel.core").attr("File"));
  module.add("GenericAnalysis", py::module_::import("hadrel.external").attr("GenericAnalysis"));
  module.add("trimesh_logger", py::module_::import("logging").attr("getLogger")("trimesh"));
  define_glb_conversion(module);
  define_dynamo_analysis(module);
  define_dynamo_file(module);
  define_dynamo_result(module);
}
