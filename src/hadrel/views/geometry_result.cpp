// The geometry of a view: geometry objects converted to one glTF file, or a
// file given as it is, uploaded as a temporary file with the view's 3-D labels.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Turns a result's geometry into an uploaded temporary file and a payload with its URL, and turns
// such a payload back into a File with labels. The constructors only store what they are given,
// and `_sub_results` wraps the current attributes in a _GeometrySubResult. Conversion, the check
// of the loader name and the upload wait for `_serialize`, so an unusable argument is reported
// there and not at construction, and each call uploads again.
const kit::InternedName kGeometryType("geometry_type");

// The loader name doubles as the file's extension: ASCII letters and digits only.
bool is_extension(const std::string& text) {
  // An empty text would pass the loop untested and give the file name "hadrel." without an
  // extension.
  if (text.empty()) return false;
  // Plain range comparisons do not depend on the locale, and the bytes of non-ASCII text fail
  // them. "3dm" passes, while "tar.gz" fails at the dot.
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

py::object file_to_upload(py::handle geometry) {
  py::object taken = py::reinterpret_borrow<py::object>(geometry);
  // A single object is wrapped in a list because the call to to_gltf unpacks its argument; lists
  // and tuples are ready for that as they come.
  if (py::isinstance(geometry, name("TransformableObject"))) taken = list_of({geometry});
  // A file goes on unconverted, and its content is not compared with geometry_type.
  if (py::isinstance(taken, name("File")) || py::isinstance(taken, name("FileResource"))) return taken;
  // Each object becomes an argument of its own in one call, which is how several objects end up in
  // a single glTF file.
  return name("_GLTF").attr("to_gltf")(*taken);
}

py::object serialize_geometry(py::handle self) {
  py::object file = file_to_upload(kGeometry.of(self));
  // The lowered name is used for both the file and the payload: "GLTF" gives the file
  // "hadrel.gltf" and the loader "gltf".
  py::object loader = kGeometryType.of(self).attr("lower")();
  std::string extension = kit::str(loader);
  // This must stay ahead of the upload, since the text becomes part of the file name.
  if (!is_extension(extension))
    kit::raise(PyExc_ValueError, "geometry_type '" + extension + "' is not a valid file extension");
  py::object url = upload_temporary_file(file, ("hadrel." + extension).c_str(), nullptr);
  py::list labels;
  py::object given = kLabels.of(self);
  // None, the default, gives an empty list in the payload.
  if (kit::truthy(given))
    for (py::handle label : given) labels.append(label.attr("serialize")());
  return kit::dict_of({{&kGeometry, url}, {&kGeometryType, loader}, {&kLabels, labels}});
}

py::object geometry_sub_result_of(py::handle self) {
  // geometry_type is keyword-only in the sub-result's constructor, so it cannot be passed by
  // position.
  return name("_GeometrySubResult")(kGeometry.of(self), kLabels.of(self),
                                    py::arg("geometry_type") = kGeometryType.of(self));
}

// Shared by the constructors of the sub-result and both results; geometry_type keeps the letter
// case it was given until serialization.
void store_geometry(py::handle self, py::handle geometry, py::handle geometry_type, py::handle labels) {
  self.attr("geometry") = geometry;
  self.attr("geometry_type") = geometry_type;
  self.attr("labels") = labels;
}

constexpr char kArgumentsDoc[] =
    "geometry: a geometry object, a list or tuple of them (converted to glTF together), or a File or "
    "FileResource holding a model that the loader reads.\n"
    "labels: 3-D text labels.\n"
    "geometry_type: the loader: 'gltf' (glTF/GLB 2.0) or '3dm'; also the uploaded file's extension.";

}  // namespace

void geometry_sub_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, geometry, labels: List[Label] = None, *, geometry_type: str = 'gltf')",
              [](const kit::Args& args) {
                auto [self, geometry, labels, geometry_type] = args.take<4>();
                store_geometry(self, geometry, geometry_type, labels);
                return py::object();
              })
      .method(
          "_serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_geometry(args[0]); },
          "Converts and uploads the geometry; its temporary URL, the loader and the labels' JSON.")
      .static_method(
          "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> dict",
          [](const kit::Args& args) {
            py::handle data = args[0];
            // The same key holds the URL before this step and a File after it, so the URL is taken
            // out before the entry is overwritten.
            py::object url = data[kGeometry.text()];
            data[kGeometry.text()] = name("File").attr("from_url")(url);
            py::list labels;
            py::object read_label = name("Label").attr("_deserialize");
            // The rebuilt labels are gathered in a separate list, and the payload's entry is
            // replaced only when all of them have loaded.
            for (py::handle label : py::object(data[kLabels.text()])) labels.append(read_label(label));
            data[kLabels.text()] = labels;
            return py::reinterpret_borrow<py::object>(data);
          },
          "The stored payload with a File of the geometry's URL and the labels rebuilt; changed in place.");
}

void geometry_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, geometry, labels: List[Label] = None, *, geometry_type: str = 'gltf')",
              [](const kit::Args& args) {
                auto [self, geometry, labels, geometry_type] = args.take<4>();
                init_view_result("GeometryResult", self);
                // The order of the last two arguments differs from that of the constructor:
                // geometry_type comes before labels.
                store_geometry(self, geometry, geometry_type, labels);
                return py::object();
              },
              kArgumentsDoc)
      .property(
          "_sub_results", [](const kit::Args& args) { return list_of({geometry_sub_result_of(args[0])}); },
          nullptr, "The geometry sub-result.", "(self) -> List[_SubResult]");
}

void geometry_and_data_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__",
              "(self, geometry, data: DataGroup, labels: List[Label] = None, *, geometry_type: str = 'gltf')",
              [](const kit::Args& args) {
                // data is the second positional argument, which moves labels to third place
                // compared with GeometryResult.
                auto [self, geometry, data, labels, geometry_type] = args.take<5>();
                init_view_result("GeometryAndDataResult", self);
                store_geometry(self, geometry, geometry_type, labels);
                self.attr("data") = data;
                return py::object();
              },
              kArgumentsDoc)
      .property(
          "_sub_results",
          [](const kit::Args& args) {
            // The geometry part is given the whole result because it needs three of its
            // attributes; the data part needs only the DataGroup.
            return list_of({geometry_sub_result_of(args[0]), data_sub_result_of(kData.of(args[0]))});
          },
          nullptr, "The geometry sub-result, then the data sub-result.", "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
