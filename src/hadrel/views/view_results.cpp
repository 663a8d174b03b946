// The view result containers: the sub-results, one per kind of content, and
// the results that view methods return, each naming the platform's view type
// that shows it. A view declaration accepts what its method returns by the
// result class and emits that class's view type.
//
// A result's JSON maps each of its sub-results' `_type` to that sub-result's
// payload; a stored result is read back through the core module's registry
// of sub-result classes, which every sub-result joins when it is declared.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

const kit::InternedName kTypeAttribute("_type"), kSubResults("_sub_results"),
    kValidate("_validate");

// `type` becomes the class attribute `_type`, which is also the key of the payload in a result's
// JSON. It has to be distinct for each kind, or two sub-results of one result would overwrite each
// other. `members` adds what is particular to the kind.
struct SubResult {
  const char* name;
  const char* type;
  const char* doc;
  Members members;
};

// In declaration order.
constexpr SubResult kSubResultKinds[] = {
    {"_DataSubResult", "data", "The data of a view: a group of data items.", data_sub_result},
    {"_GeometrySubResult", "geometry", "The geometry of a view.", geometry_sub_result},
    {"_ImageSubResult", "image", "The image of a view.", image_sub_result},
    {"_GeoJSONSubResult", "geojson", "The GeoJSON of a map view.", geojson_sub_result},
    {"_WebSubResult", "web", "The web page of a view.", web_sub_result},
    {"_PlotlySubResult", "plotly", "The Plotly figure of a view.", plotly_sub_result},
    {"_PDFSubResult", "pdf", "The PDF document of a view.", pdf_sub_result},
    {"_IFCSubResult", "ifc", "The IFC model of a view.", ifc_sub_result},
    {"_TableSubResult", "table", "The table of a view.", table_sub_result},
};

// A row may leave out the view type only if its base supplies one, as the two map results do; a
// class derived directly from _ViewResult has to name its own.
struct ViewResult {
  const char* name;
  const char* base;            // nullptr: _ViewResult
  const char* view_type_name;  // nullptr: the base's
  const char* doc;
  Members members;
};

// In declaration order; a base comes before the results derived from it.
constexpr ViewResult kViewResults[] = {
    {"GeometryResult", nullptr, "geometry", "The result of a geometry view.", geometry_result},
    {"GeometryAndDataResult", nullptr, "geometry_and_data", "The result of a geometry-and-data view.",
     geometry_and_data_result},
    {"DataResult", nullptr, "data", "The result of a data view.", data_result},
    {"ImageResult", nullptr, "image", "The result of an image view.", image_result},
    {"ImageAndDataResult", nullptr, "image_and_data", "The result of an image-and-data view.",
     image_and_data_result},
    {"GeoJSONResult", nullptr, "geojson", "The result of a GeoJSON view.", geojson_result},
    {"GeoJSONAndDataResult", nullptr, "geojson_and_data", "The result of a GeoJSON-and-data view.",
     geojson_and_data_result},
    {"MapResult", "GeoJSONResult", nullptr, "The result of a map view; to the platform a GeoJSON result.",
     map_result},
    {"MapAndDataResult", "GeoJSONAndDataResult", nullptr,
     "The result of a map-and-data view; to the platform a GeoJSON-and-data result.", map_and_data_result},
    {"WebResult", nullptr, "web", "The result of a web view.", web_result},
    {"WebAndDataResult", nullptr, "web_and_data", "The result of a web-and-data view.", web_and_data_result},
    {"PlotlyResult", nullptr, "plotly", "The result of a Plotly view.", plotly_result},
    {"PlotlyAndDataResult", nullptr, "plotly_and_data", "The result of a Plotly-and-data view.",
     plotly_and_data_result},
    {"PDFResult", nullptr, "pdf", "The result of a PDF view.", pdf_result},
    {"IFCResult", nullptr, "ifc", "The result of an IFC view.", ifc_result},
    {"IFCAndDataResult", nullptr, "ifc_and_data", "The result of an IFC-and-data view.", ifc_and_data_result},
    {"TableResult", nullptr, "table", "The result of a table view.", table_result},
    {"AutodeskResult", nullptr, "web", "The result of an Autodesk view; to the platform a web result.",
     autodesk_result},
};

// Serves as the body of the abstract members. The return type is there to fit the builder's
// callbacks; the function always raises and returns nothing.
py::object not_implemented(const kit::Args&) { kit::raise(PyExc_NotImplementedError); }

// A kind has to supply `_serialize` and `_deserialize` before it can be instantiated, while
// `_validate` has a default that accepts everything. `_deserialize` is static because it runs on
// stored data, when no sub-result object exists yet.
py::object sub_result_base(const kit::Module& module) {
  // The decorators are applied in call order, abstractmethod first and staticmethod around it.
  // Python requires abstractmethod to be the innermost of the two; the other order fails when the
  // class is made.
  py::object abstract = py::module_::import("abc").attr("abstractmethod");
  return kit::ClassBuilder(module, "_SubResult")
      .base(name("_Result"))
      .abc()
      .doc("One kind of content of a view result, emitted under its `_type`.")
      .method(
          "_validate", "(self, summary: Summary, method_name: str) -> None",
          [](const kit::Args&) { return py::object(); },
          "Checks the sub-result against the entity type's summary; most kinds have nothing to check.")
      .abstract_method("_serialize", "(self)", not_implemented, "The sub-result's payload, JSON-ready.")
      .method("_deserialize", "(data, *, api: _API, workspace_id: int)", not_implemented,
              "The values a stored payload stands for.")
      .decorate("_deserialize", abstract)
      .decorate("_deserialize", kit::builtin_type(PyStaticMethod_Type))
      .build();
}

// Both _validate and _serialize work through the `_sub_results` property alone, so a result class
// only has to list its parts there to be checked and emitted.
void view_result_base(const kit::Module& module) {
  kit::ClassBuilder(module, "_ViewResult")
      .abc()
      .doc("The result of a view method: the sub-results that make up what the view shows.")
      .method("__init__", "(self, version: int)",
              [](const kit::Args& args) {
                args[0].attr("_version") = args[1];
                return py::object();
              })
      .abstract_property("_view_type_name", not_implemented,
                         "The platform's view type that shows this result; a class attribute of every result.",
                         "(self) -> str")
      .abstract_property("_sub_results", not_implemented,
                         "The sub-results that make up the result, in order; new ones on every access.",
                         "(self) -> List[_SubResult]")
      .method(
          "_validate", "(self, summary: Summary, method_name: str) -> None",
          [](const kit::Args& args) {
            auto [self, summary, method_name] = args.take<3>();
            // The first sub-result that raises ends the check. As `_sub_results` builds new
            // objects on each access, those validated here are not the ones that _serialize emits
            // later, and a change made to them during validation would be lost.
            for (py::handle sub_result : kSubResults.of(self))
              sub_result.attr(kValidate.text())(summary, method_name);
            return py::object();
          },
          "Checks each sub-result against the entity type's summary.")
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::dict serialized;
            // The property is read once, so type and payload come from the same object. A result
            // made of a geometry and a data sub-result gives {"geometry": ..., "data": ...}, in
            // the order of the list.
            for (py::handle sub_result : kSubResults.of(args[0])) {
              py::object type = kTypeAttribute.of(sub_result);
              // The C call returns a new reference, which steal takes over so that it is not
              // counted twice.
              serialized[type] = kit::steal(PyObject_CallMethodNoArgs(sub_result.ptr(), kSerialize.text()));
            }
            return serialized;
          },
          "The view result JSON: each sub-result's payload under its `_type`, in order.")
      .build();
}

}  // namespace

// The class is named explicitly because C++ code has no implicit `super()`. It must be the class
// whose constructor is running, not the type of `self`: for an app's subclass, the latter would
// lead back to the same constructor without end.
void init_view_result(const char* result_class, py::handle self) {
  kit::super(name(result_class), self).attr("__init__")(py::arg("version") = 1);
}

py::list list_of(std::initializer_list<py::handle> items) {
  // The list starts with empty slots that Python code must not see, so they are all filled before
  // it is returned. PyList_SET_ITEM takes over a reference, hence the new one for each item; the
  // caller keeps its own.
  py::list list(items.size());
  std::size_t i = 0;
  for (py::handle item : items) PyList_SET_ITEM(list.ptr(), i++, Py_NewRef(item.ptr()));
  return list;
}

py::object data_sub_result_of(py::handle data) { return name("_DataSubResult")(data); }

py::object upload_temporary_file(py::handle file, const char* file_name, const char* view_type) {
  py::object url;
  // The API object is made only after the file has opened, so a file that cannot be opened fails
  // before the platform is involved. `url` lives outside the callback because it is needed after
  // the stream is closed.
  kit::with(file.attr("open_binary")(), [&](py::handle stream) {
    py::object api = name("API")();
    // With a null `view_type` the argument is omitted, not passed as None, so the default of the
    // called method applies.
    url = view_type ? api.attr("_upload_temporary_file")(stream, file_name, view_type)
                    : api.attr("_upload_temporary_file")(stream, file_name);
  });
  return url;
}

// Calling `cls` instead of a fixed class makes an app's subclass come back as its own type.
py::object from_path(py::handle cls, py::handle file_path, const char* keyword) {
  py::object file = name("File").attr("from_path")(file_path);
  return keyword ? cls(py::arg(keyword) = file) : cls(file);
}

// Sub-results come first, then _ViewResult, then the results. In both loops the members are added
// before build(), which creates the class from what the builder has collected.
void define_view_results(const kit::Module& module) {
  py::object register_type = py::module_::import("hadrel.core").attr("_register_view_result_type");
  // The sub-results receive this base as an object, whereas the results further down find theirs
  // by name in the module.
  py::object base = sub_result_base(module);
  for (const SubResult& kind : kSubResultKinds) {
    kit::ClassBuilder builder(module, kind.name);
    builder.base(base).doc(kind.doc).attr("_type", py::str(kind.type));
    kind.members(builder);
    // Registration needs the finished class with its `_type`. A kind left out here could still be
    // emitted, but not found again when a stored result is read back.
    register_type(builder.build());
  }

  view_result_base(module);
  for (const ViewResult& result : kViewResults) {
    kit::ClassBuilder builder(module, result.name);
    // The base is looked up in the module while the table is being worked through, so it must
    // already be built: GeoJSONResult has to precede MapResult.
    builder.base(name(result.base ? result.base : "_ViewResult")).doc(result.doc);
    // Without a name of its own the class gets no attribute and inherits its base's, so MapResult
    // reports "geojson". AutodeskResult does set one, "web", because it derives directly from
    // _ViewResult.
    if (result.view_type_name) builder.attr("_view_type_name", py::str(result.view_type_name));
    result.members(builder);
    builder.build();
  }
}

}  // namespace hadrel::views
