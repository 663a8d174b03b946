// AutodeskFile: a handle on one file in Autodesk cloud storage, known by its
// URL. What it looks up with an app's token (latest version, hub, element
// group) stays on the object; failures become ValueErrors chained to their
// cause.
#include "hadrel/external/autodesk/autodesk.hpp"

namespace hadrel::external::autodesk {
namespace {

// A walk over AEC hub pages ends at a page without a next cursor, at a cursor
// seen before (a service that hands out the same page again) and after this
// many pages at the latest, so a misbehaving service cannot keep it going.
constexpr int kMaxHubPages = 100;

// A match includes subclasses of the listed types, as in a Python except clause with a tuple.
bool is_error(const py::error_already_set& error, std::initializer_list<py::handle> types) {
  for (py::handle type : types)
    if (error.matches(type)) return true;
  return false;
}

// Looked up for each check, so that a replaced HTTPError in the module is the type compared
// against.
py::object http_error() { return module_attr("HTTPError"); }

// A GraphQL reply that failed answers "data": null (or a null member) beside
// its "errors"; such a member reads as missing, like an absent one.
py::object graphql_member(py::handle value, const char* key) {
  // An absent key raises KeyError by itself, and a null member is given the same error below, so
  // callers handle one type for both. With {"data": null, "errors": [...]}, asking for "data"
  // raises KeyError.
  py::object member = value[key];
  if (member.is_none()) kit::raise(PyExc_KeyError, key);
  return member;
}

// `extraction` names the method of _DataManagementAPI that takes the id out of the URL. It is
// called each time, as nothing is cached, and an empty or missing id becomes a ValueError with
// `message`.
py::object id_from_url(py::handle self, const char* extraction, const char* message) {
  py::object id = module_attr("_DataManagementAPI").attr(extraction)(self.attr("_url"));
  if (!kit::truthy(id)) kit::raise(PyExc_ValueError, message);
  return id;
}

// Serves the stored version if there is one; otherwise it asks for the tip of the item named by
// the file's URL. The version object keeps the token of the call that created it, and later calls
// get that same object whatever token they pass.
py::object latest_version(py::handle self, py::handle access_token) {
  py::object cached = self.attr("_latest_version");
  if (kit::truthy(cached)) return cached;
  py::object data;
  try {
    // Both ids are read inside the try block, so that a URL without them gives the same chained
    // ValueError as a failed request.
    py::object project_id = self.attr("project_id");
    py::object urn = self.attr("urn");
    py::object tip = module_attr("_DataManagementAPI")
                         .attr("get_item_tip")(py::arg("project_id") = project_id, py::arg("item_id") = urn,
                                               py::arg("access_token") = access_token);
    data = tip["data"];
  } catch (py::error_already_set& error) {
    // Bad ids, error statuses and a reply without "data" are translated; other errors, such as a
    // lost connection, pass unchanged.
    if (!is_error(error, {PyExc_ValueError, http_error(), PyExc_KeyError})) throw;
    raise_value_error_from("Request to get latest item version from Autodesk Platform Services failed", error);
  }
  py::object version =
      module_attr("AutodeskFileVersion")(py::arg("_access_token") = access_token, py::arg("_data") = data);
  // Stored only after everything succeeded, so a failed lookup is tried again by the next call.
  self.attr("_latest_version") = version;
  return version;
}

// Finds the hub by trial: it asks each listed hub for the file's project and keeps the first one
// that answers without an error. A first lookup can thus cost one request for the list and one for
// each hub tried.
py::object hub(py::handle self, py::handle access_token) {
  py::object cached = self.attr("_hub");
  if (kit::truthy(cached)) return cached;
  py::object api = module_attr("_DataManagementAPI");
  py::object hubs;
  try {
    hubs = api.attr("get_hubs")(py::arg("access_token") = access_token)["data"];
  } catch (py::error_already_set& error) {
    // A ValueError is not translated at this point; it reaches the caller as it was raised.
    if (!is_error(error, {http_error(), PyExc_KeyError})) throw;
    raise_value_error_from("Request to get hubs from Autodesk Platform Services failed", error);
  }
  for (py::handle candidate : hubs) {
    py::object hub_id = candidate.attr("get")("id");
    // Without an id there is nothing to ask the service for, so the entry is passed over.
    if (!kit::truthy(hub_id)) continue;
    try {
      // Only success counts: the file's project lies in the hub that knows it.
      api.attr("get_project")(py::arg("hub_id") = hub_id, py::arg("project_id") = self.attr("project_id"),
                              py::arg("access_token") = access_token);
    } catch (py::error_already_set& error) {
      // An error status only means that this hub does not give access to the project, so the next
      // one is tried. A ValueError, for instance from a URL without a project id, would be the
      // same for every hub and ends the walk.
      if (error.matches(http_error())) continue;
      if (!error.matches(PyExc_ValueError)) throw;
      raise_value_error_from("Request to get project from Autodesk Platform Services failed", error);
    }
    self.attr("_hub") = candidate;
    // The loop variable is a borrowed reference, so the caller is given one of its own.
    return py::reinterpret_borrow<py::object>(candidate);
  }
  // Reached when the list is empty as well as when none of its hubs knows the project.
  kit::raise(PyExc_ValueError, "No hub found");
}

// Collects the hubs of all pages into one list, following the cursor from page to page. An error
// on a later page discards the hubs gathered so far, so the caller gets the whole walk or a
// ValueError.
py::list aec_hubs(py::handle region, py::handle access_token) {
  py::object api = module_attr("_AECDataModelAPI");
  py::list hubs;
  py::list seen_cursors;
  // None asks for the first page.
  py::object cursor = py::none();
  try {
    for (int page_number = 0; page_number < kMaxHubPages; ++page_number) {
      py::object page = api.attr("get_hubs")(py::arg("region") = region, py::arg("access_token") = access_token,
                                             py::arg("cursor") = cursor);
      py::object hub_page = graphql_member(graphql_member(page, "data"), "hubs");
      // The results are added before the cursor is checked, so the last page counts too. If the
      // service returns the cursors "a", "b" and "a", three pages are read and the walk stops at
      // the repeated "a".
      for (py::handle result : graphql_member(hub_page, "results")) hubs.append(result);
      // The pagination object itself must be present, while its cursor may be null, which marks
      // the last page.
      cursor = graphql_member(hub_page, "pagination")["cursor"];
      // An empty cursor would ask for the first page again.
      if (!kit::truthy(cursor) || seen_cursors.contains(cursor)) break;
      seen_cursors.append(cursor);
    }
  } catch (py::error_already_set& error) {
    if (!is_error(error, {http_error(), PyExc_KeyError})) throw;
    raise_value_error_from("Request to get AEC Data Model hubs from Autodesk Platform Services failed", error);
  }
  return hubs;
}

// Goes from the file's hub to its region, from the region to the AEC hubs, and asks each of those
// for element groups filtered by the file's URN. The first group found is stored and its id
// returned. The AEC hubs are listed afresh because their ids come from a different service than
// the one behind _get_hub.
py::object element_group_id(py::handle self, py::handle access_token) {
  py::object cached = self.attr("_aec_data_model_element_group");
  if (kit::truthy(cached)) return cached["id"];
  // Called outside the try block below, so a failure to find the region ends the lookup with its
  // own message.
  py::object region = self.attr("get_region")(access_token);
  py::object api = module_attr("_AECDataModelAPI");
  for (py::handle aec_hub : aec_hubs(region, access_token)) {
    try {
      py::object hub_id = aec_hub["id"];
      // The URN is part of the filter, so the groups that come back belong to this file and taking
      // the first one is enough.
      py::object urn = self.attr("urn");
      py::object reply = api.attr("get_element_groups_by_hub")(
          py::arg("hub_id") = hub_id, py::arg("region") = region, py::arg("access_token") = access_token,
          py::arg("file_urn") = urn);
      py::object groups =
          graphql_member(graphql_member(graphql_member(reply, "data"), "elementGroupsByHub"), "results");
      // An empty result list raises IndexError here, which the handler takes as a sign to try the
      // next hub.
      self.attr("_aec_data_model_element_group") = groups[py::int_(0)];
      return self.attr("_aec_data_model_element_group")["id"];
    } catch (py::error_already_set& error) {
      // An error status, a failed GraphQL reply and an empty list all count as "not in this hub".
      // A ValueError comes from the file's own URL or URN, which no other hub would change, so it
      // stops the search.
      if (is_error(error, {http_error(), PyExc_KeyError, PyExc_IndexError})) continue;
      if (!error.matches(PyExc_ValueError)) throw;
      raise_value_error_from(
          "Request to get AEC Data Model element groups from Autodesk Platform Services failed", error);
    }
  }
  // Errors of single hubs have been dropped by now, so this message also covers the case in which
  // every hub refused the request.
  kit::raise(PyExc_ValueError, "AEC Data Model Element Group ID not found");
}

}  // namespace

void define_autodesk_file(const kit::Module& module) {
  kit::ClassBuilder(module, "AutodeskFile")
      .doc("A file in Autodesk cloud storage, known by its URL.\n\n"
           "Every lookup takes an access token that the app supplies; what a lookup finds (latest "
           "version, hub, element group) is kept on the object and served again without a request.")
      .method("__init__", "(self, url: str)",
              [](const kit::Args& args) {
                auto [self, url] = args.take<2>();
                // The URL is stored unchecked; one without usable ids is noticed only when `urn`
                // or `project_id` is read.
                self.attr("_url") = url;
                // None marks a lookup that has not succeeded yet. The three fields are filled
                // independently and are not cleared again by the methods here, so a new object is
                // needed to see a later state of the file.
                self.attr("_latest_version") = py::none();
                self.attr("_hub") = py::none();
                self.attr("_aec_data_model_element_group") = py::none();
                return py::object();
              })
      .property(
          "url", [](const kit::Args& args) { return py::object(args[0].attr("_url")); }, nullptr, "The file's URL.",
          "(self) -> str")
      .property(
          "urn",
          [](const kit::Args& args) {
            return id_from_url(args[0], "extract_item_id_from_url", "Could not extract urn (item id) from URL");
          },
          nullptr, "The file's URN: the item id in its URL.", "(self) -> str")
      .property(
          "project_id",
          [](const kit::Args& args) {
            return id_from_url(args[0], "extract_project_id_from_url", "Could not extract project id from URL");
          },
          nullptr, "The project id in the file's URL.", "(self) -> str")
      .method(
          "get_hub_id", "(self, access_token: str) -> str",
          [](const kit::Args& args) -> py::object {
            auto [self, access_token] = args.take<2>();
            try {
              // Goes through the object's own _get_hub, so the first call may send requests and
              // later ones use the stored hub.
              return self.attr("_get_hub")(access_token)["id"];
            } catch (py::error_already_set& error) {
              if (!is_error(error, {PyExc_ValueError, PyExc_KeyError})) throw;
              raise_value_error_from("Could not obtain hub id", error);
            }
          },
          "The id of the hub that holds the file.")
      .method(
          "get_region", "(self, access_token: str) -> str",
          [](const kit::Args& args) {
            auto [self, access_token] = args.take<2>();
            py::object found;
            try {
              // Shares the hub stored by _get_hub, so asking for the region after the hub id needs
              // no further request.
              found = self.attr("_get_hub")(access_token);
            } catch (py::error_already_set& error) {
              // The messages nest: a failed project request arrives here as a ValueError with its
              // own cause, and becomes the cause of this one.
              if (!error.matches(PyExc_ValueError)) throw;
              raise_value_error_from("Could not obtain hub region", error);
            }
            return py::object(found["attributes"]["region"]);
          },
          "The region of the hub that holds the file.")
      .method(
          "get_latest_version", "(self, access_token: str)",
          [](const kit::Args& args) { return latest_version(args[0], args[1]); },
          "The file's latest version; fetched once, then kept.")
      .method(
          "get_aec_data_model_element_group_id", "(self, access_token: str) -> str",
          [](const kit::Args& args) { return element_group_id(args[0], args[1]); },
          "The id of the file's element group in the AEC data model; looked up once, then kept.")
      .method(
          "_get_hub", "(self, access_token: str) -> dict",
          [](const kit::Args& args) { return hub(args[0], args[1]); },
          "The hub object, from the project service's hub list, whose hub holds the file's project.")
      .build();
}

}  // namespace hadrel::external::autodesk
