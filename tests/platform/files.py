"""Stored files of the platform, played on the loopback server: the file manager's
files (record and download, which need the client's token) and the files of
file-type entities (a temporary link that needs none)."""

from __future__ import annotations

from dataclasses import dataclass

from hadrel_test_platform import Request, Response


@dataclass
class StoredFile:
    filename: str
    content: bytes
    scope: str = "workspace"
    entity_id: int | None = None


class FileService:
    def __init__(self, rest) -> None:
        self.rest = rest
        self.stored: dict[tuple[int, int], StoredFile] = {}
        self.entity_files: dict[int, bytes] = {}
        server = rest.server
        server.route("GET", "/api/workspaces/{workspace}/files/{source}/", rest._authorized(self._record))
        server.route("GET", "/api/workspaces/{workspace}/files/{source}/download/", rest._authorized(self._content))
        server.route("GET", "/api/workspaces/{workspace}/entities/{entity}/download/", rest._authorized(self._link))
        server.route("GET", "/storage/entity-files/{entity}", self._entity_content)

    def _stored(self, request: Request) -> StoredFile | None:
        key = (int(request.path_params["workspace"]), int(request.path_params["source"]))
        return self.stored.get(key)

    def _record(self, request: Request) -> Response:
        found = self._stored(request)
        if found is None:
            return Response(404)
        return Response.json({"scope": found.scope, "entity_id": found.entity_id, "filename": found.filename,
                              "size": len(found.content)})

    def _content(self, request: Request) -> Response:
        found = self._stored(request)
        return Response(200, found.content) if found else Response(404)

    def _link(self, request: Request) -> Response:
        entity = self.rest._entity(request)
        if entity is None or entity.id not in self.entity_files:
            return Response(404)
        if not self.rest._visible(request, entity):
            return Response(403)
        return Response.json({"temporary_download_url":
                              f"{self.rest.server.url}/storage/entity-files/{entity.id}?signature=s3cr3t"})

    def _entity_content(self, request: Request) -> Response:
        content = self.entity_files.get(int(request.path_params["entity"]))
        return Response(200, content) if content is not None else Response(404)
