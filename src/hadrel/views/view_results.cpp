// The view result containers: the sub-results, one per kind of content, and
// the results that view methods return, each naming the platform's view type
// that shows it. A view declaration accepts what its method returns by the
// result class and emits that class's view type.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

struct SubResult {
  const char* name;
  const char* type;
  const char* doc;
};

// In declaration order.
constexpr SubResult kSubResults[] = {
    {"_DataSubResult", "data", "The data of a view: a group of data items."},
    {"_GeometrySubResult", "geometry", "The geometry of a view."},
    {"_ImageSubResult", "image", "The image of a view."},
    {"_GeoJSONSubResult", "geojson", "The GeoJSON of a map view."},
    {"_WebSubResult", "web", "The web page of a view."},
    {"_PlotlySubResult", "plotly", "The Plotly figure of a view."},
    {"_PDFSubResult", "pdf", "The PDF document of a view."},
    {"_IFCSubResult", "ifc", "The IFC model of a view."},
    {"_TableSubResult", "table", "The table of a view."},
};

struct ViewResult {
  const char* name;
  const char* base;            // nullptr: _ViewResult
  const char* view_type_name;  // nullptr: the base's
  const char* doc;
};

// In declaration order; a base comes before the results derived from it.
constexpr ViewResult kViewResults[] = {
    {"GeometryResult", nullptr, "geometry", "The result of a geometry view."},
    {"GeometryAndDataResult", nullptr, "geometry_and_data", "The result of a geometry-and-data view."},
    {"DataResult", nullptr, "data", "The result of a data view."},
    {"ImageResult", nullptr, "image", "The result of an image view."},
    {"ImageAndDataResult", nullptr, "image_and_data", "The result of an image-and-data view."},
    {"GeoJSONResult", nullptr, "geojson", "The result of a GeoJSON view."},
    {"GeoJSONAndDataResult", nullptr, "geojson_and_data", "The result of a GeoJSON-and-data view."},
    {"MapResult", "GeoJSONResult", nullptr, "The result of a map view; to the platform a GeoJSON result."},
    {"MapAndDataResult", "GeoJSONAndDataResult", nullptr,
     "The result of a map-and-data view; to the platform a GeoJSON-and-data result."},
    {"WebResult", nullptr, "web", "The result of a web view."},
    {"WebAndDataResult", nullptr, "web_and_data", "The result of a web-and-data view."},
    {"PlotlyResult", nullptr, "plotly", "The result of a Plotly view."},
    {"PlotlyAndDataResult", nullptr, "plotly_and_data", "The result of a Plotly-and-data view."},
    {"PDFResult", nullptr, "pdf", "The result of a PDF view."},
    {"IFCResult", nullptr, "ifc", "The result of an IFC view."},
    {"IFCAndDataResult", nullptr, "ifc_and_data", "The result of an IFC-and-data view."},
    {"TableResult", nullptr, "table", "The result of a table view."},
    {"AutodeskResult", nullptr, "web", "The result of an Autodesk view; to the platform a web result."},
};

}  // namespace

void define_view_results(const kit::Module& module) {
  py::object sub_result = kit::ClassBuilder(module, "_SubResult")
                              .base(name("_Result"))
                              .abc()
                              .doc("One kind of content of a view result, emitted under its `_type`.")
                              .build();
  for (const SubResult& kind : kSubResults)
    kit::ClassBuilder(module, kind.name).base(sub_result).doc(kind.doc).attr("_type", py::str(kind.type)).build();

  kit::ClassBuilder(module, "_ViewResult")
      .abc()
      .doc("The result of a view method: the sub-results that make up what the view shows.")
      .abstract_property(
          "_view_type_name", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The platform's view type that shows this result; a class attribute of every result.", "(self) -> str")
      .build();
  for (const ViewResult& result : kViewResults) {
    kit::ClassBuilder builder(module, result.name);
    builder.base(name(result.base ? result.base : "_ViewResult")).doc(result.doc);
    if (result.view_type_name) builder.attr("_view_type_name", py::str(result.view_type_name));
    builder.build();
  }
}

}  // namespace hadrel::views
