import logging

import pytest
from hadrel_test_platform import Response
from hadrel_test_workers import Reply

from hadrel.core import _Context
from hadrel.errors import BadRequestError, InternalError, WorkerSessionError
from hadrel.external._worker import _WorkerSession

LOGGER = "hadrel.external._worker"
NOT_OPEN = "^Worker session is not open; call open\\(\\) first.$"


def session_requests(rest, method=None):
    return [r for r in rest.server.requests
            if r.path.startswith("/api/workers/sessions/") and (method is None or r.method == method)]


def test_a_session_pins_its_jobs_to_one_worker(online, rest):
    first, second = online.workers["probe"]
    with _WorkerSession("probe", timeout=40) as session:
        bound_id = session.id
        with _WorkerSession("probe") as other:
            other._execute({"n": "other"})
            other_id = other.id
        assert [session._execute({"n": n}) for n in range(3)] == [{}] * 3
    assert first.contents == [{"n": n, "version": 1, "execution_timeout": 40} for n in range(3)]
    assert second.contents == [{"n": "other", "version": 1, "execution_timeout": 25}]
    creates = rest.requests_to("workers/jobs/", "POST")
    assert [c.json()["session_id"] for c in creates] == [other_id] + [bound_id] * 3
    opened = session_requests(rest, "POST")
    assert [o.json() for o in opened] == [{"worker_kind": "probe"}] * 2
    closed = session_requests(rest, "DELETE")
    assert [c.path for c in closed] == [f"/api/workers/sessions/{i}/" for i in (other_id, bound_id)]
    assert all(c.headers["Authorization"] == opened[0].headers["Authorization"] for c in closed)
    assert first.session is None and second.session is None
    assert (session._session_id, session._closed) == (None, True)


def test_a_pending_bind_is_polled(online, rest, worker_clock, caplog):
    online.bind_polls = 7
    session = _WorkerSession("probe")
    with caplog.at_level(logging.INFO, logger=LOGGER):
        session_id = session.open()
    assert session_id == session.id and online.sessions[session_id].worker is online.workers["probe"][0]
    assert len(session_requests(rest, "GET")) == 7
    assert worker_clock.sleeps == [0.0] * 5 + [1.0]
    assert [r.getMessage() for r in caplog.records] == ["Worker session not yet ready, waiting 1.0 seconds to retry..."]


def test_a_bind_that_finds_no_worker(online, rest, worker_clock):
    online.workers["probe"].clear()
    online.bind_deadline = 3
    session = _WorkerSession("probe")
    with pytest.raises(ConnectionError) as caught:
        session.open()
    assert caught.value.args == ("No worker of kind 'probe' is online.",)
    assert len(session_requests(rest, "GET")) == 3
    assert (session._session_id, session._closed) == (None, False)


@pytest.mark.parametrize("timeout, polls", [(0, 0), (-1, 0), (3, 8)])
def test_no_worker_bound_in_time(online, rest, worker_clock, timeout, polls):
    online.bind_polls = 1000
    with pytest.raises(TimeoutError) as caught:
        _WorkerSession("probe", timeout=timeout).open()
    assert caught.value.args == (f"Timeout: no worker session was bound within {timeout} seconds",)
    assert len(session_requests(rest, "GET")) == polls


@pytest.mark.parametrize("setup, error, text", [
    (lambda service: service.workers.clear(), BadRequestError, "Unknown worker kind 'probe'."),
    (lambda service: service.not_allowed.add("probe"), ConnectionError,
     "Worker kind not available (worker_kind_not_allowed)."),
])
def test_kinds_the_platform_refuses(online, setup, error, text):
    setup(online)
    session = _WorkerSession("probe")
    with pytest.raises(error) as caught:
        session.open()
    assert type(caught.value) is error and caught.value.args == (text,)
    assert session._session_id is None


def test_opening_needs_a_job_token_and_a_kind(online, rest, monkeypatch):
    with pytest.raises(AttributeError, match="_worker_kind"):
        _WorkerSession().open()
    monkeypatch.setattr(_Context, "job_token", None)
    with pytest.raises(EnvironmentError, match="^Job token is not initialized$"):
        _WorkerSession().open()
    assert rest.server.requests == []


def test_opening_again_releases_the_first_worker(online, rest):
    online.workers["probe"].pop()  # one worker: the second bind needs the first one back
    session = _WorkerSession("probe")
    first_id = session.open()
    second_id = session.open()
    assert second_id != first_id and session.id == second_id
    assert [(r.method, r.path) for r in session_requests(rest)] == [
        ("POST", "/api/workers/sessions/"), ("DELETE", f"/api/workers/sessions/{first_id}/"),
        ("POST", "/api/workers/sessions/")]
    assert online.sessions[first_id].status == "closed" and online.workers["probe"][0].session.id == second_id
    assert session._closed is False


class TestClose:
    def test_a_session_never_opened_or_closed_before_sends_nothing(self, online, rest):
        session = _WorkerSession("probe")
        session.close()
        assert session._closed is False
        session.open()
        session.close()
        session.close()
        assert len(session_requests(rest, "DELETE")) == 1

    @pytest.mark.parametrize("reply, warned", [(Response(404), False), (Response(500), True)])
    def test_a_refused_close_is_logged_never_raised(self, online, rest, caplog, reply, warned):
        session = _WorkerSession("probe")
        session.open()
        rest.server.fail_next("DELETE", "/api/workers/sessions/{session}/", reply)
        with caplog.at_level(logging.INFO, logger=LOGGER):
            session.close()
        assert (session._session_id, session._closed) == (None, True)
        records = [(r.levelno, r.getMessage()) for r in caplog.records]
        assert records == ([(logging.WARNING, "Worker session close failed")] if warned else [])
        if warned:
            error = caplog.records[0].exc_info[1]
            assert type(error) is InternalError and error.__traceback__ is not None

    def test_a_session_id_stays_one_segment_of_the_path(self, online, rest):
        rest.server.fail_next("POST", "/api/workers/sessions/", Response.json({"session_id": "../../entities/9"}))
        session = _WorkerSession("probe")
        session.open()
        session.close()
        closed, = session_requests(rest, "DELETE")
        assert closed.path == "/api/workers/sessions/..%2F..%2Fentities%2F9/"
        assert [r for r in rest.server.requests if r.path.startswith("/api/entities/")] == []

    def test_the_platform_s_address_is_read_before_the_session_id(self, online, rest, caplog, monkeypatch):
        rest.server.fail_next("POST", "/api/workers/sessions/", Response.json({"session_id": ".."}))
        session = _WorkerSession("probe")
        session.open()
        for variable in ("HADREL_API_ENDPOINT", "API_HOST"):
            monkeypatch.delenv(variable, raising=False)
        with caplog.at_level(logging.WARNING, logger=LOGGER):
            session.close()
        error = caplog.records[0].exc_info[1]
        assert (type(error), str(error)) == (OSError, "Environment is not set")
        assert session_requests(rest, "DELETE") == []

    def test_without_a_job_token_nothing_is_sent(self, online, rest, monkeypatch):
        session = _WorkerSession("probe")
        session.open()
        monkeypatch.setattr(_Context, "job_token", None)
        session.close()
        assert (session._session_id, session._closed) == (None, True)
        assert session_requests(rest, "DELETE") == []

    def test_an_interruption_still_forgets_the_session(self, online, monkeypatch):
        session = _WorkerSession("probe")
        session.open()

        def interrupted(*args, **kwargs):
            raise KeyboardInterrupt

        monkeypatch.setattr(_Context.session_with_retries, "delete", interrupted)
        with pytest.raises(KeyboardInterrupt):
            session.close()
        assert (session._session_id, session._closed) == (None, True)


class TestExecute:
    @pytest.mark.parametrize("opened", [False, True])
    @pytest.mark.parametrize("content, reason", [
        ({"items": {1, 2}}, "Object of type set is not JSON serializable"),
        ({"raw": b"\x00"}, "Object of type bytes is not JSON serializable"),
        ("circular", "Circular reference detected"),
    ])
    def test_content_without_a_json_form(self, online, rest, content, reason, opened):
        if content == "circular":
            content = {}
            content["self"] = content
        session = _WorkerSession("probe")
        if opened:
            session.open()
        with pytest.raises(TypeError) as caught:
            session._execute(content)
        assert caught.value.args == ("worker job content must be JSON-serializable: " + reason,)
        assert caught.value.__cause__ is None and caught.value.__context__ is None
        assert rest.requests_to("workers/jobs/") == []

    @pytest.mark.parametrize("timeout, sent", [(None, 30), (0, 0), (7, 7)])
    def test_the_time_out_of_one_job(self, online, timeout, sent):
        online.replies.append(Reply(at_once=True))
        with _WorkerSession("probe", timeout=30) as session:
            session._execute({}, timeout=timeout)
        assert online.job.content["execution_timeout"] == sent

    def test_a_session_that_is_not_open(self, online, rest):
        session = _WorkerSession("probe")
        with pytest.raises(ValueError, match=NOT_OPEN):
            session.id
        with pytest.raises(ValueError, match=NOT_OPEN):
            session._execute({})
        session.open()
        session.close()
        with pytest.raises(ValueError, match=NOT_OPEN):
            session._execute({})
        assert rest.requests_to("workers/jobs/") == []

    def test_a_lost_session(self, online, rest, caplog):
        session = _WorkerSession("probe")
        session.open()
        online.lose(session.id)
        with pytest.raises(WorkerSessionError, match="^The worker session is gone.$"):
            session._execute({})
        with caplog.at_level(logging.INFO, logger=LOGGER):
            session.close()
        assert len(session_requests(rest, "DELETE")) == 1 and caplog.records == []

    def test_a_worker_torn_down_while_the_job_runs(self, online):
        def torn_down(content, worker):
            online.lose(worker.session.id)
            return Reply(running_polls=2)

        online.programs["probe"] = torn_down
        with _WorkerSession("probe") as session:
            with pytest.raises(WorkerSessionError, match="^The worker was torn down.$"):
                session._execute({})
            assert session.id  # the session object stays as it was


def test_the_content_version_and_kind_of_a_subclass(online):
    class Probe(_WorkerSession):
        _worker_kind = "probe"
        _content_version = 4

    with Probe() as session:
        session._execute({})
    with Probe(content_version=9) as session:
        session._execute({})
    assert [job.content["version"] for job in online.jobs.values()] == [4, 9]
    with pytest.raises(TypeError):
        _WorkerSession("probe", 2)


def test_a_with_block_that_raises_still_closes(online, rest):
    session = _WorkerSession("probe")
    with pytest.raises(RuntimeError, match="^in the block$"):
        with session as entered:
            assert entered is session
            raise RuntimeError("in the block")
    assert len(session_requests(rest, "DELETE")) == 1 and session._session_id is None


def test_a_with_block_whose_open_fails_is_skipped(online, rest):
    online.not_allowed.add("probe")
    ran = []
    with pytest.raises(ConnectionError):
        with _WorkerSession("probe"):
            ran.append(True)
    assert ran == [] and session_requests(rest, "DELETE") == []
