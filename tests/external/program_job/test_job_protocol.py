import contextlib
import io
import logging
import time

import pytest
import requests
from hadrel_test_platform import Cut, Response
from hadrel_test_program_jobs import SIGNATURE, WorkerRun
from hadrel_test_rest import APP_TOKEN
from hadrel_test_worker_replies import json_run

from hadrel.core import File, _Context
from hadrel.errors import ExecutionError, LicenseError
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT, ExternalProgram, _JobContent, _StreamedDict

LOGGER = "hadrel.external.program_job"


class Probe(ExternalProgram):
    """An analysis with JSON content that records the messages its hook receives."""

    def __init__(self, queue: str = "probe") -> None:
        super().__init__(queue, 3)
        self.hook_messages: list = []

    def _generate_job_content(self):
        return _JobContent(a=1)

    def _handle_execution_error(self, message):
        self.hook_messages.append(message)
        if message == "No licence":
            raise LicenseError("The program has no licence")


def messages(caplog):
    return [(r.levelno, r.getMessage()) for r in caplog.records if r.name == LOGGER]


def test_a_job_runs_from_creation_to_result(worker, rest, clock, caplog):
    worker.runs.append(WorkerRun(running_polls=2, result=b'{"files": [], "note": "\\u00e9"}'))
    analysis = Probe()
    with caplog.at_level(logging.INFO, logger=LOGGER):
        analysis.execute(timeout=30)
    assert analysis._result_content == {"files": [], "note": "é"}
    # The first poll follows the pause after the start; each 404 takes one wait.
    assert clock.sleeps == [0.5, 1.0, 1.0]
    assert messages(caplog) == [(logging.INFO, "External analysis not yet finished, waiting 1.0 seconds to retry...")] * 2 \
        + [(logging.INFO, "External analysis completed successfully, returning results")]
    job = worker.job
    assert job.queue == "probe" and job.started and job.polls == 3
    assert job.content_json() == {"a": 1, "version": 3, "execution_timeout": 30}
    created, = rest.requests_to("jobs/probe/", "POST")
    assert created.json() == {} and created.headers["Authorization"] == "Bearer " + APP_TOKEN
    assert created.headers["User-Agent"].startswith("hadrel/")
    started, = rest.requests_to(f"jobs/probe/{job.id}/start/", "POST")
    assert started.body == b"" and started.headers["Authorization"] == "Bearer " + APP_TOKEN
    assert len(rest.requests_to(f"jobs/probe/{job.id}", "GET")) == 3


@pytest.mark.parametrize("token, sent", [(None, None), ("", "Bearer ")])
def test_the_job_token(worker, rest, monkeypatch, token, sent):
    monkeypatch.setattr(_Context, "job_token", token)
    if token is None:
        with pytest.raises(EnvironmentError, match="^Job token is not initialized$"):
            Probe().execute()
        assert rest.server.requests == []
    else:
        with pytest.raises(ConnectionError):  # the platform does not know the empty token
            Probe().execute()
        assert rest.server.requests[0].headers["Authorization"] == sent


def test_a_job_token_a_header_cannot_carry_is_refused_without_showing_it(worker, rest, monkeypatch, shown_texts):
    monkeypatch.setattr(_Context, "job_token", "job-secret\r\nX-Injected: yes")
    with pytest.raises(requests.exceptions.InvalidHeader, match="^The token holds characters") as caught:
        Probe().execute()
    assert not [text for text in shown_texts(caught.value) if "job-secret" in text]
    assert rest.server.requests == []



@pytest.mark.parametrize("reply, message", [
    (None, "No worker for integration 'probe' is connected."),
    (Response.json({"detail": "busy"}, 503), "External program is not accessible"),
    (Response.json({"detail": "created"}, 201), "External program is not accessible"),
])
def test_a_job_that_cannot_be_created(program_jobs, in_a_job, clock, reply, message):
    if reply:
        program_jobs.rest.server.route("POST", "/api/jobs/{queue}/", reply)
    with pytest.raises(ConnectionError) as caught:
        Probe().execute()
    assert caught.value.args == (message,) and program_jobs.jobs == {}


def test_a_job_id_stays_one_segment_of_the_path(worker, rest, clock):
    def created(request):
        return Response.json({"id": "../../entities/9", "upload_url": f"{rest.server.url}/storage/job-content/1",
                              "upload_data": {}})

    rest.server.route("POST", "/api/jobs/{queue}/", created)
    rest.server.route("POST", "/storage/job-content/{job}", Response(204))
    with pytest.raises(TimeoutError):  # the loopback platform knows no such job
        Probe().execute(timeout=3)
    assert [r.path for r in rest.server.requests if r.method == "POST"][-1] == "/api/jobs/probe/..%2F..%2Fentities%2F9/start/"
    assert [r for r in rest.server.requests if "/entities/" in r.path] == []


@pytest.mark.parametrize("status", [200, 201, 403])
def test_content_that_storage_refuses(worker, clock, status):
    worker.rest.server.fail_next("POST", "/storage/job-content/{job}", Response(status))
    with pytest.raises(ValueError, match="^Sending job to external program has failed.$"):
        Probe().execute()
    assert not worker.job.started and clock.sleeps == []


@pytest.mark.parametrize("method, path, text", [
    ("POST", "/storage/job-content/{job}", "Could not upload the job content to {host}: ConnectionError"),
    ("GET", "/storage/job-results/{job}", "Could not download the result from {host}: ConnectionError"),
])
def test_a_lost_storage_connection_names_the_host_only(worker, rest, clock, monkeypatch, shown_texts, method, path,
                                                       text):
    monkeypatch.setattr(time, "sleep", lambda seconds: None)  # the session's back-off between attempts
    rest.server.fail_next(method, path, *[Cut(after=0)] * 10)
    with pytest.raises(requests.ConnectionError) as caught:
        Probe().execute()
    assert str(caught.value) == text.format(host=rest.server.url.removeprefix("http://"))
    assert not [shown for shown in shown_texts(caught.value) if "/storage/job-" in shown]


@pytest.mark.parametrize("queue, refused_link, retries", [
    ("probe", None, 0),
    ("scia", None, 0),  # the result kept in a file
    ("probe", "upload_link", 3),
    ("probe", "result_link", 3),
])
def test_no_log_record_holds_a_signed_link(worker, clock, retry_sleeps, closed_url, logged_texts, monkeypatch, queue,
                                           refused_link, retries):
    worker.queues.add(queue)
    if refused_link:
        link = getattr(worker, refused_link)
        monkeypatch.setattr(worker, refused_link, lambda job: link(job).replace(worker.rest.server.url, closed_url))
    with pytest.raises(requests.ConnectionError) if refused_link else contextlib.nullcontext():
        Probe(queue).execute()
    texts = logged_texts()
    assert [text for text in texts if SIGNATURE in text] == []
    # The client's records are all there, the retries it warns of included, each without the query.
    assert len([text for text in texts if "Retrying" in text and "/storage/job-" in text]) == retries
    assert len([text for text in texts if '"POST /storage/job-content/' in text]) == (refused_link != "upload_link")


@pytest.mark.parametrize("status", [202, 500])
def test_a_poll_with_an_unexpected_status(worker, rest, clock, status):
    rest.server.route("GET", "/api/jobs/{queue}/{job}", Response(status))
    with pytest.raises(ValueError, match="^Unexpected error$"):
        Probe().execute()
    assert len(rest.requests_to(f"jobs/probe/{worker.job.id}")) == 1


@pytest.mark.parametrize("timeout", [0, -5])
def test_no_budget_starts_the_job_but_polls_nothing(worker, rest, clock, timeout):
    with pytest.raises(TimeoutError, match=f"^Timeout: external analysis has taken longer than {timeout} seconds$"):
        Probe().execute(timeout=timeout)
    assert worker.job.started and worker.job.content_json()["execution_timeout"] == timeout
    assert clock.sleeps == [0.5] and rest.requests_to(f"jobs/probe/{worker.job.id}") == []


def test_a_job_that_outruns_its_budget(worker, clock, caplog):
    worker.runs.append(WorkerRun(running_polls=1000))
    with caplog.at_level(logging.INFO, logger=LOGGER):
        with pytest.raises(TimeoutError, match="^Timeout: external analysis has taken longer than 20 seconds$"):
            Probe().execute(timeout=20)
    waits = clock.sleeps[1:]
    # 1 s five times, then 2 s: the budget is checked before each poll only.
    assert waits == [1.0] * 5 + [2.0] * 5 + [5.0] and worker.job.polls == len(waits)
    assert len(messages(caplog)) == len(waits)


@pytest.mark.parametrize("status, message, error, text, hooked", [
    ("FAILED", "Remove files error 2", ExecutionError, "Error removing files, please check worker permissions", False),
    ("FAILED", "Error creating directory", ExecutionError,
     "Error creating directory, please check worker permissions", False),
    ("CONTENT_VERSION_NOT_SUPPORTED_ERROR", "anything", ExecutionError,
     "Current worker version does not support the feature you are requesting on 'Probe'. "
     "Please contact HADREL to receive the latest worker.", False),
    ("FAILED", "No licence", LicenseError, "The program has no licence", True),
    ("FAILED", "remove files error 2", ExecutionError, "Something went wrong during the execution.", True),
    ("success", "", ExecutionError, "Something went wrong during the execution.", True),
])
def test_failed_jobs(worker, clock, status, message, error, text, hooked):
    worker.runs.append(WorkerRun(status=status, message=message))
    analysis = Probe()
    with pytest.raises(error) as caught:
        analysis.execute()
    assert type(caught.value) is error and caught.value.args == (text,)
    assert analysis.hook_messages == ([message] if hooked else [])
    assert analysis._result_content is None


@pytest.mark.parametrize("document, kept", [
    (b"[1, 2]", [1, 2]), (b"7", 7), (b'"text"', "text"), (b'{"k": null}', {"k": None}),
])
def test_any_json_result_is_kept(worker, clock, document, kept):
    worker.runs.append(WorkerRun(result=document))
    analysis = Probe()
    analysis.execute()
    assert analysis._result_content == kept


@pytest.mark.parametrize("run", [WorkerRun(result=b"null"), WorkerRun(result_status=404)])
def test_a_result_that_cannot_be_obtained(worker, rest, clock, run):
    worker.runs.append(run)
    with pytest.raises(ValueError, match="^Result can not be obtained$"):
        Probe().execute()
    download, = [r for r in rest.server.requests if r.path.startswith("/storage/job-results/")]
    assert "Authorization" not in download.headers


@pytest.mark.parametrize("queue, streamed", [("scia", True), ("idearcs", True), ("Scia", False), ("probe", False)])
def test_the_queue_decides_the_form_of_the_result(worker, clock, queue, streamed):
    worker.queues.add(queue)
    worker.runs.append(WorkerRun(result=b'{"file": "aGk="}'))
    analysis = Probe(queue)
    analysis.execute()
    content = analysis._result_content
    assert isinstance(content, _StreamedDict) is streamed
    assert content["file"] == "aGk="


def test_a_failing_run_keeps_the_earlier_result(worker, clock):
    worker.runs += [WorkerRun(result=b'{"n": 1}'), WorkerRun(status="FAILED", message="x")]
    analysis = Probe()
    analysis.execute()
    with pytest.raises(ExecutionError):
        analysis.execute()
    assert analysis._result_content == {"n": 1} and len(worker.jobs) == 2


class TestResults:
    @pytest.mark.parametrize("getter", [lambda a: a._get_result_content(),
                                        lambda a: a._get_result("file", as_file=True)])
    def test_before_a_result(self, caplog, getter):
        with caplog.at_level(logging.INFO, logger=LOGGER):
            with pytest.raises(ValueError) as caught:
                getter(Probe())
        assert caught.value.args == (RESULT_CONTENT_NOT_PRESENT,)
        assert messages(caplog) == [(logging.ERROR, RESULT_CONTENT_NOT_PRESENT)]

    @pytest.mark.parametrize("queue, as_file, kind", [
        ("probe", True, io.BytesIO), ("probe", False, io.BytesIO), ("scia", True, File), ("scia", False, io.BytesIO),
    ])
    def test_one_file_of_the_result(self, worker, clock, queue, as_file, kind):
        worker.queues.add(queue)
        worker.runs.append(json_run({"file": "aGVsbG8=", "empty": ""}))
        analysis = Probe(queue)
        analysis.execute()
        got = analysis._get_result("file", as_file=as_file)
        assert type(got) is kind
        assert (got.getvalue_binary() if kind is File else got.getvalue()) == b"hello"

    def test_an_empty_value_is_no_file(self, worker, clock, caplog):
        worker.runs.append(WorkerRun(result=b'{"empty": ""}'))
        analysis = Probe()
        analysis.execute()
        assert analysis._get_result("empty", as_file=False) is None
        with pytest.raises(KeyError):
            analysis._get_result("missing", as_file=False)

    def test_a_streamed_file_that_cannot_be_decoded(self, worker, clock, caplog):
        worker.queues.add("scia")
        worker.runs.append(WorkerRun(result=b'{"file": "abc"}'))
        analysis = Probe("scia")
        analysis.execute()
        with caplog.at_level(logging.ERROR, logger=LOGGER):
            assert analysis._get_result("file", as_file=True) is None
            assert analysis._get_result("missing", as_file=True) is None
        assert messages(caplog) == [(logging.ERROR, RESULT_CONTENT_NOT_PRESENT)] * 2
