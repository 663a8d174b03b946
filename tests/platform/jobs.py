"""Computation jobs of the platform, played on the loopback server.

A job is scripted when it is created: its first polls may meet a busy gateway
(the statuses in `busy`, one per poll), then it reports "running" for a number
of polls (with a progress message) and then its final state. Creation follows
the order of `scripts`; an unscripted job succeeds at once with an empty result.
"""

from __future__ import annotations

import itertools
from dataclasses import dataclass, field

from hadrel_test_platform import Request, Response


@dataclass
class JobScript:
    running_polls: int = 0
    final: dict = field(default_factory=lambda: {"status": "success", "result": {}})
    progress: dict = field(default_factory=lambda: {"message": "busy"})
    busy: list[int] = field(default_factory=list)
    polls: int = 0


class JobService:
    def __init__(self, rest) -> None:
        self.rest = rest
        self.scripts: list[JobScript] = []
        self.jobs: dict[int, JobScript] = {}
        self.created: list[dict] = []
        self._ids = itertools.count(101)
        server = rest.server
        server.route("POST", "/api/workspaces/{workspace}/entities/{entity}/jobs/", rest._authorized(self._create))
        server.route("GET", "/api/jobs/{job}/", rest._authorized(self._poll))

    def _create(self, request: Request) -> Response:
        entity = self.rest.entities.get(int(request.path_params["entity"]))
        if entity is None:
            return Response.json({"detail": "Entity not found."}, 404)
        job_id = next(self._ids)
        self.jobs[job_id] = self.scripts.pop(0) if self.scripts else JobScript()
        self.created.append(request.json())
        return Response.json({"uid": job_id}, 201)

    def _poll(self, request: Request) -> Response:
        script = self.jobs.get(int(request.path_params["job"]))
        if script is None:
            return Response(404)
        if script.busy:
            return Response(script.busy.pop(0), b"Bad gateway")
        script.polls += 1
        if script.polls <= script.running_polls:
            return Response.json({"status": "running", "message": script.progress})
        return Response.json(script.final)
