// EntityTypeList and WorkspaceList: the entity types of a workspace and the
// workspaces the client can see, as lazy paged lists. The client's page
// requests build the items; the lists only choose the request.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Makes entity types and workspaces available as Python sequences that fetch on demand. Length,
// indexing and iteration go through the shared paging helpers, which call back into the list's
// `_resolve` with a limit and an offset. `_resolve` forwards these to the client's page request
// and returns its answer unchanged. The constructors store only the client and the selection, so
// creating a list sends no request.
constexpr const char* kListMarker = "::version(v14.9.0)";

py::dict filters_of(py::handle self) { return self.attr("_filters"); }

}  // namespace

// The workspace id is fixed at construction and read by `_resolve` itself, so the paging helpers
// get an empty dict of page arguments.
void define_entity_type_list(const kit::Module& module) {
  kit::ClassBuilder(module, "EntityTypeList")
      .doc(paged_list_doc(kListMarker, "EntityType", "entity_types", "entity_type").c_str())
      .method("__init__", "(self, api: '_API', workspace_id: int)",
              [](const kit::Args& args) {
                auto [self, api, workspace_id] = args.take<3>();
                self.attr("_api") = api;
                self.attr("_workspace_id") = workspace_id;
                return py::object();
              })
      .method(
          "__len__", "(self) -> int", [](const kit::Args& args) { return paged_length(args[0], py::dict()); },
          kPagedLengthDoc)
      .method(
          "__getitem__", "(self, index: int) -> EntityType",
          [](const kit::Args& args) { return paged_item(args[0], args[1], py::dict()); }, kPagedItemDoc)
      .method(
          "__iter__", "(self) -> Iterator[EntityType]",
          [](const kit::Args& args) { return name("_iter_paginated_response")(args[0].attr("_resolve")); },
          kPagedIterDoc)
      .method("_resolve", "(self, *, limit: int, offset: int) -> Tuple[int, List[EntityType]]",
              [](const kit::Args& args) {
                auto [self, limit, offset] = args.take<3>();
                // The answer pairs a count with the page's items; the signature promises that
                // shape to the paging helpers.
                return self.attr("_api").attr("_request_entity_types")(
                    py::arg("workspace_id") = self.attr("_workspace_id"), py::arg("limit") = limit,
                    py::arg("offset") = offset);
              })
      .build();
}

// Here the selection travels the long way round: `_filters` is handed to the paging helpers, which
// pass it back to `_resolve` as keywords. `WorkspaceList(api, "beam")[0]` thus reaches `_resolve`
// with app_name="beam" and include_archived=False besides limit and offset.
void define_workspace_list(const kit::Module& module) {
  kit::ClassBuilder(module, "WorkspaceList")
      .doc(paged_list_doc(kListMarker, "Workspace", "workspaces", "workspace").c_str())
      .method("__init__", "(self, api: '_API', app_name: str = None, include_archived: bool = False)",
              [](const kit::Args& args) {
                auto [self, api, app_name, include_archived] = args.take<4>();
                self.attr("_api") = api;
                // The keys must match those that `_resolve` looks up: a filter added here but not
                // there would be dropped silently, as `**kwargs` accepts any name.
                self.attr("_filters") = kit::dict({{"app_name", py::reinterpret_borrow<py::object>(app_name)},
                                                   {"include_archived", py::reinterpret_borrow<py::object>(include_archived)}});
                return py::object();
              })
      .method(
          "__len__", "(self) -> int", [](const kit::Args& args) { return paged_length(args[0], filters_of(args[0])); },
          kPagedLengthDoc)
      .method(
          "__getitem__", "(self, index: int) -> Workspace",
          [](const kit::Args& args) { return paged_item(args[0], args[1], filters_of(args[0])); }, kPagedItemDoc)
      .method(
          "__iter__", "(self) -> Iterator[Workspace]",
          [](const kit::Args& args) {
            // The bound method is passed, not a page, so requests are left to the iterator; the
            // filters go along as keywords.
            return name("_iter_paginated_response")(args[0].attr("_resolve"), **filters_of(args[0]));
          },
          kPagedIterDoc)
      .method("_resolve", "(self, *, limit: int, offset: int, **kwargs) -> Tuple[int, List[Workspace]]",
              [](const kit::Args& args) {
                auto [self, limit, offset, kwargs] = args.take<4>();
                // The defaults serve a direct call of `_resolve` without filters: archived
                // workspaces are then left out and no app name is set.
                py::object get = kwargs.attr("get");
                return self.attr("_api").attr("_request_workspaces")(
                    py::arg("limit") = limit, py::arg("offset") = offset,
                    py::arg("include_archived") = get("include_archived", false),
                    py::arg("app_name") = get("app_name", py::none()));
              })
      .build();
}

}  // namespace hadrel::platform_api
