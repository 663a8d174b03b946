// AutodeskFileVersion: one version of a cloud file as the data service
// describes it, and the token it was fetched with. A genuine dataclass, so
// that fields, equality and the printable form are those of any dataclass;
// the token is left out of the printable form.
#include "hadrel/external/autodesk/autodesk.hpp"

namespace hadrel::external::autodesk {
namespace {

// Defines a dataclass over the dictionary that describes one file version, and turns that
// dictionary into a downloadable File. The properties look their values up on each access.
// get_file follows a chain: storage URL, bucket and object key, signed link requested with the
// stored token, then File.from_url. Failures of the expected kinds along that chain reach the
// caller as one ValueError that keeps the original as its cause.
constexpr const char* kDownloadFailed =
    "Request to get a short-lived download URL from Autodesk Platform Services failed";

// data[key], with a missing key raised as `ValueError(message) from KeyError`.
py::object required_member(py::handle self, const char* key, const char* message) {
  try {
    // The subscript is lazy in pybind11; the lookup happens when the result is converted for the
    // return, which is still inside the try.
    return self.attr("_data")[key];
  } catch (py::error_already_set& error) {
    // Only a missing key gets the friendlier message; other errors, such as a TypeError from data
    // that is not a mapping, pass unchanged.
    if (!error.matches(PyExc_KeyError)) throw;
    raise_value_error_from(message, error);
  }
}

py::object storage_url(py::handle self) {
  try {
    py::object value = self.attr("_data");
    // Walks _data["relationships"]["storage"]["meta"]["link"]["href"]. Assigning to value performs
    // each lookup at once, so a key missing at any depth raises KeyError here and the result is
    // None.
    for (const char* key : {"relationships", "storage", "meta", "link", "href"}) value = value[key];
    return value;
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_KeyError)) throw;
    return py::none();
  }
}

py::object signed_download_url(py::handle self) {
  // Read through the Python attribute, not the C++ function above, so an overridden or patched
  // property is respected.
  py::object url = self.attr("storage_url");
  if (url.is_none()) kit::raise(PyExc_ValueError, "Could not obtain storage URL");
  py::object api = module_attr("_DataManagementAPI");
  py::object bucket_key = api.attr("extract_bucket_key_from_url")(url);
  if (bucket_key.is_none()) kit::raise(PyExc_ValueError, "Could not extract bucket_key from storage URL");
  py::object object_key = api.attr("extract_object_key_from_url")(url);
  if (object_key.is_none()) kit::raise(PyExc_ValueError, "Could not extract object_key from storage URL");
  py::object reply = api.attr("get_signed_s3_url")(py::arg("bucket_key") = bucket_key,
                                                   py::arg("object_key") = object_key,
                                                   py::arg("access_token") = self.attr("_access_token"));
  // A reply without "url" raises KeyError, which get_file includes among the errors it converts.
  return reply["url"];
}

}  // namespace

void define_file_version(const kit::Module& module) {
  py::object dataclasses = py::module_::import("dataclasses");
  // dataclass takes its fields from __annotations__ in order, so the generated constructor expects
  // _access_token first and _data second.
  py::object cls =
      kit::ClassBuilder(module, "AutodeskFileVersion")
          .doc("One version of a file in Autodesk cloud storage, made by AutodeskFile.get_latest_version.")
          .attr("__annotations__", kit::dict({{"_access_token", py::str("str")}, {"_data", py::str("dict")}}))
          .attr("_access_token", dataclasses.attr("field")(py::arg("repr") = false))
          .property(
              "urn", [](const kit::Args& args) { return required_member(args[0], "id", "Could not obtain URN (id)"); },
              nullptr, "The version's URN.", "(self) -> str")
          .property(
              "attributes",
              [](const kit::Args& args) {
                return required_member(args[0], "attributes", "Could not obtain attributes");
              },
              nullptr, "The version's attributes, as the data service gives them.", "(self) -> dict")
          .property(
              "storage_url", [](const kit::Args& args) { return storage_url(args[0]); }, nullptr,
              "The URL of the stored content of the version, or None.", "(self) -> str | None")
          .method(
              "get_file", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                py::object url;
                // The try covers only obtaining the link. File.from_url stays outside, so its own
                // errors are not reported as a failed link request.
                try {
                  url = signed_download_url(self);
                } catch (py::error_already_set& error) {
                  if (!error.matches(PyExc_ValueError) && !error.matches(module_attr("HTTPError")) &&
                      !error.matches(PyExc_KeyError))
                    throw;
                  raise_value_error_from(kDownloadFailed, error);
                }
                return module_attr("File").attr("from_url")(url);
              },
              "The version's content as a File behind a short-lived download link; the link is asked "
              "for anew on every call.")
          .build();
  // The decorator must run after build(), since it reads the finished class's annotations and
  // field default. It changes that class in place, so its return value can be dropped.
  module.module().attr("dataclass")(cls);
}

}  // namespace hadrel::external::autodesk
