// The module's export list and logger, and the helpers its files share.
#include <cmath>

#include "hadrel/views/views.hpp"

namespace hadrel::views {

// Supplies the lookup, list, comparison and call helpers that the module's files share, and
// registers the export list and the logger. compare passes a Python error on as a C++ exception,
// while is_non_finite clears it and answers false, so a caller that must refuse non-numbers needs
// another check beside it.
py::object name(const char* attribute) { return kit::module_attribute(kModuleName, attribute); }

py::list new_list(py::handle iterable) {
  return py::reinterpret_steal<py::list>(kit::steal(PySequence_List(iterable.ptr())).release());
}

bool compare(py::handle a, int op, py::handle b) {
  // The call gives 1 for true, 0 for false and -1 for a raised exception, so -1 must be sorted out
  // before the result is read as a truth value.
  int result = PyObject_RichCompareBool(a.ptr(), b.ptr(), op);
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

bool is_non_finite(py::handle value) {
  // An int is finite whatever its size; 10**400, for instance, would overflow the conversion
  // below.
  if (PyLong_Check(value.ptr())) return false;
  double number = PyFloat_AsDouble(value.ptr());
  // -1.0 is both a possible value and the error mark, so only a pending exception tells them
  // apart.
  if (number == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();
    return false;
  }
  return !std::isfinite(number);
}

py::object call_with_extra_keywords(py::handle cls, std::initializer_list<std::pair<const char*, py::handle>> fixed,
                                    py::handle extra) {
  py::dict keywords;
  // The fixed keywords go in first, so that a clash with an extra one is found below instead of
  // silently overwriting it.
  for (const auto& [key, value] : fixed) keywords[key] = value;
  for (auto [key, value] : py::reinterpret_borrow<py::dict>(extra)) {
    if (keywords.contains(key))
      kit::raise(PyExc_TypeError, kit::str(cls.attr("__module__")) + "." + kit::str(cls.attr("__qualname__")) +
                                      "() got multiple values for keyword argument '" + kit::str(key) + "'");
    keywords[key] = value;
  }
  return cls(**keywords);
}

void define_frame(const kit::Module& module) {
  module.export_all(
      {"AutodeskResult", "AutodeskView", "DataGroup", "DataItem", "DataResult", "DataStatus", "DataView",
       "GeoJSONAndDataResult", "GeoJSONAndDataView", "GeoJSONResult", "GeoJSONView", "GeometryAndDataResult",
       "GeometryAndDataView", "GeometryResult", "GeometryView", "IFCAndDataResult", "IFCAndDataView", "IFCResult",
       "IFCView", "ImageAndDataResult", "ImageAndDataView", "ImageResult", "ImageView", "InteractionEvent", "Label",
       "MapAndDataResult", "MapAndDataView", "MapCircle", "MapEntityLink", "MapFeature", "MapLabel", "MapLegend",
       "MapLine", "MapPoint", "MapPolygon", "MapPolyline", "MapResult", "MapView", "PDFResult", "PDFView",
       "PlotlyAndDataResult", "PlotlyAndDataView", "PlotlyResult", "PlotlyView", "Summary", "SummaryItem",
       "TableCell", "TableHeader", "TableResult", "TableView", "WebAndDataResult", "WebAndDataView", "WebResult",
       "WebView"});
  module.add("logger", module.logger());
}

}  // namespace hadrel::views
