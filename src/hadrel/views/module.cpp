// hadrel.views: loading binds the names it takes from other modules, then
// makes the module's declarations in order. It does no input or output.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Binds in this module the outside names that the declarations use in signatures and bodies, such
// as File for the PDF result, SummaryError for summaries and Color for table cells.
void import_names(const kit::Module& module) {
  module.import_from("inspect", {"signature"});
  module.import_from("hadrel.core", {"Color", "File", "_Result"});
  module.import_from("hadrel.errors", {"ViewError", "SummaryError"});
  module.import_from("hadrel.geometry",
                     {"Point", "GeoPoint", "GeoPolyline", "GeoPolygon", "TransformableObject", "_GLTF"});
  module.import_from("hadrel.platform_api", {"API", "FileResource", "_API"});
  module.import_from("hadrel.external.autodesk", {"AutodeskFile"});
  module.add("filetype", py::module_::import("filetype"));
  module.add("Munch", kit::import_quietly("munch").attr("Munch"));
}

}  // namespace
}  // namespace hadrel::views

KIT_MODULE(views, m) {
  using namespace hadrel::views;
  kit::Module module(m);
  m.doc() = "View declarations, the building blocks of view content, and view results.";
  // Has to stay ahead of the definitions, so that the names they refer to are bound when they are
  // needed.
  import_names(module);
  define_frame(module);
  define_data_items(module);
  define_data_group(module);
  define_map_feature(module);
  define_map_point(module);
  define_map_polylines(module);
  define_map_polygon(module);
  define_map_circle(module);
  define_map_overlays(module);
  define_label(module);
  // Besides creating TableCell and TableHeader, this records both as declared, which the later
  // checks for replaced classes or members compare against.
  define_table_cells(module);
  define_view_results(module);
  define_summaries(module);
  define_view(module);
  define_view_kinds(module);
  define_interaction_event(module);
  define_autodesk_view(module);
}
