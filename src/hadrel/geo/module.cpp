// hadrel.geo: loading binds the names it takes from other modules, then makes
// the module's declarations in order. It does no input or output.
#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

const kit::ModuleName kMunchify(kModuleName, "munchify"), kUnmunchify(kModuleName, "unmunchify");
const kit::ModuleName kPyplot(kModuleName, "plt");

void import_geo_names(const kit::Module& module) {
  module.import_from("io", {"BytesIO", "StringIO"});
  module.import_from("hadrel.core", {"Color", "File", "_post_on_addon_endpoint"});
  module.import_from("hadrel.errors", {"GEFParsingError", "GEFClassificationError"});
  module.import_from("hadrel.core", {"ISCLOSE_RTOL", "ISCLOSE_ATOL"});
  module.import_from("hadrel.geometry", {"Point", "Polyline", "Polygon", "Line", "CircularExtrusion", "Material", "Group"});
  module.import_from("hadrel.views", {"Label"});
  // The plotting, table and mapping libraries may warn while they load; those
  // warnings are not the app's concern.
  module.add("np", kit::import_quietly("numpy"));
  module.add("pd", kit::import_quietly("pandas"));
  module.add("plt", kit::import_quietly("matplotlib.pyplot"));
  module.add("Rectangle", kit::import_quietly("matplotlib.patches").attr("Rectangle"));
  py::module_ munch = kit::import_quietly("munch");
  for (const char* imported : {"Munch", "munchify", "unmunchify"}) module.add(imported, munch.attr(imported));
  // A second name for the same class, so an except clause with either name catches the same
  // errors. It has to follow the import from hadrel.errors, which puts GEFParsingError into the
  // module.
  module.add("GEFParsingException", module.module().attr("GEFParsingError"));
}

}  // namespace

py::object name(const char* attribute) { return kit::module_attribute(kModuleName, attribute); }

py::object item(py::handle mapping, const kit::InternedName& key) {
  // Uses the mapping's own subscript operation, so a subclass with its own __getitem__ is
  // respected.
  return kit::steal(PyObject_GetItem(mapping.ptr(), key.text()));
}

py::list new_list(py::handle iterable) {
  // Makes a new list even when given a list, so callers can append to the result without changing
  // the source. The release hands over the one reference that was taken, leaving the count right.
  return py::reinterpret_steal<py::list>(kit::steal(PySequence_List(iterable.ptr())).release());
}

py::object properties_from(py::handle properties) {
  // None stands for no properties and gives an empty mapping. Other values, an empty dict
  // included, are passed on as they are.
  return munchify(is_none(properties) ? py::dict() : py::reinterpret_borrow<py::object>(properties));
}

py::object munchify(py::handle value) {
  return kMunchify.get()(value);
}

py::object unmunchify(py::handle value) {
  return kUnmunchify.get()(value);
}

py::object pyplot() {
  return kPyplot.get();
}

// Creates a figure, lends it to `draw` and closes it whether `draw` returns or throws, apart from
// a ThreadExit. Pyplot keeps its figures alive until they are closed, so without this they would
// pile up. The result must not depend on the figure staying open, because it is closed before the
// result is returned.
py::object with_figure(py::kwargs figure_options, const std::function<py::object(py::handle figure)>& draw) {
  py::object figure = pyplot().attr("figure")(**figure_options);
  py::object result;
  try {
    result = draw(figure);
  } catch (kit::ThreadExit&) {
    // This handler has to stand before the general one, which would otherwise catch the ThreadExit
    // too and call into pyplot.
    throw;
  } catch (...) {
    pyplot().attr("close")(figure);
    throw;
  }
  pyplot().attr("close")(figure);
  return result;
}

py::object rounded_ticks(py::handle start, py::handle stop, double step) {
  py::object np = name("np");
  // Rounds both ends to whole numbers and leaves the stop out: start 0.4, stop 3.6 and step 1 give
  // 0, 1, 2, 3. Halves go to the even neighbour, so 0.5 becomes 0 and 1.5 becomes 2.
  return np.attr("arange")(np.attr("round")(start), np.attr("round")(stop), step);
}

}  // namespace hadrel::geo

KIT_MODULE(geo, m) {
  using namespace hadrel::geo;
  kit::Module module(m);
  m.doc() = "Geotechnical tools: soils and soil layouts, CPT data and its classification, and their charts.";
  import_geo_names(module);
  define_classification_methods(module);
  define_qualification_table_plot(module);
  define_gef_file(module);
  define_gef_data(module);
  define_soil(module);
  define_piezo_line(module);
  define_soil_layer(module);
  define_soil_layout(module);
  define_positional_soil_layout(module);
  define_thin_layer_block(module);
  define_cpt_figure(module);
  define_soil_layer_2d(module);
  define_soil_layout_2d(module);
  define_check_soil_layouts(module);
  define_combine_loops(module);
  define_extension(module);
}
