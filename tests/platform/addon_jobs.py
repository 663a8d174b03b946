"""Add-on jobs of the platform's services, played on the loopback server.

A job is posted to a service's job path below /api/ and answered with its id and
state; polls of /api/<path><id>/ report "running" until the job has ended, then
"success" with the job's result, or "failed" with the error that the service
names. A service is a callable of the request body that returns the result or
raises AddonFailure; it reads and writes the platform's temporary storage
through `read` and `store`, with the links and fields that the body carries.
"""

from __future__ import annotations

import itertools
from dataclasses import dataclass
from typing import Any, Callable
from urllib.parse import parse_qs, urlsplit

from hadrel_test_platform import Request, Response


class AddonFailure(Exception):
    """An error that a service reports by name."""

    def __init__(self, name: str, message: str) -> None:
        super().__init__(message)
        self.name = name
        self.message = message


@dataclass
class AddonJob:
    id: int
    path: str
    body: Any
    final: dict
    running_polls: int
    polls: int = 0

    @property
    def state(self) -> dict:
        return self.final if self.polls >= self.running_polls else {"status": "running"}


class AddonJobService:
    def __init__(self, rest) -> None:
        self.rest = rest
        self.jobs: dict[int, AddonJob] = {}
        self.running_polls = 0  # polls that each new job answers "running" before its end
        self._ids = itertools.count(701)

    def add(self, path: str, service: Callable[[Any], Any]) -> None:
        """Serves the add-on jobs of `path` (such as "fillspreadsheet/v2/jobs/") with `service`."""
        def create(request: Request) -> Response:
            body = request.json() if request.body else None  # a job posted without a body
            try:
                final = {"status": "success", "result": service(body)}
            except AddonFailure as failure:
                final = {"status": "failed", "error": {"name": failure.name, "message": failure.message}}
            job = AddonJob(next(self._ids), path, body, final, self.running_polls)
            self.jobs[job.id] = job
            return Response.json({"id": job.id, **job.state}, 201)

        def poll(request: Request) -> Response:
            job = self.jobs.get(int(request.path_params["job"]))
            if job is None or job.path != path:
                return Response.json({"detail": "Not found."}, 404)
            job.polls += 1
            return Response.json({"id": job.id, **job.state})

        self.rest.server.route("POST", "/api/" + path, self.rest._authorized(create))
        self.rest.server.route("GET", "/api/" + path + "{job}/", self.rest._authorized(poll))

    def jobs_of(self, path: str) -> list[AddonJob]:
        return [job for job in self.jobs.values() if job.path == path]

    # ---- temporary storage, as a service reaches it ------------------------------------

    def read(self, download_url: str) -> bytes:
        """The temporary file behind a signed download link."""
        parts = urlsplit(download_url)
        key = parts.path.removeprefix("/storage/files/")
        if parse_qs(parts.query).get("signature") != ["s3cr3t"] or key not in self.rest.stored_files:
            raise AddonFailure("DownloadError", "The file could not be downloaded")
        return self.rest.stored_files[key]

    def store(self, upload_url: str, fields: dict, content: bytes) -> None:
        """Stores `content` at an upload link, as the storage takes it: with the link's own fields."""
        key = urlsplit(upload_url).path.removeprefix("/storage/upload/")
        if fields != {"key": key, "policy": "signed-policy"}:
            raise AddonFailure("UploadError", "The storage refused the upload")
        self.rest.stored_files[key] = content
