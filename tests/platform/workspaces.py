"""Workspaces and the current user of the platform, played on the loopback server.

Workspaces are visible to the personal token only; archived ones only when asked for."""

from __future__ import annotations

from hadrel_test_platform import Request, Response


def workspace_json(workspace_id: int, name: str, *, is_archived: bool = False, app: dict | None = None,
                   app_version: dict | None = None, labels: list | None = None, **extra) -> dict:
    return {"id": workspace_id, "name": name, "description": f"about {name}", "visibility": "INTERNAL",
            "created_at": "2026-01-02T03:04:05.678901Z", "updated_at": "2026-02-03T04:05:06Z",
            "is_archived": is_archived, "app": app, "app_version": app_version, "labels": labels or [], **extra}


class WorkspaceService:
    def __init__(self, rest) -> None:
        self.rest = rest
        self.workspaces: dict[int, dict] = {}
        self.user = {"id": 5, "first_name": "Ada", "last_name": "Byron", "email": "ada@example.com",
                     "job_title": "engineer", "is_staff": False}
        server = rest.server
        server.route("GET", "/api/workspaces/", rest._authorized(self._list))
        server.route("GET", "/api/workspaces/{workspace}/", rest._authorized(self._get))
        server.route("GET", "/api/users/current/", rest._authorized(self._current_user))

    def add(self, workspace_id: int, name: str, **fields) -> dict:
        self.workspaces[workspace_id] = workspace_json(workspace_id, name, **fields)
        return self.workspaces[workspace_id]

    def _personal(self, request: Request) -> bool:
        return self.rest.tokens[request.headers["Authorization"].partition(" ")[2]] == "personal"

    def _list(self, request: Request) -> Response:
        if not self._personal(request):
            return Response(403)
        archived = request.query.get("include_archived") == ["True"]
        app = request.query.get("app")
        chosen = [w for w in self.workspaces.values() if (archived or not w["is_archived"])
                  and (app is None or (w["app"] or {}).get("id") == int(app[0]))]
        return self.rest._page(request, chosen)

    def _get(self, request: Request) -> Response:
        found = self.workspaces.get(int(request.path_params["workspace"]))
        if found is None or not self._personal(request):
            return Response(404)
        return Response.json(found)

    def _current_user(self, request: Request) -> Response:
        return Response.json(self.user)
