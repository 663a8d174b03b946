// The IFC model of a view: a File uploaded at each serialization, or a file
// of the platform's file manager passed by its source identifier alone.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Passes a result's IFC model on in one of two forms: a File is uploaded and travels as a
// temporary URL, a FileResource travels as its source identifier. The payload has both keys in
// either case, one of them None, and `_deserialize` tells the forms apart by the URL. The
// constructors store the model without looking at its type, which is tested only when the
// sub-result is serialized.
const kit::InternedName kIfc("ifc"), kFileSourceId("file_source_id"),
    kSourceId("_source_id");

py::object serialize_ifc(py::handle self) {
  py::object ifc = kIfc.of(self);
  // Uploading happens here and not in the constructor, so a result that is never serialized costs
  // no upload, and one serialized twice uploads twice.
  if (py::isinstance(ifc, name("File")))
    return kit::dict_of({{&kUrl, upload_temporary_file(ifc, "hadrel.ifc", nullptr)}, {&kFileSourceId, py::none()}});
  // Only the identifier is read from the resource; its content is not touched.
  if (py::isinstance(ifc, name("FileResource")))
    return kit::dict_of({{&kUrl, py::none()}, {&kFileSourceId, kSourceId.of(ifc)}});
  // Any other value, None included, ends here. The raise leaves the function, so no return
  // follows.
  kit::raise(PyExc_NotImplementedError);
}

// Reads `ifc` at the time of the call, so a model assigned after construction is the one that gets
// serialized.
py::object ifc_sub_result_of(py::handle self) { return name("_IFCSubResult")(kIfc.of(self)); }

constexpr char kModelDoc[] =
    "ifc: the model as a File, uploaded when the result is serialized, or as a FileResource (the value of a "
    "file field), passed by reference without being downloaded.";

}  // namespace

void ifc_sub_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, ifc: Union[File, FileResource])",
              [](const kit::Args& args) {
                args[0].attr("ifc") = args[1];
                return py::object();
              })
      .method(
          "_serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_ifc(args[0]); },
          "The model's temporary URL, or the source identifier of the stored file.")
      .static_method(
          "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> Union[File, FileResource]",
          [](const kit::Args& args) {
            // api and workspace_id matter only for a stored file; a File is made from its URL
            // alone.
            auto [data, api, workspace_id] = args.take<3>();
            py::object url = data[kUrl.text()];
            // The None that serialize_ifc writes for a FileResource is false, which leads to the
            // second form below.
            if (kit::truthy(url)) return name("File").attr("from_url")(url);
            // The identifier means something only together with its workspace, so both are passed
            // along with the api object.
            return name("FileResource")(workspace_id, data[kFileSourceId.text()], api);
          },
          "A File of the stored URL, or the stored file of the workspace.");
}

void ifc_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, ifc: Union[File, FileResource])",
              [](const kit::Args& args) {
                init_view_result("IFCResult", args[0]);
                // Stored as given: a value of the wrong type raises only in serialize_ifc.
                args[0].attr("ifc") = args[1];
                return py::object();
              },
              kModelDoc)
      .property(
          "_sub_results", [](const kit::Args& args) { return list_of({ifc_sub_result_of(args[0])}); }, nullptr,
          "The IFC sub-result.", "(self) -> List[_SubResult]");
}

void ifc_and_data_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, ifc: Union[File, FileResource], data: DataGroup)",
              [](const kit::Args& args) {
                auto [self, ifc, data] = args.take<3>();
                init_view_result("IFCAndDataResult", self);
                self.attr("ifc") = ifc;
                self.attr("data") = data;
                return py::object();
              },
              kModelDoc)
      .property(
          "_sub_results",
          [](const kit::Args& args) {
            // Both parts are built anew at each read from the current `ifc` and `data`.
            return list_of({ifc_sub_result_of(args[0]), data_sub_result_of(kData.of(args[0]))});
          },
          nullptr, "The IFC sub-result, then the data sub-result.", "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
