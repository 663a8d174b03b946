import pytest
from hadrel_test_platform import Response
from hadrel_test_workers import Reply

from hadrel.errors import (
    BadRequestError,
    ExecutionError,
    InternalError,
    LicenseError,
    PermissionDeniedError,
    ResourceNotFoundError,
    WorkerSessionError,
)
from hadrel.external._worker import _WorkerJob


def refused(rest, status: int, body) -> None:
    raw = body if isinstance(body, bytes) else Response.json(body).body
    rest.server.fail_next("POST", "/api/workers/jobs/", Response(status, raw))


@pytest.mark.parametrize("status, body, error, args", [
    # The error type wins over the status.
    (400, {"error": {"type": "no_worker_online", "message": "none left"}}, ConnectionError, ("none left",)),
    (403, {"error": {"type": "worker_kind_not_allowed", "message": ""}}, ConnectionError,
     ("Worker kind not available (worker_kind_not_allowed).",)),
    (500, {"error": {"type": "error_session_lost"}}, WorkerSessionError,
     ("Worker session was lost; the job cannot continue.",)),
    (400, {"detail": "bad kind"}, BadRequestError, ("bad kind",)),
    (400, {"error": {"message": ""}, "detail": "from detail"}, BadRequestError, ("from detail",)),
    (400, b"", BadRequestError, ("Bad request to the worker API",)),
    (401, {}, PermissionDeniedError, ("Not permitted to access the worker API",)),
    (403, {"error": None}, PermissionDeniedError, ("Not permitted to access the worker API",)),
    (404, b"<html>gone</html>", ResourceNotFoundError, ("Worker job not found",)),
    (500, {"error": {"type": "other", "message": "boom"}}, InternalError, ()),
    # Any JSON may come back from a gateway: a body or error that is no object counts as empty.
    (502, [1, 2], InternalError, ()),
    (400, {"error": "text"}, BadRequestError, ("Bad request to the worker API",)),
    # Nested deeper than JSON decodes: the body counts as undecodable.
    (500, b"[" * 100_000 + b"]" * 100_000, InternalError, ()),
    (404, b'{"error": ' * 100_000 + b"{}" + b"}" * 100_000, ResourceNotFoundError, ("Worker job not found",)),
])
def test_replies_with_an_unexpected_status(online, rest, status, body, error, args):
    refused(rest, status, body)
    with pytest.raises(error) as caught:
        _WorkerJob("probe", {}).run()
    assert type(caught.value) is error and caught.value.args == args


@pytest.mark.parametrize("setup, error, text", [
    (lambda service: service.workers.pop("probe"), BadRequestError, "Unknown worker kind 'probe'."),
    (lambda service: service.not_allowed.add("probe"), ConnectionError,
     "Worker kind not available (worker_kind_not_allowed)."),
    (lambda service: service.workers["probe"].clear(), ConnectionError, "No worker of kind 'probe' is online."),
    (lambda service: service.rest.tokens.clear(), PermissionDeniedError,
     "Authentication credentials were not provided."),
])
def test_refusals_of_the_platform(online, setup, error, text):
    setup(online)
    with pytest.raises(error) as caught:
        _WorkerJob("probe", {}).run()
    assert type(caught.value) is error and caught.value.args == (text,)


@pytest.mark.parametrize("status, job_error, error, text", [
    ("failed", None, ExecutionError, "Something went wrong during the execution."),
    ("failed", {"type": "", "message": ""}, ExecutionError, "Something went wrong during the execution."),
    ("failed", {"type": "script_error", "message": "Script crashed"}, ExecutionError, "Script crashed"),
    ("failed", {"type": "error_session_lost"}, WorkerSessionError,
     "Worker session was lost; the job cannot continue."),
    ("failed", {"type": "error_timeout"}, TimeoutError, "Timeout: external analysis has taken too long"),
    ("failed", {"type": "error_timeout", "message": "ran 60 s"}, TimeoutError, "ran 60 s"),
    ("failed", {"type": "content_version_not_supported", "message": "v2 only"}, ExecutionError,
     "Current worker version does not support the feature you are requesting for worker kind 'probe'."),
    ("failed", {"type": "error_license", "message": ""}, LicenseError, "No license available."),
    ("failed", {"type": "error_license", "message": "All seats taken"}, LicenseError, "All seats taken"),
    ("cancelled", {"type": "error_license", "message": "x"}, ExecutionError, "External analysis was cancelled."),
    ("failed", "a text", ExecutionError, "Something went wrong during the execution."),
])
@pytest.mark.parametrize("at_once", [False, True])
def test_jobs_that_end_without_success(online, status, job_error, error, text, at_once):
    online.replies.append(Reply(status=status, error=job_error, running_polls=1, at_once=at_once))
    with pytest.raises(error) as caught:
        _WorkerJob("probe", {}).run()
    assert type(caught.value) is error and caught.value.args == (text,)


def test_a_create_reply_that_ended_otherwise(online):
    online.replies.append(Reply(status="rejected", at_once=True))
    with pytest.raises(ExecutionError, match="^Something went wrong during the execution.$"):
        _WorkerJob("probe", {}).run()


def test_a_job_reply_without_status_is_no_job_reply(online, rest):
    rest.server.route("GET", "/api/workers/jobs/{job}/", Response.json({"kind": "inline"}))
    with pytest.raises(KeyError, match="status"):
        _WorkerJob("probe", {}).run()
