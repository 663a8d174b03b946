// Entity types of a workspace, and the lookups that turn the name of an
// entity type or of an app into its platform id.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// (count, items) of a listing whose items `type_name`._from_json(api, item) builds.
py::tuple record_page(py::handle api, const py::object& response, const char* type_name) {
  // Checked before the body is parsed. No status gets a message of its own here, so a refused
  // listing is reported as an internal error.
  if (status_of(response) != 200) raise_internal_error();
  py::object reply = response.attr("json")();
  py::object count = reply["count"];
  py::object results = reply["results"];
  // The class method is fetched once and then called for each item of the page.
  py::object from_json = name(type_name).attr("_from_json");
  py::list items;
  // Platform order is kept. A failing item ends the whole page, so no partial list is returned.
  for (py::handle item : results) items.append(from_json(api, item));
  return py::make_tuple(count, items);
}

// The id of the first item of the walk whose name equals `wanted` exactly;
// later pages are not asked for once it is found. None when no item has it.
py::object first_id_named(const py::object& walk, py::handle wanted) {
  // The walk is lazy, which is what makes the early return save requests: for a name on the second
  // page of five, the last three are not read. If several items share the name, the first in
  // platform order wins.
  for (py::handle item : walk)
    if (py::object(item.attr("name")).equal(wanted)) return item.attr("id");
  // This is a null object and not Python's None. Callers test it with `!id`, which looks at the
  // pointer and not at the value, so a found id of 0 would still count as found.
  return py::object();
}

}  // namespace

// The public getters settle the workspace and leave the reading to the `_request_` methods. The
// two name lookups are not memoized themselves, but the listing pages they walk are, so a repeated
// lookup can be answered from pages already read, and a type or app added meanwhile may not be
// found.
void add_entity_types(kit::ClassBuilder& api) {
  api.method(
         "get_entity_type", "(self, id_: int, *, workspace_id: int = None) -> 'EntityType'",
         [](const kit::Args& args) {
           auto [self, id, workspace_id] = args.take<3>();
           // Settled before the memoized request is called, so a default workspace and the same
           // one given explicitly lead to the same arguments.
           py::object workspace = workspace_or_job(workspace_id);
           return self.attr("_request_entity_type")(py::arg("workspace_id") = workspace,
                                                    py::arg("entity_type_id") = id);
         },
         " Get the entity type with given id.\n\n"
         ":param id_: entity_type_id\n"
         ":param workspace_id: the workspace (default = the workspace of the running app).\n")
      .method(
          "get_entity_types", "(self, *, workspace_id: int = None) -> 'EntityTypeList'",
          [](const kit::Args& args) {
            auto [self, workspace_id] = args.take<2>();
            py::object workspace = workspace_or_job(workspace_id);
            // Only the list object is made here, so a bad workspace or missing permission shows up
            // when the list is first used.
            return name("EntityTypeList")(py::arg("api") = self, py::arg("workspace_id") = workspace);
          },
          " Get the entity types of the workspace; they are read when the list is first used.\n\n"
          ":param workspace_id: the workspace (default = the workspace of the running app).\n")
      .method(
          "_request_app_id", "(self, app_name: str) -> int",
          [](const kit::Args& args) {
            auto [self, app_name] = args.take<2>();
            // `search` goes along to `_request_apps` for each page and narrows the listing, but it
            // does not replace the exact comparison in first_id_named, which decides which app is
            // meant.
            py::object walk =
                name("_iter_paginated_response")(self.attr("_request_apps"), py::arg("search") = app_name);
            py::object id = first_id_named(walk, app_name);
            // An unknown name is a ValueError, not one of the platform's error types. The null
            // object must not get past this line, as it would be returned in place of an id.
            if (!id) kit::raise(PyExc_ValueError, "App '" + kit::str(app_name) + "' does not exist");
            return id;
          },
          "The id of the first app named exactly `app_name`.");

  api.method(
      "_request_entity_type",
      "(self, *, workspace_id: int, entity_type_id: int) -> 'EntityType'",
      [](const kit::Args& args) {
        auto [self, workspace_id, entity_type_id] = args.take<3>();
        py::object response =
            send(self, Session::WithRetries, "get",
                 "workspaces/" + kit::path_segment(workspace_id) + "/entity_types/" + kit::path_segment(entity_type_id) + "/");
        // Has to precede the parsing below, which expects the JSON of one entity type.
        check_status(response, "ResourceNotFoundError",
                     "Could not find entity type with id " + id_text(entity_type_id) +
                         ", or you do not have permission to access");
        // The argument order, API first and JSON second, is that of record_page, and differs from
        // EntityRevision, whose `_from_json` takes the JSON first.
        return name("EntityType").attr("_from_json")(self, response.attr("json")());
      },
      "The entity type `entity_type_id` of the workspace.");
  memoize(api, "_request_entity_type");

  api.method(
      "_request_entity_types",
      "(self, *, workspace_id: int, limit: int, offset: int) -> Tuple[int, List[EntityType]]",
      [](const kit::Args& args) {
        auto [self, workspace_id, limit, offset] = args.take<4>();
        // The arguments are borrowed handles, so each is turned into an owning object before it
        // enters the dictionary.
        py::dict query = kit::dict({{"limit", py::reinterpret_borrow<py::object>(limit)},
                                    {"offset", py::reinterpret_borrow<py::object>(offset)}});
        py::object response = send(self, Session::WithRetries, "get",
                                   "workspaces/" + kit::path_segment(workspace_id) + "/entity_types/", query);
        // The status is judged inside record_page, so the response is handed over unchecked.
        return record_page(self, response, "EntityType");
      },
      "One page of the entity types of the workspace: (count, entity types).");
  memoize(api, "_request_entity_types");

  api.method(
      "_request_entity_type_id", "(self, workspace_id: int, entity_type_name: str) -> int",
      [](const kit::Args& args) {
        auto [self, workspace_id, entity_type_name] = args.take<3>();
        // The bound, memoized listing method is handed to the iterator, which adds `limit` and
        // `offset` itself; only the workspace has to be fixed here. The writes call this lookup
        // before they send anything that needs a type id.
        py::object walk = name("_iter_paginated_response")(self.attr("_request_entity_types"),
                                                           py::arg("workspace_id") = workspace_id);
        py::object id = first_id_named(walk, entity_type_name);
        if (!id) kit::raise(PyExc_ValueError, "Entity type '" + kit::str(entity_type_name) + "' does not exist");
        return id;
      },
      "The id of the first entity type of the workspace named exactly `entity_type_name`.");

  // The app listing belongs with the workspaces; the app-id lookup above walks it.
  api.method(
      "_request_apps",
      "(self, *, limit: int, offset: int, search: str = None) -> Tuple[int, List[App]]",
      [](const kit::Args& args) {
        auto [self, limit, offset, search] = args.take<4>();
        py::dict query = kit::dict({{"limit", py::reinterpret_borrow<py::object>(limit)},
                                    {"offset", py::reinterpret_borrow<py::object>(offset)}});
        // The key is left out altogether when no search is given, so a plain listing sends just
        // the page bounds.
        if (!search.is_none()) query["search"] = search;
        py::object response = send(self, Session::WithRetries, "get", "apps/", query);
        return record_page(self, response, "App");
      },
      "One page of the apps, narrowed by `search` when it is given: (count, apps).");
  memoize(api, "_request_apps");
}

}  // namespace hadrel::platform_api
