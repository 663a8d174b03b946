"""The platform's workers and worker sessions, played on the loopback server.

A job goes to a worker kind with its content inside the create request (inline), or, when
its JSON text is larger than 5 MiB, which the platform refuses inline, uploaded to a
presigned storage link and then enqueued (pointer). Polls answer the job's status until it
ends; its result comes inside the reply, or as a presigned download link.

A session binds one idle worker of its kind, at once or after `bind_polls` polls of a
pending bind; a bind that finds no idle worker fails after `bind_deadline` polls. Jobs pinned
to a session run on its worker. A worker answers a job with its kind's `program` (content and
worker in, a Reply out), else with the next of the scripted `replies`, else with the result {}.
"""

from __future__ import annotations

import itertools
import json
import uuid
from dataclasses import dataclass, field
from typing import Any, Callable

from hadrel_test_platform import Request, Response

INLINE_LIMIT = 5 * 1024 * 1024
SIGNATURE = "s3cr3t"


@dataclass
class Reply:
    """How a worker answers one job."""

    result: Any = field(default_factory=dict)
    status: str = "success"
    error: Any = None
    running_polls: int = 0  # polls answered "running" before the end
    at_once: bool = False  # an inline job ends within its create request
    by_pointer: bool = False  # the result is a download link to a stored document


@dataclass
class Worker:
    name: str
    kind: str
    session: Session | None = None
    contents: list = field(default_factory=list)  # the content of each job it ran
    state: dict = field(default_factory=dict)  # what its program keeps from job to job


@dataclass
class Session:
    id: str
    kind: str
    worker: Worker | None = None
    status: str = "pending"  # "pending", "open", "failed" or "closed"
    polls: int = 0
    lost: bool = False


@dataclass
class Job:
    id: int
    kind: str
    transport: str
    worker: Worker
    session: Session | None
    content: Any = None  # as the worker received it
    reply: Reply | None = None  # set when the worker has run it
    polls: int = 0


class WorkerService:
    def __init__(self, rest) -> None:
        self.rest = rest
        self.workers: dict[str, list[Worker]] = {}  # by kind; a kind listed here is known
        self.not_allowed: set[str] = set()  # kinds this app may not use
        self.programs: dict[str, Callable[[Any, Worker], Reply]] = {}
        self.replies: list[Reply] = []
        self.bind_polls = 0
        self.bind_deadline = 10
        self.jobs: dict[int, Job] = {}
        self.sessions: dict[str, Session] = {}
        self._ids = itertools.count(801)
        server = rest.server
        for method, path, handler in [
            ("POST", "workers/jobs/", self._create_job),
            ("GET", "workers/jobs/{job}/", self._poll_job),
            ("POST", "workers/jobs/{job}/enqueue/", self._enqueue),
            ("POST", "workers/sessions/", self._create_session),
            ("GET", "workers/sessions/{session}/", self._poll_session),
            ("DELETE", "workers/sessions/{session}/", self._close_session),
        ]:
            server.route(method, "/api/" + path, rest._authorized(handler))
        server.route("POST", "/storage/worker-jobs/{job}", self._upload)
        server.route("GET", "/storage/worker-results/{job}", self._result)

    def add_workers(self, kind: str, count: int = 1) -> list[Worker]:
        """Brings `count` workers of `kind` online."""
        online = self.workers.setdefault(kind, [])
        online += [Worker(f"{kind}-{len(online) + n + 1}", kind) for n in range(count)]
        return online

    def lose(self, session_id: str) -> None:
        """The session's worker is torn down: its jobs fail and the session is gone."""
        session = self.sessions[session_id]
        session.lost = True
        session.worker.session = None

    @property
    def job(self) -> Job:
        """The job made last."""
        return self.jobs[max(self.jobs)]

    # ---- jobs --------------------------------------------------------------------------

    def _create_job(self, request: Request) -> Response:
        body = request.json()
        kind = body.get("worker_kind")
        refused = self._refuse_kind(kind)
        if refused:
            return refused
        transport = body.get("transport")
        if transport not in ("inline", "pointer") or (transport == "inline") != ("content" in body):
            return Response.json({"detail": "Inline jobs carry their content, pointer jobs none."}, 400)
        if transport == "inline" and len(json.dumps(body["content"])) > INLINE_LIMIT:
            return Response.json({"detail": "Inline job content is larger than 5 MiB."}, 413)
        session = None
        if "session_id" in body:
            session = self.sessions.get(body["session_id"])
            if session is None or session.lost or session.status != "open":
                return _error("error_session_lost", "The worker session is gone.", 409)
            if session.kind != kind:
                return Response.json({"detail": "The session serves another worker kind."}, 400)
            worker = session.worker
        else:
            worker = self._idle(kind)
            if worker is None:
                return _error("no_worker_online", f"No worker of kind '{kind}' is online.", 503)
        job = Job(next(self._ids), kind, transport, worker, session)
        self.jobs[job.id] = job
        url = f"{self.rest.server.url}/api/workers/jobs/{job.id}/"
        if transport == "pointer":
            return Response.json({"url": url, "upload_url": f"{self.rest.server.url}/storage/worker-jobs/{job.id}",
                                  "upload_data": {"key": f"job-{job.id}", "policy": "signed-policy"},
                                  "enqueue_url": url + "enqueue/"}, 201)
        self._run(job, body["content"])
        if job.reply.at_once:
            return Response.json(self._job_reply(job))
        return Response.json({"url": url}, 201)

    def _upload(self, request: Request) -> Response:
        job = self._job(request)
        if job is None or job.transport != "pointer" or "Authorization" in request.headers:
            return Response(403)
        parts = request.form()
        if parts.get("key") != f"job-{job.id}".encode() or parts.get("policy") != b"signed-policy" \
                or "file" not in parts:
            return Response(403)
        job.content = json.loads(parts["file"])
        return Response(204)

    def _enqueue(self, request: Request) -> Response:
        job = self._job(request)
        if job is None:
            return Response.json({"detail": "Not found."}, 404)
        if job.content is None or job.reply is not None:
            return Response.json({"detail": "The job's content was not uploaded, or it is queued already."}, 409)
        self._run(job, job.content)
        return Response(204)

    def _poll_job(self, request: Request) -> Response:
        job = self._job(request)
        if job is None:
            return Response.json({"detail": "Not found."}, 404)
        if job.reply is None:
            return Response.json({"id": job.id, "status": "pending"})
        job.polls += 1
        if job.session and job.session.lost:
            return Response.json({"id": job.id, "status": "failed",
                                  "error": {"type": "error_session_lost", "message": "The worker was torn down."}})
        if job.polls <= job.reply.running_polls:
            return Response.json({"id": job.id, "status": "running"})
        return Response.json(self._job_reply(job))

    def _result(self, request: Request) -> Response:
        job = self._job(request)
        if job is None or "Authorization" in request.headers or request.query.get("signature") != [SIGNATURE]:
            return Response(403)
        return Response(200, json.dumps(job.reply.result).encode())

    def _run(self, job: Job, content) -> None:
        job.content = content
        job.worker.contents.append(content)
        program = self.programs.get(job.kind)
        job.reply = program(content, job.worker) if program else self.replies.pop(0) if self.replies else Reply()

    def _job_reply(self, job: Job) -> dict:
        reply = job.reply
        data = {"id": job.id, "status": reply.status, "kind": "inline"}
        if reply.status == "success" and reply.by_pointer:
            data["kind"] = "result_pointer"
            data["result_pointer"] = {
                "download_url": f"{self.rest.server.url}/storage/worker-results/{job.id}?signature={SIGNATURE}"}
        elif reply.status == "success":
            data["result"] = {"worker": reply.result}
        if reply.error is not None:
            data["error"] = reply.error
        return data

    def _job(self, request: Request) -> Job | None:
        text = request.path_params["job"]
        return self.jobs.get(int(text)) if text.isdigit() else None

    # ---- sessions ------------------------------------------------------------------------

    def _create_session(self, request: Request) -> Response:
        kind = request.json().get("worker_kind")
        refused = self._refuse_kind(kind)
        if refused:
            return refused
        session = Session(str(uuid.uuid4()), kind)
        self.sessions[session.id] = session
        if self.bind_polls == 0 and self._bind(session):
            return Response.json({"session_id": session.id})
        return Response.json({"url": f"{self.rest.server.url}/api/workers/sessions/{session.id}/"}, 201)

    def _poll_session(self, request: Request) -> Response:
        session = self.sessions.get(request.path_params["session"])
        if session is None:
            return Response.json({"detail": "Not found."}, 404)
        session.polls += 1
        if session.status == "pending" and not (session.polls >= self.bind_polls and self._bind(session)) \
                and session.polls >= self.bind_deadline:
            session.status = "failed"
        data = {"status": session.status}
        if session.status == "open":
            data["session_id"] = session.id
        if session.status == "failed":
            data["error"] = {"type": "no_worker_online", "message": f"No worker of kind '{session.kind}' is online."}
        return Response.json(data)

    def _close_session(self, request: Request) -> Response:
        session = self.sessions.get(request.path_params["session"])
        if session is None or session.lost or session.status != "open":
            return Response.json({"detail": "Not found."}, 404)
        session.status = "closed"
        session.worker.session = None
        return Response(204)

    def _bind(self, session: Session) -> bool:
        worker = self._idle(session.kind)
        if worker is None:
            return False
        session.worker, worker.session, session.status = worker, session, "open"
        return True

    # ---- worker kinds ----------------------------------------------------------------------

    def _idle(self, kind: str) -> Worker | None:
        return next((worker for worker in self.workers.get(kind, []) if worker.session is None), None)

    def _refuse_kind(self, kind) -> Response | None:
        if kind not in self.workers:
            return Response.json({"detail": f"Unknown worker kind '{kind}'."}, 400)
        if kind in self.not_allowed:
            return _error("worker_kind_not_allowed", "", 403)
        return None


def _error(error_type: str, message: str, status: int) -> Response:
    return Response.json({"error": {"type": error_type, "message": message}}, status)
