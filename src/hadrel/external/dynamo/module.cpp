// hadrel.external.dynamo: loading binds the names taken from the core module
// and the generic analysis, the trimesh library's logger and the module's own
// functions and classes. It reads no file, imports no trimesh and sends nothing.
#include "hadrel/external/dynamo/dynamo.hpp"

KIT_MODULE(dynamo, m) {
  using namespace hadrel::external::dynamo;
  kit::Module module(m);
  m.doc() = "Dynamo graphs edited, run on workers and read back, and their geometry as binary glTF.";
  module.export_all({"convert_geometry_to_glb", "DynamoAnalysis", "DynamoFile", "get_dynamo_result"});
  module.import_from("hadrel.core", {"File"});
  module.import_from("hadrel.external", {"GenericAnalysis"});
  module.add("trimesh_logger", py::module_::import("logging").attr("getLogger")("trimesh"));
  define_glb_conversion(module);
  define_dynamo_analysis(module);
  define_dynamo_file(module);
  define_dynamo_result(module);
}
