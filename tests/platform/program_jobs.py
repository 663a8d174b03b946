"""The job queue of outside programs, played on the loopback server.

A job is made on a worker queue, its content is uploaded to a presigned storage
link, it is started, and polls answer 404 until it has ended; the final poll
names the result document, served at a presigned link of its own. How the next
job runs is scripted with `runs`; an unscripted job succeeds at once with the
result document `{}`. Both links carry the signature SIGNATURE in their query.
"""

from __future__ import annotations

import itertools
import json
from dataclasses import dataclass, field

from hadrel_test_platform import Request, Response

SIGNATURE = "s3cr3t"


@dataclass
class WorkerRun:
    running_polls: int = 0
    status: str = "SUCCESS"
    message: str = ""
    result: bytes = b"{}"
    result_status: int = 200


@dataclass
class QueueJob:
    id: int
    queue: str
    run: WorkerRun
    key: str
    started: bool = False
    polls: int = 0
    uploads: list[dict] = field(default_factory=list)  # form parts of each upload that storage took

    @property
    def content(self) -> bytes:
        """The job content that storage accepted."""
        return self.uploads[-1]["file"]

    def content_json(self):
        return json.loads(self.content)


class ProgramJobService:
    def __init__(self, rest) -> None:
        self.rest = rest
        self.queues: set[str] = set()  # queues with a worker connected
        self.runs: list[WorkerRun] = []
        self.jobs: dict[int, QueueJob] = {}
        self._ids = itertools.count(501)
        server = rest.server
        server.route("POST", "/api/jobs/{queue}/", rest._authorized(self._create))
        server.route("POST", "/api/jobs/{queue}/{job}/start/", rest._authorized(self._start))
        server.route("GET", "/api/jobs/{queue}/{job}", rest._authorized(self._poll))
        server.route("POST", "/storage/job-content/{job}", self._upload)
        server.route("GET", "/storage/job-results/{job}", self._result)

    @property
    def job(self) -> QueueJob:
        """The job made last."""
        return self.jobs[max(self.jobs)]

    def _job(self, request: Request) -> QueueJob | None:
        text = request.path_params["job"]
        job = self.jobs.get(int(text)) if text.isdigit() else None
        return job if job and job.queue == request.path_params.get("queue", job.queue) else None

    def _create(self, request: Request) -> Response:
        queue = request.path_params["queue"]
        if queue not in self.queues:
            return Response.json({"detail": f"No worker for integration '{queue}' is connected."}, 404)
        job = QueueJob(next(self._ids), queue, self.runs.pop(0) if self.runs else WorkerRun(), key=f"k{len(self.jobs)}")
        self.jobs[job.id] = job
        return Response.json({"id": job.id, "upload_url": self.upload_link(job),
                              "upload_data": {"key": job.key, "policy": "signed-policy"}})

    def upload_link(self, job: QueueJob) -> str:
        """The presigned link that takes the job's content."""
        return f"{self.rest.server.url}/storage/job-content/{job.id}?signature={SIGNATURE}"

    def result_link(self, job: QueueJob) -> str:
        """The presigned link of the job's result document."""
        return f"{self.rest.server.url}/storage/job-results/{job.id}?signature={SIGNATURE}"

    def _signed(self, request: Request) -> bool:
        return "Authorization" not in request.headers and request.query.get("signature") == [SIGNATURE]

    def _upload(self, request: Request) -> Response:
        job = self._job(request)
        if job is None or not self._signed(request):
            return Response(403)
        parts = request.form()
        if parts.get("key") != job.key.encode() or parts.get("policy") != b"signed-policy" or "file" not in parts:
            return Response(403)
        job.uploads.append(parts)
        return Response(204)

    def _start(self, request: Request) -> Response:
        job = self._job(request)
        if job is None:
            return Response(404)
        job.started = True
        return Response.json({})

    def _poll(self, request: Request) -> Response:
        job = self._job(request)
        if job is None:
            return Response(404)
        job.polls += 1
        if not job.started or job.polls <= job.run.running_polls:
            return Response.json({"detail": "Not found."}, 404)
        return Response.json({"status": job.run.status, "message": job.run.message,
                              "result_url": self.result_link(job)})

    def _result(self, request: Request) -> Response:
        job = self._job(request)
        if job is None or not self._signed(request):
            return Response(403)
        return Response(job.run.result_status, job.run.result if job.run.result_status == 200 else b"")
