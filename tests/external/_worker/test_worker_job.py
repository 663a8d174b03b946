import json
import logging
import time

import pytest
import requests
from hadrel_test_platform import Cut, Response
from hadrel_test_rest import APP_TOKEN
from hadrel_test_workers import INLINE_LIMIT, SIGNATURE, Reply

from hadrel.core import _Context
from hadrel.errors import InternalError
from hadrel.external._worker import INLINE_SIZE_THRESHOLD_BYTES, _content_size, _WorkerJob
from hadrel.external.program_job import _StreamedDict

LOGGER = "hadrel.external._worker"


def creates(rest):
    return rest.requests_to("workers/jobs/", "POST")


def padded(size: int, timeout: int = 25) -> dict:
    """A content whose JSON text, with version 1 and the time-out added, is `size` bytes."""
    frame = _content_size({"data": "", "version": 1, "execution_timeout": timeout})
    return {"data": "x" * (size - frame)}


def test_an_inline_job_from_creation_to_result(online, rest, worker_clock, caplog):
    online.replies.append(Reply(result={"answer": [1, "é"]}, running_polls=2))
    with caplog.at_level(logging.INFO, logger=LOGGER):
        result = _WorkerJob("probe", {"a": "é", "version": 7}, version=2).run(timeout=30)
    assert result == {"answer": [1, "é"]}
    created, = creates(rest)
    assert created.json() == {"worker_kind": "probe", "transport": "inline",
                              "content": {"a": "é", "version": 2, "execution_timeout": 30}}
    assert list(created.json()["content"]) == ["a", "version", "execution_timeout"]
    assert created.headers["Authorization"] == "Bearer " + APP_TOKEN
    assert created.headers["User-Agent"].startswith("hadrel/")
    polls = rest.requests_to(f"workers/jobs/{online.job.id}/", "GET")
    assert len(polls) == 3 and all(p.headers["Authorization"] == "Bearer " + APP_TOKEN for p in polls)
    # The first waits are zero: the platform holds each poll open.
    assert worker_clock.sleeps == [0.0, 0.0] and caplog.records == []


@pytest.mark.parametrize("extra, transport", [(0, "inline"), (1, "pointer")])
def test_the_inline_threshold(online, rest, extra, transport):
    assert INLINE_SIZE_THRESHOLD_BYTES == INLINE_LIMIT == 5 * 1024 * 1024
    content = padded(INLINE_SIZE_THRESHOLD_BYTES + extra)
    _WorkerJob("probe", content).run()
    created, = creates(rest)
    assert created.json()["transport"] == transport
    assert ("content" in created.json()) is (transport == "inline")
    assert online.job.content == {**content, "version": 1, "execution_timeout": 25}


def test_a_pointer_job_uploads_then_enqueues(online, rest, monkeypatch):
    monkeypatch.setattr("hadrel.external._worker.INLINE_SIZE_THRESHOLD_BYTES", 10)
    online.replies.append(Reply(result={"ok": True}, running_polls=1))
    assert _WorkerJob("probe", {"name": "ü"}).run(timeout=9, session_id=None) == {"ok": True}
    job = online.job
    upload, = [r for r in rest.server.requests if r.path == f"/storage/worker-jobs/{job.id}"]
    assert "Authorization" not in upload.headers and upload.headers["User-Agent"].startswith("hadrel/")
    assert upload.form()["file"] == b'{"name": "\\u00fc", "version": 1, "execution_timeout": 9}'
    enqueued, = rest.requests_to(f"workers/jobs/{job.id}/enqueue/", "POST")
    assert enqueued.body == b"" and enqueued.headers["Authorization"] == "Bearer " + APP_TOKEN
    assert [r.path for r in rest.server.requests] == [
        "/api/workers/jobs/", upload.path, enqueued.path] + [f"/api/workers/jobs/{job.id}/"] * 2
    assert "session_id" not in creates(rest)[0].json()


@pytest.mark.parametrize("by_pointer", [False, True])
def test_a_job_that_ends_within_its_create_request(online, rest, by_pointer):
    online.replies.append(Reply(result={"out": ["F1"], "ret": 0}, at_once=True, by_pointer=by_pointer))
    result = _WorkerJob("probe", {}).run()
    assert isinstance(result, _StreamedDict) is by_pointer
    assert result.get("out") == ["F1"] and result.get("ret") == 0 and result.get("none", 5) == 5
    assert rest.requests_to(f"workers/jobs/{online.job.id}/") == []


def test_a_result_held_in_storage_is_read_without_the_token(online, rest, logged_texts):
    online.replies.append(Reply(result={"big": "y" * 1000}, running_polls=1, by_pointer=True))
    result = _WorkerJob("probe", {}).run()
    assert isinstance(result, _StreamedDict) and result["big"] == "y" * 1000
    download, = [r for r in rest.server.requests if r.path.startswith("/storage/worker-results/")]
    assert "Authorization" not in download.headers
    logged_download, = [text for text in logged_texts() if "GET /storage/worker-results/" in text]
    assert SIGNATURE not in logged_download


def test_the_wait_schedule(online, worker_clock, caplog):
    online.replies.append(Reply(running_polls=27))
    with caplog.at_level(logging.INFO, logger=LOGGER):
        _WorkerJob("probe", {}).run(timeout=1000)
    assert worker_clock.sleeps == [0.0] * 5 + [1.0] * 5 + [2.0] * 5 + [3.0] * 5 + [4.0] * 5 + [5.0] * 2
    logged = [r.getMessage() for r in caplog.records]
    assert len(logged) == 22
    assert logged[0] == "External analysis not yet finished, waiting 1.0 seconds to retry..."
    assert logged[-1] == "External analysis not yet finished, waiting 5.0 seconds to retry..."


@pytest.mark.parametrize("threshold", [INLINE_LIMIT, 10])
def test_no_time_creates_the_job_but_polls_nothing(online, rest, monkeypatch, threshold):
    monkeypatch.setattr("hadrel.external._worker.INLINE_SIZE_THRESHOLD_BYTES", threshold)
    online.replies.append(Reply(running_polls=5))
    with pytest.raises(TimeoutError, match="^Timeout: external analysis has taken longer than 0 seconds$"):
        _WorkerJob("probe", {"a": "some content"}).run(timeout=0)
    assert online.job.reply is not None  # created, and a pointer job uploaded and enqueued
    assert rest.requests_to(f"workers/jobs/{online.job.id}/", "GET") == []


def test_a_job_that_outruns_its_time(online, worker_clock):
    online.replies.append(Reply(running_polls=1000))
    with pytest.raises(TimeoutError, match="^Timeout: external analysis has taken longer than 20 seconds$"):
        _WorkerJob("probe", {}).run(timeout=20)
    # Tested before each poll only: the last wait runs past the deadline.
    assert worker_clock.sleeps == [0.0] * 5 + [1.0] * 5 + [2.0] * 5 + [3.0] * 2
    assert online.job.polls == 17


def test_outside_a_platform_job_nothing_is_sent(online, rest, monkeypatch):
    monkeypatch.setattr(_Context, "job_token", None)
    with pytest.raises(EnvironmentError, match="^Job token is not initialized$"):
        _WorkerJob("probe", {}).run()
    assert rest.server.requests == []


def test_a_job_token_a_header_cannot_carry_is_refused_without_showing_it(online, rest, monkeypatch, shown_texts):
    monkeypatch.setattr(_Context, "job_token", "job-secret\r\nX-Injected: yes")
    with pytest.raises(requests.exceptions.InvalidHeader, match="^The token holds characters") as caught:
        _WorkerJob("probe", {}).run()
    assert not [text for text in shown_texts(caught.value) if "job-secret" in text]
    assert rest.server.requests == []



@pytest.mark.parametrize("status", [200, 403])
def test_content_that_storage_refuses(online, rest, monkeypatch, status):
    monkeypatch.setattr("hadrel.external._worker.INLINE_SIZE_THRESHOLD_BYTES", 0)
    rest.server.fail_next("POST", "/storage/worker-jobs/{job}", Response(status))
    with pytest.raises(ValueError, match="^Sending job to external program has failed.$"):
        _WorkerJob("probe", {}).run()
    assert online.job.reply is None and rest.requests_to(f"workers/jobs/{online.job.id}/enqueue/") == []


def test_a_lost_upload_names_the_storage_host_only(online, rest, monkeypatch, shown_texts):
    monkeypatch.setattr("hadrel.external._worker.INLINE_SIZE_THRESHOLD_BYTES", 0)
    monkeypatch.setattr(time, "sleep", lambda seconds: None)  # the session's back-off between attempts
    rest.server.fail_next("POST", "/storage/worker-jobs/{job}", *[Cut(after=0)] * 10)
    with pytest.raises(requests.ConnectionError) as caught:
        _WorkerJob("probe", {}).run()
    host = rest.server.url.removeprefix("http://")
    assert str(caught.value) == f"Could not upload the job content to {host}: ConnectionError"
    assert not [text for text in shown_texts(caught.value) if "/storage/worker-jobs/" in text]


def test_an_enqueue_answered_with_200_is_a_failure(online, rest, monkeypatch):
    monkeypatch.setattr("hadrel.external._worker.INLINE_SIZE_THRESHOLD_BYTES", 0)
    rest.server.fail_next("POST", "/api/workers/jobs/{job}/enqueue/", Response.json({"status": "queued"}))
    with pytest.raises(InternalError) as caught:
        _WorkerJob("probe", {}).run()
    assert caught.value.args == ()
    assert rest.requests_to(f"workers/jobs/{online.job.id}/", "GET") == []


def test_a_retried_upload_sends_the_whole_content(online, rest, monkeypatch):
    monkeypatch.setattr("hadrel.external._worker.INLINE_SIZE_THRESHOLD_BYTES", 0)
    rest.server.fail_next("POST", "/storage/worker-jobs/{job}", Response(503))
    content = {"values": list(range(2000))}
    _WorkerJob("probe", content).run()
    uploads = [r for r in rest.server.requests if r.path.startswith("/storage/worker-jobs/")]
    assert len(uploads) == 2 and uploads[0].body == uploads[1].body
    assert json.loads(uploads[1].form()["file"])["values"] == content["values"]
