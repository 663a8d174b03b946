"""Add-on jobs of the platform, played on the loopback server.

A job is posted to /api/addons/<service>/<version>/jobs/ and polled at that path
plus "<uid>/". Each job path is served by a handler that turns the request body
into the reply, or raises AddonError with the error name the service reports.
Every job answers "running" for `running_polls` polls before its final state.
"""

from __future__ import annotations

import itertools
from dataclasses import dataclass
from typing import Callable

from hadrel_test_platform import Request, Response


class AddonError(Exception):
    """A failure that the add-on service reports under its own error name."""

    def __init__(self, name: str, message: str) -> None:
        super().__init__(message)
        self.name = name
        self.message = message


@dataclass
class AddonJob:
    path: str
    body: dict
    state: dict
    polls: int = 0


class AddonJobService:
    def __init__(self, rest) -> None:
        self.handlers: dict[str, Callable[[dict], dict]] = {}
        self.jobs: dict[int, AddonJob] = {}
        self.running_polls = 0
        self._ids = itertools.count(301)
        server = rest.server
        server.route("POST", "/api/addons/{service}/{version}/jobs/", rest._authorized(self._create))
        server.route("GET", "/api/addons/{service}/{version}/jobs/{job}/", rest._authorized(self._poll))

    def serve(self, path: str, handler: Callable[[dict], dict]) -> None:
        """Answers the jobs posted to `path` (such as "parsecptfile/v2/jobs/") with the handler."""
        self.handlers[path] = handler

    @property
    def job(self) -> AddonJob:
        """The job posted last."""
        return self.jobs[max(self.jobs)]

    def _create(self, request: Request) -> Response:
        params = request.path_params
        path = f"{params['service']}/{params['version']}/jobs/"
        handler = self.handlers.get(path)
        if handler is None:
            return Response.json({"detail": "Not found."}, 404)
        body = request.json()
        try:
            state = {"status": "success", "result": handler(body)}
        except AddonError as error:
            state = {"status": "failed", "error_type": error.name, "message": error.message}
        job_id = next(self._ids)
        self.jobs[job_id] = AddonJob(path, body, state)
        return Response.json({"uid": job_id}, 201)

    def _poll(self, request: Request) -> Response:
        params = request.path_params
        job = self.jobs.get(int(params["job"])) if params["job"].isdigit() else None
        if job is None or job.path != f"{params['service']}/{params['version']}/jobs/":
            return Response.json({"detail": "Not found."}, 404)
        job.polls += 1
        if job.polls <= self.running_polls:
            return Response.json({"status": "running"})
        return Response.json(job.state)
