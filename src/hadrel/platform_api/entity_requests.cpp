// Entity read requests: one entity, its parent, and one page of an entity
// listing, already converted into resolved entities and revisions. The lazy
// handles of the module send them when their data is first needed.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// The class is fetched through `name` on each conversion and handed the API object and the
// workspace. The workspace comes from the request's arguments, not from the JSON, so the caller
// has to pass the one it put in the path.
py::object resolved_entity(py::handle api, py::handle json, py::handle workspace_id) {
  return name("_ResolvedEntity").attr("from_json")(json, py::arg("api") = api, py::arg("workspace_id") = workspace_id);
}

// (count, items): every element is converted before the pair is returned, so
// a malformed element fails the whole page.
py::tuple converted_page(const py::object& reply, const std::function<py::object(py::handle)>& convert) {
  // A reply without `count` or `results` raises here, before any element is converted. The count
  // is passed on as the reply states it and is not compared with the number of items: a reply with
  // count 120 and 50 results gives (120, a list of 50).
  py::object count = reply["count"];
  py::object results = reply["results"];
  py::list items;
  for (py::handle element : results) items.append(convert(element));
  return py::make_tuple(count, items);
}

py::tuple entity_page(py::handle api, const py::object& reply, py::handle workspace_id) {
  // Capturing by reference is enough because converted_page calls the converter only before it
  // returns; the lambda must not be stored beyond that.
  return converted_page(reply, [&](py::handle element) { return resolved_entity(api, element, workspace_id); });
}

// The query for a single entity. Its keys and spellings are decided by the Python-visible
// `_entity_query_params`, so a change there reaches single reads and listings alike.
py::object entity_query(py::handle api, py::handle include_params, py::handle privileged) {
  return api.attr("_entity_query_params")(py::arg("include_params") = include_params,
                                          py::arg("privileged") = privileged);
}

// The same builder as entity_query, with the type filter and the page bounds added. None for
// `entity_type_names` means no filter; the callers in this file answer an empty list before they
// get here.
py::object listing_query(py::handle api, py::handle entity_type_names, py::handle include_params,
                         py::handle privileged, py::handle limit, py::handle offset) {
  return api.attr("_entity_query_params")(py::arg("include_params") = include_params,
                                          py::arg("privileged") = privileged,
                                          py::arg("entity_type_names") = entity_type_names, py::arg("limit") = limit,
                                          py::arg("offset") = offset);
}

// An empty type filter matches nothing, so the platform need not be asked.
bool filters_out_everything(py::handle entity_type_names) {
  // None and an empty list mean opposite things. None gives false and the request is sent
  // unfiltered; [] gives true and the caller answers without a request; a list with one name gives
  // false and is sent as a filter.
  return !entity_type_names.is_none() && !kit::truthy(entity_type_names);
}

// Has the same (count, items) shape as converted_page, so callers need no special case. The list
// is made anew for each call, not shared through a static.
py::tuple empty_page() { return py::make_tuple(0, py::list()); }

// The children and the siblings of an entity differ only in path and message.
kit::Body related_entities(const char* relation, const char* what) {
  // The returned body keeps the two raw pointers and runs long after this function has returned,
  // so both must point to text that lives as long as the program, such as the literals passed in
  // add_entity_requests.
  return [relation, what](const kit::Args& args) -> py::object {
    // Arguments are taken by position in the order of kRelatedSignature, with self first: one self
    // and seven keywords make eight. Reordering either side alone would silently swap values.
    auto [self, workspace_id, entity_id, entity_type_names, include_params, privileged, limit, offset] =
        args.take<8>();
    // The privilege check stands before the empty-filter shortcut, so it applies even to a call
    // that would never reach the platform.
    check_privileged(self, privileged);
    if (filters_out_everything(entity_type_names)) return empty_page();
    // The relation is appended straight to the entity's path, which therefore has to end in a
    // slash already; "siblings" adds "siblings/".
    std::string path = entity_path(workspace_id, entity_id) + relation + "/";
    py::object response = send(self, Session::WithRetries, "get", path,
                               listing_query(self, entity_type_names, include_params, privileged, limit, offset));
    check_status(response, "EntityNotFoundError",
                 std::string("Could not find ") + what + " of entity with id " + id_text(entity_id) +
                     ", or you do not have permission to access");
    // The body is parsed only once the status has been accepted, since an error reply need not
    // hold `count` and `results`.
    return entity_page(self, response.attr("json")(), workspace_id);
  };
}

// Shared by the children and sibling requests, whose body is the same function. No parameter has a
// default, so callers must name all of them, including `entity_type_names` when it is None.
constexpr const char* kRelatedSignature =
    "(self, *, workspace_id: int, entity_id: int, entity_type_names: Optional[List[str]], include_params: bool, "
    "privileged: bool, limit: int, offset: int) -> Tuple[int, List[_ResolvedEntity]]";

}  // namespace

// Adds each request as a method and then memoizes it by name, in that order because memoize refers
// to a method already added. As a result a repeated read within one job can give the earlier
// answer even after a write; the docs of the write methods warn of this.
void add_entity_requests(kit::ClassBuilder& api) {
  api.method(
      "_request_entity",
      "(self, *, workspace_id: int, entity_id: int, include_params: bool, privileged: bool) -> '_ResolvedEntity'",
      [](const kit::Args& args) {
        auto [self, workspace_id, entity_id, include_params, privileged] = args.take<5>();
        check_privileged(self, privileged);
        std::string path = entity_path(workspace_id, entity_id);
        // A read changes nothing on the platform, so repeating it after a failed attempt is
        // harmless; the other requests of this file use the retrying session for the same reason.
        py::object response = send(self, Session::WithRetries, "get", path,
                                   entity_query(self, include_params, privileged));
        check_status(response, "EntityNotFoundError",
                     "Could not find entity with id " + id_text(entity_id) +
                         ", or you do not have permission to access");
        // The JSON object is itself the entity here, without the `count` and `results` wrapper of
        // the listings.
        return resolved_entity(self, response.attr("json")(), workspace_id);
      },
      "The entity `entity_id` of the workspace, resolved.");
  memoize(api, "_request_entity");

  api.method(
      "_request_parent_entity",
      "(self, *, workspace_id: int, entity_id: int, include_params: bool, privileged: bool) -> '_ResolvedEntity'",
      [](const kit::Args& args) {
        auto [self, workspace_id, entity_id, include_params, privileged] = args.take<5>();
        check_privileged(self, privileged);
        // A path of its own below the child's: the parent's id is not known beforehand, and the
        // platform finds it from the child.
        std::string path = entity_path(workspace_id, entity_id) + "parent/";
        py::object response = send(self, Session::WithRetries, "get", path,
                                   entity_query(self, include_params, privileged));
        // The child's id, not the parent's; the three specific messages below share it.
        std::string id = id_text(entity_id);
        // Told apart by hand, not through check_status, because the failures have separate
        // messages and 204 is an answer of its own. A 204 reply carries no body, so it must not
        // reach the JSON parsing. The cases have no break: they rely on raise_error throwing, and
        // would otherwise fall through into the next message.
        switch (status_of(response)) {
          case 200:
            return resolved_entity(self, response.attr("json")(), workspace_id);
          case 204:  // a top-level entity
            raise_error("EntityNotFoundError", "Entity " + id + " has no parent");
          case 403:
            raise_error("EntityNotFoundError", "Not permitted to access parent of entity with id " + id);
          case 404:
            raise_error("EntityNotFoundError", "Entity " + id + " not found");
          default:
            raise_internal_error();
        }
      },
      "The parent of the entity `entity_id`, resolved.");
  memoize(api, "_request_parent_entity");

  // Children are read from "entities/" below the parent, the same path to which
  // create_child_entity posts a new child.
  api.method("_request_children_entities", kRelatedSignature, related_entities("entities", "children"),
             "One page of the child entities of `entity_id`: (count, entities).");
  memoize(api, "_request_children_entities");

  api.method("_request_sibling_entities", kRelatedSignature, related_entities("siblings", "siblings"),
             "One page of the sibling entities of `entity_id`: (count, entities).");
  memoize(api, "_request_sibling_entities");

  api.method(
      "_request_root_entities",
      "(self, *, workspace_id: int, entity_type_names: Optional[List[str]], include_params: bool, privileged: bool, "
      "limit: int, offset: int) -> Tuple[int, List[_ResolvedEntity]]",
      [](const kit::Args& args) -> py::object {
        auto [self, workspace_id, entity_type_names, include_params, privileged, limit, offset] = args.take<7>();
        check_privileged(self, privileged);
        // Must follow the privilege check and precede the request, in the same order as in
        // related_entities.
        if (filters_out_everything(entity_type_names)) return empty_page();
        // Root entities have no parent entity to start from, so the path is built from the
        // workspace alone and not with entity_path.
        std::string path = "workspaces/" + kit::path_segment(workspace_id) + "/entities/";
        py::object response = send(self, Session::WithRetries, "get", path,
                                   listing_query(self, entity_type_names, include_params, privileged, limit, offset));
        int status = status_of(response);
        // Only 403 becomes an EntityNotFoundError. Any other status except 200, including 404,
        // ends in the internal error below.
        if (status == 403)
          raise_error("EntityNotFoundError", "Could not find root entities, or you do not have permission to access");
        if (status != 200) {
          // raise_internal_error is given no details, so the response and its text are printed
          // first; afterwards they would be lost to the caller.
          py::print(response, response.attr("text"));
          raise_internal_error();
        }
        return entity_page(self, response.attr("json")(), workspace_id);
      },
      "One page of the root entities of the workspace: (count, entities).");
  memoize(api, "_request_root_entities");

  api.method(
      "_request_entity_revisions",
      "(self, *, workspace_id: int, entity_id: int, include_params: bool, privileged: bool, limit: int, "
      "offset: int) -> Tuple[int, List[EntityRevision]]",
      [](const kit::Args& args) {
        auto [self, workspace_id, entity_id, include_params, privileged, limit, offset] = args.take<7>();
        check_privileged(self, privileged);
        // This query is put together by hand and uses `param_types` for the flag. Python's str
        // gives "True" or "False", and lowering it gives the "true" or "false" that is sent.
        py::dict query = kit::dict({{"param_types", py::str(include_params).attr("lower")()},
                                    {"limit", py::reinterpret_borrow<py::object>(limit)},
                                    {"offset", py::reinterpret_borrow<py::object>(offset)}});
        // Merged last, so a key that the privileged parameters share with the query would take
        // their value.
        query.attr("update")(self.attr("_privileged_query_params")(privileged));
        py::object response =
            send(self, Session::WithRetries, "get", entity_path(workspace_id, entity_id) + "revisions/", query);
        check_status(response, "EntityNotFoundError",
                     "Could not obtain revisions of entity with id " + id_text(entity_id) +
                         ", or you do not have permission to access");
        // Fetched once for the page and used for every element.
        py::object revision_type = name("EntityRevision");
        // Structured bindings cannot be captured directly by a C++17 lambda, hence the explicit
        // copies; `revision_type` is an ordinary local and is taken by reference. The revision
        // needs both ids because its parameters are deserialized with them.
        return converted_page(response.attr("json")(), [&, self = self, workspace_id = workspace_id,
                                                          entity_id = entity_id](py::handle element) {
          return revision_type.attr("_from_json")(element, py::arg("api") = self,
                                                  py::arg("workspace_id") = workspace_id,
                                                  py::arg("entity_id") = entity_id);
        });
      },
      "One page of the revisions of the entity `entity_id`: (count, revisions).");
  memoize(api, "_request_entity_revisions");

  api.method(
      "_request_entities_by_type",
      "(self, *, workspace_id: int, entity_type_id: int, include_params: bool, privileged: bool, limit: int, "
      "offset: int) -> Tuple[int, List[_ResolvedEntity]]",
      [](const kit::Args& args) {
        // The getter of these lists refuses a privileged call itself, when the list is made.
        auto [self, workspace_id, entity_type_id, include_params, privileged, limit, offset] = args.take<7>();
        std::string path = "workspaces/" + kit::path_segment(workspace_id) + "/entity_types/" +
                           kit::path_segment(entity_type_id) + "/entities/";
        // No type filter is passed, since the type is already in the path. That is also why
        // listing_query, which always passes `entity_type_names`, is not used.
        py::object response = send(
            self, Session::WithRetries, "get", path,
            self.attr("_entity_query_params")(py::arg("include_params") = include_params,
                                              py::arg("privileged") = privileged, py::arg("limit") = limit,
                                              py::arg("offset") = offset));
        // There is no not-found error for this listing: a 403 or 404 is reported as an internal
        // error like any other status but 200.
        if (status_of(response) != 200) raise_internal_error();
        return entity_page(self, response.attr("json")(), workspace_id);
      },
      "One page of the entities of the entity type `entity_type_id`: (count, entities).");
  memoize(api, "_request_entities_by_type");
}

}  // namespace hadrel::platform_api
