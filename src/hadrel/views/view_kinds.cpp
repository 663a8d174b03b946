// The view kinds: each names the result class its method returns, and so the
// viewer that the platform opens. The two geometry kinds also carry the
// camera and axis settings of the geometry viewer.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// `result` is the name of a class in the module, which must be declared before the kind that
// refers to it.
struct Kind {
  const char* name;
  const char* result;
  const char* doc;
};

// The kinds that take the base's arguments only, in declaration order after
// GeometryView (GeometryAndDataView, which has settings of its own, comes second).
constexpr Kind kDataView = {"DataView", "DataResult", "A view of calculation results as data."};
// The loop in define_view_kinds declares these from top to bottom, so the order of the rows is the
// order of the classes in the module.
constexpr Kind kLaterKinds[] = {
    {"GeoJSONView", "GeoJSONResult", "A view of geographic data given as GeoJSON."},
    {"GeoJSONAndDataView", "GeoJSONAndDataResult", "A view of GeoJSON beside data."},
    {"MapView", "MapResult", "A view of geographic data given as map features; to the platform a GeoJSON view."},
    {"MapAndDataView", "MapAndDataResult",
     "A view of map features beside data; to the platform a GeoJSON-and-data view."},
    {"ImageView", "ImageResult", "A view of an image."},
    {"ImageAndDataView", "ImageAndDataResult", "A view of an image beside data."},
    {"WebView", "WebResult", "A view of web content."},
    {"WebAndDataView", "WebAndDataResult", "A view of web content beside data."},
    {"PlotlyView", "PlotlyResult", "A view of a Plotly figure."},
    {"PlotlyAndDataView", "PlotlyAndDataResult", "A view of a Plotly figure beside data."},
    {"PDFView", "PDFResult", "A view of a PDF document."},
    {"IFCView", "IFCResult", "A view of an IFC building model."},
    {"IFCAndDataView", "IFCAndDataResult", "A view of an IFC building model beside data."},
    {"TableView", "TableResult", "A view of a table."},
};

// The result class is looked up once, at declaration, and kept as a class attribute. That
// attribute overrides View's abstract property, which makes the kind instantiable. The constructor
// is inherited, so these kinds also accept extra keywords as view settings.
void define_kind(const kit::Module& module, const Kind& kind) {
  kit::ClassBuilder(module, kind.name).base(name("View")).doc(kind.doc).attr("_result_type", name(kind.result)).build();
}

// The unit vector along axis 0, 1 or 2.
py::list axis(int index) {
  // For example, axis(1) gives [0, 1, 0]. Each call makes a new list, so no two views share one.
  py::list vector;
  for (int i = 0; i < 3; ++i) vector.append(i == index ? 1 : 0);
  return vector;
}

// The up vector for `up_axis`, after the checks of the geometry settings.
py::list up_vector(py::handle up_axis, py::handle view_mode) {
  // 'Y' is refused in 2-D, where the camera is fixed on the xy-plane and the y-axis cannot point
  // up out of it.
  if (compare(up_axis, Py_EQ, py::str("Y"))) {
    if (compare(view_mode, Py_EQ, py::str("2D")))
      kit::raise(PyExc_ValueError, "Cannot set 'up_axis' if view_mode is set to '2D'.");
    return axis(1);
  }
  // 'Z' is allowed in both modes and gives [0, 0, 1].
  if (compare(up_axis, Py_EQ, py::str("Z"))) return axis(2);
  // Anything else ends here, lower-case 'y' and 'z' included. The raise does not return, so the
  // function needs no value after it.
  kit::raise(PyExc_ValueError, "'up_axis' should be 'Y' or 'Z'.");
}

// The x-axis orientation: not given, it is False for the default 3-D view with
// the z-axis up (whose default will change, hence the warning) and True
// otherwise; False is refused where the viewer cannot show it.
py::object x_axis_orientation(py::handle self, py::handle x_axis_to_right, py::handle view_mode, bool y_up) {
  // With nothing given, '3D' with 'Z' yields False and a warning, '3D' with 'Y' yields True, and
  // '2D' with 'Z' yields True.
  if (is_none(x_axis_to_right)) {
    if (compare(view_mode, Py_EQ, py::str("3D")) && !y_up) {
      // The name is taken from the object's own class, so the warning points at the kind or app
      // subclass that was instantiated. Passing either True or False explicitly avoids it.
      kit::warn(kit::str(py::type::of(self).attr("__name__")) +
                    " default orientation of the x-axis will be to the right. Please set `x_axis_to_right`. See "
                    "upgrade instruction U90 for more detail.",
                PyExc_DeprecationWarning);
      return py::bool_(false);
    }
    return py::bool_(true);
  }
  // This is an identity test on the False object. Of the explicit False values, only the one for a
  // 3-D view with the z-axis up gets past the two checks below.
  if (x_axis_to_right.ptr() == Py_False) {
    if (compare(view_mode, Py_EQ, py::str("2D")))
      kit::raise(PyExc_ValueError, "'x_axis_to_right=False' is currently not supported for view_mode='2D'.");
    if (y_up) kit::raise(PyExc_ValueError, "'x_axis_to_right=False' is currently not supported for up_axis='Y'.");
  }
  return py::reinterpret_borrow<py::object>(x_axis_to_right);
}

// Unlike View's constructor, this one has no **kwargs, so a misspelt setting is refused by the
// call itself instead of ending up in the view settings.
void define_geometry_kind(const kit::Module& module, const char* kind_name, const char* result, const char* doc) {
  kit::ClassBuilder(module, kind_name)
      .base(name("View"))
      .doc(doc)
      .attr("_result_type", name(result))
      .method("__init__",
              "(self, label: str, duration_guess: int = None, *, description: str = None, update_label: str = None, "
              "view_mode: Literal['2D', '3D'] = '3D', default_shadow: bool = False, "
              "up_axis: Literal['Y', 'Z'] = 'Z', x_axis_to_right: bool = None, "
              "visible: Union[bool, Callable] = True)",
              [](const kit::Args& args) {
                auto [self, label, duration_guess, description, update_label, view_mode, default_shadow, up_axis,
                      x_axis_to_right, visible] = args.take<10>();
                // This must come first: it ensures that `up_axis` is 'Y' or 'Z', so the comparison
                // in the next step can treat everything other than 'Y' as z-up. It also means that
                // a bad `up_axis` is reported before any fault in `x_axis_to_right`.
                py::list up = up_vector(up_axis, view_mode);
                py::object orientation =
                    x_axis_orientation(self, x_axis_to_right, view_mode, compare(up_axis, Py_EQ, py::str("Y")));
                // View does not name `view_mode`, `default_shadow`, `up_axis` and
                // `x_axis_to_right`, so they land in its **kwargs and are emitted under
                // "view_settings". The values sent are the resolved ones: 'Z' goes out as [0, 0,
                // 1], and an `x_axis_to_right` of None as a boolean. The length and type checks of
                // the other arguments happen in that call.
                name("View").attr("__init__")(self, label, duration_guess, py::arg("description") = description,
                                              py::arg("update_label") = update_label,
                                              py::arg("view_mode") = view_mode,
                                              py::arg("default_shadow") = default_shadow, py::arg("up_axis") = up,
                                              py::arg("x_axis_to_right") = orientation, py::arg("visible") = visible);
                return py::object();
              },
              "label: name on the view's tab.\n"
              "duration_guess: estimated computation time in seconds; slow views get an update button.\n"
              "description: tooltip text, at most 200 characters.\n"
              "update_label: caption of the update button, at most 30 characters.\n"
              "view_mode: '3D' (free camera, orthographic or perspective) or '2D' (camera fixed on the xy-plane, "
              "orthographic).\n"
              "default_shadow: show shadow when the view opens.\n"
              "up_axis: 'Z' or 'Y', the axis that points upwards; 'Y' only in 3-D.\n"
              "x_axis_to_right: whether the x-axis points to the right in the initial view.\n"
              "visible: whether the view is shown: a boolean, or a callback func(params, **kwargs) returning one.")
      .build();
}

}  // namespace

// View and the result classes must exist already, because each kind looks up its base and its
// result class by name while it is declared.
void define_view_kinds(const kit::Module& module) {
  define_geometry_kind(module, "GeometryView", "GeometryResult", "A view of 2-D or 3-D geometry.");
  define_kind(module, kDataView);
  define_geometry_kind(module, "GeometryAndDataView", "GeometryAndDataResult", "A view of geometry beside data.");
  for (const Kind& kind : kLaterKinds) define_kind(module, kind);
}

// This kind stands apart from the table because the module declares it later, after
// InteractionEvent; adding it to kLaterKinds would change the order of the module's classes.
void define_autodesk_view(const kit::Module& module) {
  define_kind(module, {"AutodeskView", "AutodeskResult",
                       "A view of a file in Autodesk cloud storage in Autodesk's viewer; to the platform a web view."});
}

}  // namespace hadrel::views
