// _AECDataModelAPI: requests to the GraphQL endpoint of the AEC data model
// service: the hubs visible to a token, and the element groups of a hub.
#include <string>

#include "hadrel/external/autodesk/autodesk.hpp"

namespace hadrel::external::autodesk {
namespace {

// A GraphQL query named by `header` whose `selection` yields one page: the ids
// of its results and the cursor of the next page.
std::string paged_ids_query(const char* header, const char* selection) {
  // For example, the header "query Q" and the selection "items" give a query Q that asks items for
  // the id of each result and for the pagination cursor. Callers that need another field of a
  // result have to extend this text.
  return std::string(header) + " {\n  " + selection +
         " {\n    results {\n      id\n    }\n    pagination {\n      cursor\n    }\n  }\n}";
}

// Calls the static method through the class, so that a subclass or a patch that replaces it takes
// effect.
py::object pagination_variable(py::handle cls, py::handle limit, py::handle cursor) {
  return cls.attr("_get_pagination_variable")(py::arg("limit") = limit, py::arg("cursor") = cursor);
}

}  // namespace

void define_aec_data_model_api(const kit::Module& module) {
  // The address is read once, while the module is being defined, so _BASE_URL must have been added
  // before this function runs. It ends without a slash, which is why the path below starts with
  // one.
  std::string base_url = kit::str(module.module().attr("_BASE_URL"));

  kit::ClassBuilder(module, "_AECDataModelAPI")
      .doc("Requests to the GraphQL endpoint of the AEC data model service.")
      .attr("GRAPHQL_URL", kit::text(base_url + "/aec/graphql"))
      .class_method(
          "_send_request", "(cls, query: str, region: str, access_token: str, variables: dict | None = None) -> dict",
          [](const kit::Args& args) {
            auto [cls, query, region, access_token, variables] = args.take<5>();
            py::dict body = kit::dict({{"query", py::reinterpret_borrow<py::object>(query)}});
            // Variables that are None or empty are left out of the body altogether.
            if (kit::truthy(variables)) body["variables"] = variables;
            py::dict headers = bearer_headers(access_token);
            headers["Region"] = region;
            // The address is looked up on the class for each request, so a replaced GRAPHQL_URL is
            // the one used. The Region header is set on a dictionary built for this request alone.
            return post_json(cls.attr("GRAPHQL_URL"), headers, body);
          },
          "Posts a GraphQL document with its variables; the reply is returned whole, GraphQL errors "
          "included.")
      .class_method(
          "get_hubs", "(cls, *, region: str, access_token: str, limit: int = None, cursor: str = None) -> dict",
          [](const kit::Args& args) {
            auto [cls, region, access_token, limit, cursor] = args.take<5>();
            // The variable is sent even when neither limit nor cursor is given; it is then an
            // empty object.
            py::dict variables = kit::dict({{"pagination", pagination_variable(cls, limit, cursor)}});
            // Built on the first call and reused after that. This works because the text is
            // constant and everything that changes travels in the variables.
            static const std::string query = paged_ids_query("query GetHubs($pagination: PaginationInput)",
                                                             "hubs(pagination: $pagination)");
            return cls.attr("_send_request")(query, region, access_token, variables);
          },
          "One page of the hubs that the token can reach.")
      .class_method(
          "get_element_groups_by_hub",
          "(cls, *, hub_id: str, region: str, access_token: str, file_urn: str | None = None, "
          "limit: int = None, cursor: str = None) -> dict",
          [](const kit::Args& args) {
            auto [cls, hub_id, region, access_token, file_urn, limit, cursor] = args.take<7>();
            // Tested by truth, in line with _get_pagination_variable: a limit of 0 beside a cursor
            // passes, since the zero is dropped there anyway.
            if (kit::truthy(limit) && kit::truthy(cursor))
              kit::raise(PyExc_ValueError, "Cannot provide both limit and cursor");
            // The URN is quoted inside the filter expression; a quote in it
            // would end the text and let the rest act as filter syntax.
            if (!file_urn.is_none() && py::reinterpret_borrow<py::object>(file_urn).contains("'"))
              kit::raise(PyExc_ValueError, "file_urn cannot contain a single quote");
            py::dict variables = kit::dict({{"hubId", py::reinterpret_borrow<py::object>(hub_id)},
                                            {"pagination", pagination_variable(cls, limit, cursor)}});
            // None and the empty text both mean no filter, and the variable is then not sent. A
            // URN of "urn:x:1" gives the expression metadata.fileUrn=='urn:x:1'.
            if (kit::truthy(file_urn))
              variables["filter"] =
                  kit::dict({{"query", kit::text("metadata.fileUrn=='" + kit::str(file_urn) + "'")}});
            static const std::string query = paged_ids_query(
                "query GetElementGroupsByHub($hubId: ID!, $filter: ElementGroupFilterInput, "
                "$pagination: PaginationInput)",
                "elementGroupsByHub(hubId: $hubId, filter: $filter, pagination: $pagination)");
            return cls.attr("_send_request")(query, region, access_token, variables);
          },
          "One page of the element groups of a hub, optionally only those of one file.")
      .static_method(
          "_get_pagination_variable", "(*, limit: int = None, cursor: str = None) -> dict",
          [](const kit::Args& args) {
            auto [limit, cursor] = args.take<2>();
            py::dict pagination;
            // Both entries can appear together: this helper does not choose between them, and a
            // caller for which they exclude each other has to check first, as
            // get_element_groups_by_hub does.
            if (kit::truthy(cursor)) pagination["cursor"] = cursor;
            if (kit::truthy(limit)) pagination["limit"] = limit;
            return pagination;
          },
          "The GraphQL pagination input: 'cursor' and 'limit' when given (a zero limit and an empty "
          "cursor count as not given).")
      .build();
}

}  // namespace hadrel::external::autodesk
