// OptimizationResult: candidate designs shown as a table, one row per design
// in the order given: the chosen input parameters, then the chosen results,
// optionally with an image beside the table.
#include "hadrel/result/result.hpp"

namespace hadrel::result {
namespace {

// Defines the table result and its row class. The constructors replace missing containers with
// empty ones, so serializing needs no None checks on them. `_serialize` of the table walks the
// views and the designs, hands the output headers to each design's own `_serialize`, and gathers
// the parts under the kind's `_type`. The headers dict ties the two together: its keys choose the
// texts in a row, its values label the columns, and its order sets the order of both.
const kit::InternedName kParameterSet("_parameter_set"), kAnalysisResult("_analysis_result"),
    kResults("_OptimizationResult__results"), kInputColumns("result_column_names_input"),
    kOutputHeaders("_output_headers"), kViewResults("_view_results"), kDesign("design"),
    kAnalysis("analysis"), kOutputDisplayData("output_display_data"), kInputColumnsKey("input_columns"),
    kOptimization("optimization"), kOutputHeadersKey("output_headers"), kViews("views"), kDefinitions("definitions"),
    kData("data"), kLabel("label"), kTypeKey("type");

// The value, or a new empty container when it tests false.
py::object or_empty(py::handle value, py::object empty) {
  // A container that was passed in but is empty is also replaced, so the result does not share it
  // with the caller; a filled one is kept as the same object, not copied.
  return kit::truthy(value) ? py::reinterpret_borrow<py::object>(value) : std::move(empty);
}

// `analysis` goes out whole, including results that have no column; the texts for the columns are
// added beside it, not in its place.
py::object serialize_element(py::handle self, py::handle output_headers) {
  py::object analysis = kAnalysisResult.of(self);
  py::dict element = kit::dict_of({{&kDesign, serialize_params(kParameterSet.of(self))}, {&kAnalysis, analysis}});
  // None leaves the key out altogether, whereas an empty dict yields an empty list.
  if (!output_headers.is_none()) {
    py::list texts;
    // Iterating a dict gives its keys. A design without a result gets an empty text so that later
    // columns do not shift: headers {"mass": "Mass", "cost": "Cost"} and analysis {"mass": 12.5}
    // give ["12.5", ""].
    for (py::handle key : output_headers) texts.append(py::str(analysis.attr("get")(key, py::str(""))));
    kit::set_item(element, kOutputDisplayData, texts);
  }
  return element;
}

// Reads the attributes set by the constructor and changes none of them. Views and elements are
// serialized through their Python methods, so an error in one of them ends the whole
// serialization.
py::object serialize_optimization(py::handle self) {
  py::list definitions, views_data, elements;
  py::object view_results = kViewResults.of(self);
  // Both loops run over the same list in the same order, so the definition and the data at one
  // index belong to the same view.
  for (py::handle view : view_results)
    definitions.append(kit::dict_of({{&kLabel, py::str("")}, {&kTypeKey, view.attr("_view_type_name")}}));
  for (py::handle view : view_results) views_data.append(view.attr("_serialize")());
  py::object output_headers = kOutputHeaders.of(self);
  // The dict itself is passed, not the labels, because an element needs the keys to find its
  // results.
  for (py::handle element : kResults.of(self)) elements.append(element.attr("_serialize")(output_headers));
  // values() follows the order in which the elements iterate the keys, so label i heads text i of
  // each row.
  py::list labels(output_headers.attr("values")());
  py::dict payload = kit::dict_of({{&kInputColumnsKey, kInputColumns.of(self)},
                                   {&kOptimization, elements},
                                   {&kOutputHeadersKey, labels},
                                   {&kViews, kit::dict_of({{&kDefinitions, definitions}, {&kData, views_data}})}});
  py::dict serialized;
  serialized[kType.of(self)] = payload;
  return serialized;
}

}  // namespace

void define_optimization_result(const kit::Module& module) {
  py::object element =
      kit::ClassBuilder(module, "OptimizationResultElement")
          .doc("One design of an optimization result: its complete parameter set and its analysis results.")
          .method("__init__", "(self, params: Union[dict, Munch], analysis_result: dict = None)",
                  [](const kit::Args& args) {
                    auto [self, params, analysis_result] = args.take<3>();
                    self.attr("_parameter_set") = params;
                    // With a dict in place of None, the `get` in serialize_element works for a
                    // design without results.
                    self.attr("_analysis_result") = or_empty(analysis_result, py::dict());
                    return py::object();
                  },
                  "params: the design's parameters, nested as the form's are.\n"
                  "analysis_result: result key to the design's value of that result.")
          .method(
              "_serialize", "(self, output_headers: Optional[dict])",
              [](const kit::Args& args) { return serialize_element(args[0], args[1]); },
              "The design, its analysis results and, when output headers are given, the text of each header's "
              "result in their order.")
          .build();
  // A second name for the same class object, so isinstance checks agree whichever spelling an app
  // uses.
  module.add("OptimisationResultElement", element);

  py::object result =
      button_result_class(module, "OptimizationResult", "optimization",
                          "The result of an optimization button: designs shown as a table in the order given, with "
                          "the chosen input parameters and results as columns and an optional image.")
          .method("__init__",
                  "(self, results: List[OptimizationResultElement], result_column_names_input: List[str] = None, "
                  "output_headers: dict = None, image: ImageResult = None)",
                  [](const kit::Args& args) {
                    auto [self, results, input_columns, output_headers, image] = args.take<5>();
                    // This is the name Python gives a private `__results` attribute set inside the
                    // class; it has to be spelled out here and must match kResults.
                    self.attr("_OptimizationResult__results") = results;
                    self.attr("result_column_names_input") = or_empty(input_columns, py::list());
                    // Headers are therefore not None when the table serializes its designs, and
                    // each row gets its list of texts, if only an empty one.
                    self.attr("_output_headers") = or_empty(output_headers, py::dict());
                    py::list view_results;
                    // The list holds one view or none; without an image, both `definitions` and
                    // `data` come out empty.
                    if (kit::truthy(image)) view_results.append(image);
                    self.attr("_view_results") = view_results;
                    return py::object();
                  },
                  "results: the designs, in the order the table shows them.\n"
                  "result_column_names_input: dotted paths of the parameters shown as input columns, e.g. "
                  "'tab.section.field'.\n"
                  "output_headers: result key to the label of its column.\n"
                  "image: an ImageResult shown beside the table.")
          .method(
              "_serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_optimization(args[0]); },
              "The table of designs with the columns' labels and the image's view.")
          .static_method(
              "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> dict",
              [](const kit::Args& args) { return py::reinterpret_borrow<py::object>(args[0]); },
              "The stored payload, as stored.")
          .build();
  module.add("OptimisationResult", result);
  // Registers the class once; the alias added above is the same object and needs no registration
  // of its own.
  register_button_result(result);
}

}  // namespace hadrel::result
