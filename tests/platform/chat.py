"""Chat-field exchanges of the platform, played on the loopback server."""

from __future__ import annotations

from hadrel_test_platform import Request, Response


class ChatService:
    def __init__(self, rest) -> None:
        self.rest = rest
        self.exchanges: dict[tuple[int, int], list[dict]] = {}  # oldest first
        self.updates: list[tuple[int, str]] = []
        path = "/api/workspaces/{workspace}/entities/{entity}/chatfield_exchanges/"
        rest.server.route("GET", path, rest._authorized(self._list))
        rest.server.route("PATCH", path + "{exchange}/", rest._authorized(self._update))

    def add(self, workspace_id: int, entity_id: int, prompt: str, response: str | None = None) -> int:
        exchange_id = next(self.rest._ids)
        parts = [{"text": response, "type": "text"}] if response is not None else []
        self.exchanges.setdefault((workspace_id, entity_id), []).append(
            {"id": exchange_id, "prompt": [{"text": prompt, "type": "text"}], "response": parts})
        return exchange_id

    def _conversation(self, request: Request) -> list[dict] | None:
        return self.exchanges.get((int(request.path_params["workspace"]), int(request.path_params["entity"])))

    def _list(self, request: Request) -> Response:
        conversation = self._conversation(request)
        if conversation is None:
            return Response(404)
        latest = int(request.query["latest_exchange"][0])
        newest_first = [e for e in reversed(conversation) if e["id"] <= latest]
        return self.rest._page(request, newest_first)

    def _update(self, request: Request) -> Response:
        conversation = self._conversation(request) or []
        found = [e for e in conversation if e["id"] == int(request.path_params["exchange"])]
        if not found:
            return Response(404)
        body = request.json()
        if list(body) != ["response"] or len(body["response"]) != 1:
            return Response(400)
        found[0]["response"] = body["response"]
        self.updates.append((found[0]["id"], body["response"][0]["text"]))
        return Response(200, b"{}")
