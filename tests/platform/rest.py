"""The platform's REST API, played over an in-memory store.

Installed on a LoopbackPlatform under /api/. Requests must carry a known token
("Bearer <token>"); entities marked `restricted` are answered with 403 unless the
request is privileged and made with the app token.
"""

from __future__ import annotations

import itertools
from dataclasses import dataclass, field
from datetime import datetime, timezone
from typing import Any
from urllib.parse import unquote

from hadrel_test_platform import LoopbackPlatform, Request, Response

APP_TOKEN = "app-job-token"
PERSONAL_TOKEN = "hdrl_personal-token"


@dataclass
class Revision:
    id: int
    created_at: str
    properties: dict | None
    param_types: dict | None
    previous_revision_id: int | None

    def to_json(self) -> dict:
        return {"id": self.id, "created_at": self.created_at, "param_types": self.param_types,
                "properties": self.properties, "previous_revision_id": self.previous_revision_id}


@dataclass
class Entity:
    id: int
    workspace_id: int
    name: str
    entity_type: int
    parent: int | None
    properties: dict | None = None
    param_types: dict | None = None
    summary: dict | None = None
    restricted: bool = False
    filename: str | None = None
    revisions: list[Revision] = field(default_factory=list)


class RestPlatform:
    def __init__(self, server: LoopbackPlatform) -> None:
        self.server = server
        self.tokens = {APP_TOKEN: "app", PERSONAL_TOKEN: "personal"}
        self.entity_types: dict[int, dict[int, dict[str, Any]]] = {}
        self.entities: dict[int, Entity] = {}
        self.stored_files: dict[str, bytes] = {}
        self.temporary_files: dict[str, tuple[str, str | None]] = {}  # key: file name and view type asked for
        self.apps: list[dict[str, Any]] = []
        # OAuth2 integrations by name: "ready", "needs_login" or "unassigned" (to this app).
        self.integrations: dict[str, str] = {}
        self.issued_access_tokens: list[str] = []
        self._ids = itertools.count(1)
        self._install()

    @property
    def host(self) -> str:
        return self.server.url + "/api/"

    # ---- the store ---------------------------------------------------------------

    def add_entity_type(self, workspace_id: int, class_name: str, **extra: Any) -> int:
        type_id = next(self._ids)
        self.entity_types.setdefault(workspace_id, {})[type_id] = {"id": type_id, "class_name": class_name, **extra}
        return type_id

    def add_entity(self, workspace_id: int, name: str, entity_type: int, parent: int | None = None,
                   **fields: Any) -> int:
        entity_id = next(self._ids)
        self.entities[entity_id] = Entity(entity_id, workspace_id, name, entity_type, parent, **fields)
        return entity_id

    def add_app(self, name: str) -> int:
        app_id = next(self._ids)
        self.apps.append({"id": app_id, "name": name})
        return app_id

    def add_integration(self, name: str, state: str = "ready") -> None:
        self.integrations[name] = state

    def add_revision(self, entity_id: int, created_at: str, properties: dict | None = None,
                     param_types: dict | None = None) -> int:
        entity = self.entities[entity_id]
        previous = entity.revisions[0].id if entity.revisions else None
        revision = Revision(next(self._ids), created_at, properties, param_types, previous)
        entity.revisions.insert(0, revision)
        return revision.id

    def requests_to(self, path: str, method: str | None = None) -> list[Request]:
        """The requests made to /api/<path>, optionally of one method."""
        return [r for r in self.server.requests
                if r.path == "/api/" + path and (method is None or r.method == method)]

    # ---- routes --------------------------------------------------------------------

    def _install(self) -> None:
        routes = {
            ("GET", "workspaces/{workspace}/entities/{entity}/"): self._get_entity,
            ("GET", "workspaces/{workspace}/entities/{entity}/parent/"): self._get_parent,
            ("GET", "workspaces/{workspace}/entities/{entity}/entities/"): self._get_children,
            ("GET", "workspaces/{workspace}/entities/{entity}/siblings/"): self._get_siblings,
            ("GET", "workspaces/{workspace}/entities/"): self._get_roots,
            ("GET", "workspaces/{workspace}/entity_types/{entity_type}/entities/"): self._get_by_type,
            ("GET", "workspaces/{workspace}/entities/{entity}/revisions/"): self._get_revisions,
            ("GET", "workspaces/{workspace}/entity_types/"): self._get_entity_types,
            ("GET", "workspaces/{workspace}/entity_types/{entity_type}/"): self._get_entity_type,
            ("POST", "workspaces/{workspace}/entities/{entity}/entities/"): self._create_child,
            ("PATCH", "workspaces/{workspace}/entities/{entity}/"): self._set_params,
            ("POST", "workspaces/{workspace}/entities/{entity}/rename/"): self._rename,
            ("DELETE", "workspaces/{workspace}/entities/{entity}/"): self._delete,
            ("POST", "workspaces/{workspace}/entity_types/{entity_type}/upload/"): self._upload_url,
            ("GET", "apps/"): self._get_apps,
            ("POST", "integrations/oauth2/{integration}/rotate_access_token/"): self._rotate_access_token,
            ("POST", "storage/temporary_file/"): self._new_temporary_file,
        }
        for (method, path), handler in routes.items():
            self.server.route(method, "/api/" + path, self._authorized(handler))
        self.server.route("POST", "/storage/upload/{key}", self._upload)
        self.server.route("GET", "/storage/files/{key}", self._download)

    def _authorized(self, handler):
        def check(request: Request) -> Response:
            scheme, _, token = request.headers.get("Authorization", "").partition(" ")
            if scheme != "Bearer" or token not in self.tokens:
                return Response.json({"detail": "Authentication credentials were not provided."}, 401)
            return handler(request)

        return check

    def _visible(self, request: Request, entity: Entity) -> bool:
        if not entity.restricted:
            return True
        privileged = request.query.get("privileged") == ["true"]
        token = request.headers["Authorization"].partition(" ")[2]
        return privileged and self.tokens[token] == "app"

    def _entity_json(self, request: Request, entity: Entity) -> dict:
        data = {"id": entity.id, "name": entity.name, "entity_type": entity.entity_type,
                "entity_type_name": self.entity_types[entity.workspace_id][entity.entity_type]["class_name"]}
        if request.query.get("properties") == ["true"]:
            data["properties"] = entity.properties
        if request.query.get("param_types") == ["true"]:
            data["param_types"] = entity.param_types
        if entity.summary is not None:
            data["summary"] = entity.summary
        return data

    def _entity(self, request: Request, key: str = "entity") -> Entity | None:
        ids = request.path_params[key], request.path_params["workspace"]
        if not all(text.isdigit() for text in ids):
            return None
        entity = self.entities.get(int(ids[0]))
        if entity is None or entity.workspace_id != int(ids[1]):
            return None
        return entity

    def _stored_json(self, entity: Entity) -> dict:
        """An entity as the platform answers a write: with its stored parameters."""
        return {"id": entity.id, "name": entity.name, "entity_type": entity.entity_type,
                "entity_type_name": self.entity_types[entity.workspace_id][entity.entity_type]["class_name"],
                "properties": entity.properties, "param_types": entity.param_types}

    @staticmethod
    def _now() -> str:
        return datetime.now(timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.%fZ")

    @staticmethod
    def _page(request: Request, items: list) -> Response:
        limit = int(request.query.get("limit", ["100"])[0])
        offset = int(request.query.get("offset", ["0"])[0])
        return Response.json({"count": len(items), "results": items[offset:offset + limit]})

    def _listing(self, request: Request, entities) -> Response:
        names = request.query.get("entity_type")
        workspace = int(request.path_params["workspace"])
        chosen = [e for e in entities if self._visible(request, e) and
                  (names is None or self.entity_types[workspace][e.entity_type]["class_name"] in names)]
        return self._page(request, [self._entity_json(request, e) for e in chosen])

    def _get_entity(self, request: Request) -> Response:
        entity = self._entity(request)
        if entity is None:
            return Response(404)
        if not self._visible(request, entity):
            return Response(403)
        return Response.json(self._entity_json(request, entity))

    def _get_parent(self, request: Request) -> Response:
        entity = self._entity(request)
        if entity is None:
            return Response(404)
        if entity.parent is None:
            return Response(204)
        parent = self.entities[entity.parent]
        if not self._visible(request, parent):
            return Response(403)
        return Response.json(self._entity_json(request, parent))

    def _get_children(self, request: Request) -> Response:
        entity = self._entity(request)
        if entity is None:
            return Response(404)
        return self._listing(request, [e for e in self.entities.values() if e.parent == entity.id])

    def _get_siblings(self, request: Request) -> Response:
        entity = self._entity(request)
        if entity is None:
            return Response(404)
        return self._listing(request, [e for e in self.entities.values()
                                       if e.parent == entity.parent and e.id != entity.id
                                       and e.workspace_id == entity.workspace_id])

    def _get_roots(self, request: Request) -> Response:
        workspace = int(request.path_params["workspace"])
        return self._listing(request, [e for e in self.entities.values()
                                       if e.parent is None and e.workspace_id == workspace])

    def _get_by_type(self, request: Request) -> Response:
        workspace = int(request.path_params["workspace"])
        type_id = int(request.path_params["entity_type"])
        return self._listing(request, [e for e in self.entities.values()
                                       if e.workspace_id == workspace and e.entity_type == type_id])

    def _get_revisions(self, request: Request) -> Response:
        entity = self._entity(request)
        if entity is None:
            return Response(404)
        if not self._visible(request, entity):
            return Response(403)
        return self._page(request, [revision.to_json() for revision in entity.revisions])

    def _get_entity_types(self, request: Request) -> Response:
        types = self.entity_types.get(int(request.path_params["workspace"]), {})
        return self._page(request, [dict(t) for t in types.values()])

    def _get_entity_type(self, request: Request) -> Response:
        types = self.entity_types.get(int(request.path_params["workspace"]), {})
        found = types.get(int(request.path_params["entity_type"]))
        return Response.json(dict(found)) if found else Response(404)

    def _writable(self, request: Request) -> tuple[Entity | None, Response | None]:
        entity = self._entity(request)
        if entity is None:
            return None, Response(404)
        if not self._visible(request, entity):
            return None, Response(403)
        return entity, None

    def _create_child(self, request: Request) -> Response:
        parent, refused = self._writable(request)
        if refused:
            return refused
        body = request.json()
        if body.get("entity_type") not in self.entity_types.get(parent.workspace_id, {}) \
                or not isinstance(body.get("name"), str) or not isinstance(body.get("properties"), dict):
            return Response.json({"detail": "Invalid entity."}, 400)
        child_id = self.add_entity(parent.workspace_id, body["name"], body["entity_type"], parent.id,
                                   properties=body["properties"], filename=body.get("filename"))
        return Response.json(self._stored_json(self.entities[child_id]))

    def _set_params(self, request: Request) -> Response:
        entity, refused = self._writable(request)
        if refused:
            return refused
        properties = request.json().get("properties")
        if not isinstance(properties, dict):
            return Response.json({"detail": "Invalid properties."}, 400)
        entity.properties = properties
        self.add_revision(entity.id, self._now(), properties, entity.param_types)
        return Response.json(self._stored_json(entity))

    def _rename(self, request: Request) -> Response:
        entity, refused = self._writable(request)
        if refused:
            return refused
        name = request.json().get("name")
        if not isinstance(name, str) or not name:
            return Response.json({"detail": "Invalid name."}, 400)
        entity.name = name
        self.add_revision(entity.id, self._now(), entity.properties, entity.param_types)
        return Response.json(self._stored_json(entity))

    def _delete(self, request: Request) -> Response:
        entity, refused = self._writable(request)
        if refused:
            return refused
        doomed = {entity.id}
        while True:  # the entity's descendants go with it
            more = {e.id for e in self.entities.values() if e.parent in doomed} - doomed
            if not more:
                break
            doomed |= more
        for entity_id in doomed:
            del self.entities[entity_id]
        return Response(204)

    def _upload_url(self, request: Request) -> Response:
        types = self.entity_types.get(int(request.path_params["workspace"]), {})
        if int(request.path_params["entity_type"]) not in types:
            return Response(404)
        key = str(next(self._ids))
        return Response.json({"url": f"{self.server.url}/storage/upload/{key}",
                              "fields": {"key": key, "policy": "signed-policy"}})

    def _get_apps(self, request: Request) -> Response:
        search = request.query.get("search", [None])[0]
        apps = [a for a in self.apps if search is None or search.lower() in a["name"].lower()]
        return self._page(request, [dict(a) for a in apps])

    def _rotate_access_token(self, request: Request) -> Response:
        state = self.integrations.get(unquote(request.path_params["integration"]))
        if state is None:
            return Response(404)
        if state == "needs_login":
            return Response(403)
        if state == "unassigned":
            return Response(412)
        token = f"oauth2-access-{next(self._ids)}"
        self.issued_access_tokens.append(token)
        return Response.json({"access_token": token, "expires_in": 3600})

    def uploads(self) -> list[tuple[str, str | None, bytes]]:
        """The temporary files uploaded, in order: file name, view type and content."""
        return [(*self.temporary_files[key], content) for key, content in self.stored_files.items()
                if key in self.temporary_files]

    def _new_temporary_file(self, request: Request) -> Response:
        key = str(next(self._ids))
        self.temporary_files[key] = (request.json()["file_name"], request.query.get("view_type", [None])[0])
        return Response.json({
            "temporary_upload_url": f"{self.server.url}/storage/upload/{key}",
            "temporary_upload_kwargs": {"data": {"key": key, "policy": "signed-policy"}},
            "temporary_download_url": f"{self.server.url}/storage/files/{key}?signature=s3cr3t",
        })

    def _upload(self, request: Request) -> Response:
        if "Authorization" in request.headers:
            return Response(400, b"storage takes no platform token")
        parts = request.form()
        if parts.get("key", b"").decode() != request.path_params["key"] or "file" not in parts:
            return Response(403)
        self.stored_files[request.path_params["key"]] = parts["file"]
        return Response(204)

    def _download(self, request: Request) -> Response:
        content = self.stored_files.get(request.path_params["key"])
        return Response(200, content) if content is not None else Response(404)

