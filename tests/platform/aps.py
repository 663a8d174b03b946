"""An in-memory stand-in for the Autodesk Platform Services routes that the SDK uses.

It adds its routes to a `LoopbackPlatform`: the project service (hub list, one
hub, one project of a hub), the data service (an item's tip version), the
object storage service (a signed download link, and the download behind it)
and the AEC data model GraphQL endpoint (hubs and element groups, in pages).

Every route checks the headers its call must carry: the bearer token, and on
the GraphQL endpoint the hub region too. Ids in paths are percent-decoded, as
the service does, before they are looked up.
"""

from __future__ import annotations

import json
import re
from urllib.parse import quote, unquote

from hadrel_test_platform import LoopbackPlatform, Request, Response

TOKEN = "aps-token-3f9c1e7a"
GRAPHQL_PATH = "/aec/graphql"
_FILTER = re.compile(r"metadata\.fileUrn=='([^']*)'")


def segment(value: str) -> str:
    """An id as it stands in a request path."""
    return quote(value, safe="")


class FakeAutodeskPlatformServices:
    def __init__(self, server: LoopbackPlatform, *, region: str = "US", page_size: int = 2) -> None:
        self.server = server
        self.token = TOKEN
        self.region = region
        self.page_size = page_size
        self.hubs: list[dict] = []
        self.projects: set[tuple[str, str]] = set()  # (hub id, project id)
        self.aec_hubs: list[dict] = []
        self.served: list[dict] = []  # the JSON bodies answered, in order
        self._tips: dict[tuple[str, str], dict] = {}
        self._objects: dict[tuple[str, str], int] = {}
        self._contents: list[bytes] = []
        self._element_groups: dict[str, list[dict]] = {}
        route = server.route
        route("GET", "/project/v1/hubs", self._rest(lambda ids: {"data": self.hubs}))
        route("GET", "/project/v1/hubs/{hub_id}", self._rest(self._hub))
        route("GET", "/project/v1/hubs/{hub_id}/projects/{project_id}", self._rest(self._project))
        route("GET", "/data/v1/projects/{project_id}/items/{item_id}/tip", self._rest(self._tip))
        route("GET", "/oss/v2/buckets/{bucket_key}/objects/{object_key}/signeds3download",
              self._rest(self._signed_link))
        route("GET", "/download/{number}", self._download)
        route("POST", GRAPHQL_PATH, self.answer_graphql)

    # ---- the store -----------------------------------------------------------------

    def add_hub(self, hub_id: str, *, projects: tuple[str, ...] = (), region: str | None = None) -> dict:
        hub = {"type": "hubs", "id": hub_id,
               "attributes": {"name": f"Hub {hub_id}", "region": region or self.region}}
        self.hubs.append(hub)
        self.projects.update((hub_id, project_id) for project_id in projects)
        return hub

    def add_item(self, project_id: str, item_id: str, *, content: bytes, version: int = 1,
                 bucket_key: str = "wip.dm.prod", object_key: str | None = None) -> dict:
        """An item whose tip is a version stored under bucket_key/object_key; returns the version."""
        object_key = object_key or f"{item_id.rsplit(':', 1)[-1]}-v{version}.rvt"
        href = f"{self.server.url}/oss/v2/buckets/{segment(bucket_key)}/objects/{segment(object_key)}"
        data = {
            "type": "versions",
            "id": f"{item_id.replace('lineage', 'fs.file')}?version={version}",
            "attributes": {"name": "model.rvt", "versionNumber": version},
            "relationships": {"storage": {"data": {"type": "objects", "id": f"urn:oss:{bucket_key}/{object_key}"},
                                          "meta": {"link": {"href": href}}}},
        }
        self._tips[(project_id, item_id)] = data
        self.add_object(bucket_key, object_key, content)
        return data

    def add_object(self, bucket_key: str, object_key: str, content: bytes) -> None:
        self._contents.append(content)
        self._objects[(bucket_key, object_key)] = len(self._contents)

    def add_aec_hub(self, hub_id: str, *, element_groups: tuple[tuple[str, str], ...] = ()) -> None:
        """An AEC data model hub with element groups given as (group id, file URN)."""
        self.aec_hubs.append({"id": hub_id})
        self._element_groups[hub_id] = [{"id": group_id, "fileUrn": urn} for group_id, urn in element_groups]

    # ---- what the SDK sent -----------------------------------------------------------

    def graphql_requests(self) -> list[dict]:
        return [request.json() for request in self.server.requests if request.path == GRAPHQL_PATH]

    def paths(self) -> list[str]:
        return [request.path for request in self.server.requests]

    # ---- the REST services -------------------------------------------------------------

    def _rest(self, lookup):
        """A route that checks the token and answers what `lookup` finds for the decoded ids, or 404."""
        def handler(request: Request) -> Response:
            if request.headers.get("Authorization") != f"Bearer {self.token}":
                return Response.json({"developerMessage": "The token is not valid."}, 401)
            found = lookup({name: unquote(value) for name, value in request.path_params.items()})
            if found is None:
                return Response.json({"developerMessage": "Not found."}, 404)
            self.served.append(found)
            return Response.json(found)
        return handler

    def _hub(self, ids: dict) -> dict | None:
        hub = next((hub for hub in self.hubs if hub.get("id") == ids["hub_id"]), None)
        return hub and {"data": hub}

    def _project(self, ids: dict) -> dict | None:
        if (ids["hub_id"], ids["project_id"]) in self.projects:
            return {"data": {"type": "projects", "id": ids["project_id"]}}
        return None

    def _tip(self, ids: dict) -> dict | None:
        data = self._tips.get((ids["project_id"], ids["item_id"]))
        return data and {"jsonapi": {"version": "1.0"}, "data": data}

    def _signed_link(self, ids: dict) -> dict | None:
        number = self._objects.get((ids["bucket_key"], ids["object_key"]))
        return number and {"status": "complete", "url": f"{self.server.url}/download/{number}?signature=s1"}

    def _download(self, request: Request) -> Response:
        # A signed link needs no token.
        return Response(200, self._contents[int(request.path_params["number"]) - 1])

    # ---- the GraphQL endpoint ------------------------------------------------------------

    def answer_graphql(self, request: Request) -> Response:
        if request.headers.get("Authorization") != f"Bearer {self.token}":
            return Response.json({"errors": [{"message": "The token is not valid."}]}, 401)
        if request.headers.get("Region") != self.region:
            return Response.json({"errors": [{"message": "Unknown or missing region"}]}, 400)
        if not request.headers.get("Content-Type", "").startswith("application/json"):
            return Response.json({"errors": [{"message": "Expected a JSON body"}]}, 415)
        body = json.loads(request.body)
        variables = body.get("variables", {})
        document = body["query"]
        if document.startswith("query GetHubs("):
            return Response.json({"data": {"hubs": self._page(self.aec_hubs, variables.get("pagination", {}))}})
        if document.startswith("query GetElementGroupsByHub("):
            groups = self._element_groups.get(variables.get("hubId"))
            if groups is None:
                return Response.json({"data": None, "errors": [{"message": "Hub not found"}]})
            if "filter" in variables:
                wanted = _FILTER.fullmatch(variables["filter"]["query"])
                if wanted is None:
                    return Response.json({"data": None, "errors": [{"message": "Invalid filter"}]})
                groups = [group for group in groups if group["fileUrn"] == wanted[1]]
            matching = [{"id": group["id"]} for group in groups]
            return Response.json({"data": {"elementGroupsByHub": self._page(matching, variables.get("pagination", {}))}})
        return Response.json({"errors": [{"message": "Unknown document"}]}, 400)

    def _page(self, results: list[dict], pagination: dict) -> dict:
        start = int(pagination["cursor"].removeprefix("after:")) if "cursor" in pagination else 0
        end = start + pagination.get("limit", self.page_size)
        cursor = f"after:{end}" if end < len(results) else None
        return {"results": results[start:end], "pagination": {"cursor": cursor}}
