// EntityList: the children or siblings of an entity, the root entities of a
// workspace, or the entities of one entity type, as a lazy paged list whose
// items are already resolved Entity handles.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// One page of the listing the list's relation names, as the client returns it.
py::object request_listing(py::handle self, py::handle include_params, py::handle limit, py::handle offset) {
  // Children and siblings are requested by the id of the origin, root entities and entities of a
  // type by the workspace. The reply goes back unchanged, and `_resolve` unpacks it as a pair of
  // count and entities.
  py::object api = self.attr("_api");
  py::object relation = self.attr("_relation");
  py::object workspace_id = self.attr("_workspace_id");
  bool children = text_equals(relation, "children");
  if (children || text_equals(relation, "siblings")) {
    // Both client methods take the same keyword arguments, so the name is the one thing that
    // differs.
    py::object request = api.attr(children ? "_request_children_entities" : "_request_sibling_entities");
    // Reading the origin's id can itself send requests. A one-step handle answers from its stored
    // id, while a handle from `parent()` walks its path for the first page and answers from its
    // kept result for later ones.
    return request(py::arg("workspace_id") = workspace_id, py::arg("entity_id") = self.attr("_origin").attr("id"),
                   py::arg("entity_type_names") = self.attr("_entity_type_names"),
                   py::arg("include_params") = include_params, py::arg("privileged") = self.attr("_privileged"),
                   py::arg("limit") = limit, py::arg("offset") = offset);
  }
  if (text_equals(relation, "root"))
    return api.attr("_request_root_entities")(
        py::arg("workspace_id") = workspace_id, py::arg("entity_type_names") = self.attr("_entity_type_names"),
        py::arg("include_params") = include_params, py::arg("privileged") = self.attr("_privileged"),
        py::arg("limit") = limit, py::arg("offset") = offset);
  if (text_equals(relation, "types")) {
    // Looked up for every page: the list keeps nothing between requests.
    py::object type_name = self.attr("_entity_type_names")[py::int_(0)];
    // Element 0 exists because the constructor refuses the `types` relation with None or an empty
    // list of names.
    py::object type_id = api.attr("_request_entity_type_id")(workspace_id, type_name);
    return api.attr("_request_entities_by_type")(
        py::arg("workspace_id") = workspace_id, py::arg("entity_type_id") = type_id,
        py::arg("include_params") = include_params, py::arg("privileged") = self.attr("_privileged"),
        py::arg("limit") = limit, py::arg("offset") = offset);
  }
  // The constructor does not compare the relation with the four known names, so an unknown one
  // that comes with an origin is reported here, when a page is requested.
  kit::raise(PyExc_NotImplementedError);
}

}  // namespace

void define_entity_list(const kit::Module& module) {
  kit::ClassBuilder(module, "EntityList")
      .doc(paged_list_doc("", "Entity", "children", "child").c_str())
      .method("__init__",
              "(self, api: '_API', workspace_id: int, relation: str, origin: Optional[Entity], "
              "entity_type_names: Optional[List[str]], include_params: bool, *, privileged: bool = False)",
              [](const kit::Args& args) {
                auto [self, api, workspace_id, relation, origin, entity_type_names, include_params, privileged] =
                    args.take<8>();
                bool of_workspace = text_equals(relation, "root") || text_equals(relation, "types");
                // Two booleans are compared, so both wrong pairings are caught: `root` with an
                // origin gives true against false, and `children` without one gives false against
                // true. `types` with None gives true on both sides and passes.
                if (of_workspace != origin.is_none())
                  kit::raise(PyExc_TypeError,
                             "Invalid combination: origin is None if and only if relation == 'root' | 'types'");
                // For other relations the names are an optional filter and may be None; here the
                // first name decides what is listed.
                if (text_equals(relation, "types") && !kit::truthy(entity_type_names))
                  kit::raise(PyExc_TypeError,
                             "Invalid combination: entity_type_names must be set if relation == 'types'");
                self.attr("_api") = api;
                self.attr("_workspace_id") = workspace_id;
                self.attr("_relation") = relation;
                // The handle is stored rather than its id, so building a list sends no read even
                // when the origin's path has yet to be walked.
                self.attr("_origin") = origin;
                self.attr("_include_params") = include_params;
                self.attr("_entity_type_names") = entity_type_names;
                self.attr("_privileged") = privileged;
                return py::object();
              })
      .method("__len__", "(self) -> int", paged_length_without_params, kPagedLengthDoc)
      .method(
          "__getitem__", "(self, index: int) -> Entity",
          [](const kit::Args& args) {
            auto [self, index] = args.take<2>();
            // The list's own `include_params` is passed along so that an item fetched by index
            // carries the same data as one met while iterating.
            return paged_item(self, index, kit::dict({{"include_params", self.attr("_include_params")}}));
          },
          kPagedItemDoc)
      .method(
          "__iter__", "(self) -> Iterator[Entity]",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // The pager receives the bound `_resolve` itself, so the keyword names of that method
            // and its pair of count and items must keep matching what the pager expects.
            return name("_iter_paginated_response")(self.attr("_resolve"),
                                                    py::arg("include_params") = self.attr("_include_params"));
          },
          kPagedIterDoc)
      .method("_resolve",
              "(self, *, include_params: bool, limit: int, offset: int) -> Tuple[int, List[Entity]]",
              [](const kit::Args& args) {
                auto [self, include_params, limit, offset] = args.take<4>();
                // The count is passed on as the client gave it, not recomputed from the entities
                // of this page.
                auto [count, resolved_entities] = kit::unpack_pair(request_listing(self, include_params, limit, offset));
                // `_from_resolved` fills the handle's kept result, so its name, type and summary
                // need no further read; `last_saved_params` needs one if the page came without
                // parameters. The path of such a handle records privileged=False whatever the flag
                // of this list, so a later read through it is not privileged.
                py::object from_resolved = name("Entity").attr("_from_resolved");
                py::object workspace_id = self.attr("_workspace_id");
                py::list entities;
                for (py::handle resolved : resolved_entities)
                  entities.append(from_resolved(resolved, py::arg("workspace_id") = workspace_id));
                return py::make_tuple(count, entities);
              })
      .build();
}

}  // namespace hadrel::platform_api
