// The Plotly figure of a view, carried as JSON text inside the view's JSON.
// A figure object is recognised by its to_json(), so no Plotly library is needed.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Serves both as the attribute that holds the figure and as the key of the serialized payload.
const kit::InternedName kFigure("figure");

// Picks the conversion by type. Text goes out as it is and is not parsed, so malformed JSON is not
// noticed here. A dict is dumped to JSON text, and anything else must have to_json(), or the
// attribute lookup raises. The dict test has to come before the last case because a plain dict has
// no such method.
py::object figure_text(py::handle figure) {
  if (PyUnicode_Check(figure.ptr())) return py::reinterpret_borrow<py::object>(figure);
  if (PyDict_Check(figure.ptr())) return py::str(kit::json_dumps(figure));
  return figure.attr("to_json")();
}

// Hands over the figure object itself, not its text, and makes a new sub-result at each call, so a
// figure assigned later is the one used.
py::object plotly_sub_result_of(py::handle self) { return name("_PlotlySubResult")(kFigure.of(self)); }

constexpr char kFigureDoc[] =
    "figure: the figure as JSON text, as a mapping of its JSON structure, or as a figure object with a "
    "to_json() method.";

}  // namespace

void plotly_sub_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, figure: Union[str, dict, Any])",
              [](const kit::Args& args) {
                // Stored as given. The conversion waits for _serialize, so changes made to a dict
                // or figure object before then are included, and an unsuitable figure raises there
                // and not here.
                args[0].attr("figure") = args[1];
                return py::object();
              })
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) { return kit::dict_of({{&kFigure, figure_text(kFigure.of(args[0]))}}); },
          "The figure as JSON text.")
      .static_method(
          "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> dict",
          [](const kit::Args& args) { return py::reinterpret_borrow<py::object>(args[0]); },
          "The stored payload, as stored.");
}

void plotly_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, figure: Union[str, dict, Any])",
              [](const kit::Args& args) {
                // The view result's common set-up comes before its own attribute.
                init_view_result("PlotlyResult", args[0]);
                args[0].attr("figure") = args[1];
                return py::object();
              },
              kFigureDoc)
      .property(
          "_sub_results", [](const kit::Args& args) { return list_of({plotly_sub_result_of(args[0])}); }, nullptr,
          "The Plotly sub-result.", "(self) -> List[_SubResult]");
}

void plotly_and_data_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, figure: Union[str, dict, Any], data: DataGroup)",
              [](const kit::Args& args) {
                auto [self, figure, data] = args.take<3>();
                init_view_result("PlotlyAndDataResult", self);
                self.attr("figure") = figure;
                self.attr("data") = data;
                return py::object();
              },
              kFigureDoc)
      .property(
          "_sub_results",
          [](const kit::Args& args) {
            // The figure half is built just as for PlotlyResult; the data half comes from the
            // group held at the time of reading.
            return list_of({plotly_sub_result_of(args[0]), data_sub_result_of(kData.of(args[0]))});
          },
          nullptr, "The Plotly sub-result, then the data sub-result.", "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
