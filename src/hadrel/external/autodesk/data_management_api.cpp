// _DataManagementAPI: GET requests to the project, data and object storage
// services, and the ids and keys found in those services' URLs.
#include <string>

#include "hadrel/external/autodesk/autodesk.hpp"

namespace hadrel::external::autodesk {
namespace {

// Builds the Python class that reads ids out of service URLs and sends authenticated GET requests
// for hubs, projects, items and stored objects. The four public extractors share one body that
// differs only in its category word, and each goes back through the class to the single regex
// method. The request methods follow one path: a base URL read from the class, ids passed through
// path_segment, then get_json with bearer_headers. Nothing is remembered between calls, so the
// token comes in with each request.
const kit::ModuleName kSearch("re", "search");

std::string text_of(py::handle value) { return kit::str(value); }

// Calls the regex method through cls, not the C++ body directly, so an override in a subclass or a
// patch on the class takes effect in all four extractors. Both arguments go by keyword because
// that method's signature is keyword-only.
py::object extract(const kit::Args& args, const char* category) {
  auto [cls, url] = args.take<2>();
  return cls.attr("_extract_element_id_from_url")(py::arg("url") = url,
                                                   py::arg("element_category") = category);
}

// The lambda captures the bare pointer, which must stay valid as long as the class does; the
// string literals passed below do.
kit::Body extraction(const char* category) {
  return [category](const kit::Args& args) { return extract(args, category); };
}

}  // namespace

void define_data_management_api(const kit::Module& module) {
  // Read once, while the class is being defined, so _BASE_URL must already be in the module.
  // Changing it later does not move the three class attributes derived from it.
  std::string base_url = text_of(module.module().attr("_BASE_URL"));

  kit::ClassBuilder(module, "_DataManagementAPI")
      .doc("Requests to the project, data and object storage services, and the ids in their URLs.")
      .attr("PROJECT_BASE_URL", kit::text(base_url + "/project/v1"))
      .attr("DATA_BASE_URL", kit::text(base_url + "/data/v1"))
      .attr("OSS_BASE_URL", kit::text(base_url + "/oss/v2"))
      .static_method(
          "_extract_element_id_from_url", "(*, url: str, element_category: str) -> str | None",
          [](const kit::Args& args) -> py::object {
            auto [url, element_category] = args.take<2>();
            // For ".../buckets/b1/objects/a%2Fb?x=1", the category "buckets" gives "b1" and
            // "objects" gives "a%2Fb", still percent-encoded. The category enters the pattern as
            // regex text, so it has to be a plain word.
            py::object pattern = kit::text("/" + text_of(element_category) + "/([^/?]+)");
            py::object match = kSearch.get()(pattern, url);
            // No match is an answer, not an error; signed_download_url tests for this None and
            // raises its own message.
            if (match.is_none()) return py::none();
            // Group 1 leaves out the "/<category>/" prefix, and its "+" means the returned id has
            // at least one character.
            return match.attr("group")(1);
          },
          "The first run of characters other than '/' and '?' after '/<element_category>/' in the "
          "URL, or None.")
      .class_method("extract_project_id_from_url", "(cls, url: str) -> str | None", extraction("projects"),
                    "The project id of a data-service URL, or None.")
      .class_method("extract_item_id_from_url", "(cls, url: str) -> str | None", extraction("items"),
                    "The item id (the URN) of a data-service URL, or None.")
      .class_method("extract_bucket_key_from_url", "(cls, url: str) -> str | None", extraction("buckets"),
                    "The bucket key of a storage URL, or None.")
      .class_method("extract_object_key_from_url", "(cls, url: str) -> str | None", extraction("objects"),
                    "The object key of a storage URL, or None.")
      .class_method(
          "get_item_tip", "(cls, *, project_id: str, item_id: str, access_token: str) -> dict",
          [](const kit::Args& args) {
            auto [cls, project_id, item_id, access_token] = args.take<4>();
            // path_segment raises ValueError for an empty, "." or ".." id, so such a call ends
            // before a request is sent. An id "urn:x" enters the path as "urn%3Ax".
            std::string url = kit::encoded(cls.attr("DATA_BASE_URL")) + "/projects/" + path_segment(project_id) +
                              "/items/" + path_segment(item_id) + "/tip";
            return get_json(url, bearer_headers(access_token));
          },
          "The item's latest version, as the data service describes it.")
      .class_method(
          "get_signed_s3_url", "(cls, *, bucket_key: str, object_key: str, access_token: str) -> dict",
          [](const kit::Args& args) {
            auto [cls, bucket_key, object_key, access_token] = args.take<4>();
            // A key taken from a URL as "a%2Fb" is decoded and encoded again to "a%2Fb", so it
            // stays one segment and does not turn into "a%252Fb".
            std::string url = kit::encoded(cls.attr("OSS_BASE_URL")) + "/buckets/" + path_segment(bucket_key) +
                              "/objects/" + path_segment(object_key) + "/signeds3download";
            return get_json(url, bearer_headers(access_token));
          },
          "A short-lived download link of a stored object, under 'url'.")
      .class_method(
          "get_hubs", "(cls, *, access_token: str) -> dict",
          [](const kit::Args& args) {
            auto [cls, access_token] = args.take<2>();
            return get_json(kit::encoded(cls.attr("PROJECT_BASE_URL")) + "/hubs", bearer_headers(access_token));
          },
          "The hubs that the token can reach.")
      .class_method(
          "get_hub", "(cls, *, hub_id: str, access_token: str) -> dict",
          [](const kit::Args& args) {
            auto [cls, hub_id, access_token] = args.take<3>();
            std::string url = kit::encoded(cls.attr("PROJECT_BASE_URL")) + "/hubs/" + path_segment(hub_id);
            return get_json(url, bearer_headers(access_token));
          },
          "One hub.")
      .class_method(
          "get_project", "(cls, *, hub_id: str, project_id: str, access_token: str) -> dict",
          [](const kit::Args& args) {
            auto [cls, hub_id, project_id, access_token] = args.take<4>();
            std::string url = kit::encoded(cls.attr("PROJECT_BASE_URL")) + "/hubs/" + path_segment(hub_id) +
                              "/projects/" + path_segment(project_id);
            return get_json(url, bearer_headers(access_token));
          },
          "One project of a hub; an error status when the project is not in that hub.")
      .build();
}

}  // namespace hadrel::external::autodesk
