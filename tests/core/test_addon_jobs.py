import pytest
import requests
from hadrel_test_addon_jobs import AddonFailure
from hadrel_test_platform import Cut, Response
from hadrel_test_rest import APP_TOKEN

import hadrel.core as core
from hadrel.core import _Context, _post_on_addon_endpoint
from hadrel.errors import InternalError, SpreadsheetError

PATH = "probe/v1/jobs/"


class ProbeError(Exception):
    pass


def probe(body):
    if body and "fail" in body:
        raise AddonFailure(*body["fail"])
    return {"echo": body}


@pytest.fixture
def service(addon_jobs, in_a_job):
    addon_jobs.add(PATH, probe)
    return addon_jobs


@pytest.fixture
def clock(fake_time):
    return fake_time(core)


def test_a_job_that_answers_at_once(service, rest, clock):
    assert _post_on_addon_endpoint(PATH, {"a": [1, 2]}) == {"echo": {"a": [1, 2]}}
    posted, = rest.requests_to(PATH, "POST")
    assert posted.json() == {"a": [1, 2]} and posted.headers["Content-Type"] == "application/json"
    assert posted.headers["Authorization"] == "Bearer " + APP_TOKEN
    assert posted.headers["User-Agent"].startswith("hadrel/")
    assert clock.sleeps == [] and len(rest.server.requests) == 1


@pytest.mark.parametrize("body, sent, content_type", [
    (None, b"", None),
    ({}, b"{}", "application/json"),
    ({"a": [1, "\u00e9"]}, b'{"a": [1, "\\u00e9"]}', "application/json"),
])
def test_the_body_posted(service, rest, clock, body, sent, content_type):
    assert _post_on_addon_endpoint(PATH, body) == {"echo": body}
    posted, = rest.requests_to(PATH, "POST")
    assert posted.body == sent and posted.headers.get("Content-Type") == content_type
    assert posted.headers["Authorization"] == "Bearer " + APP_TOKEN


def test_a_job_is_polled_until_it_ends(service, rest, clock):
    service.running_polls = 3
    assert _post_on_addon_endpoint(PATH, {"a": 1}, timeout=60) == {"echo": {"a": 1}}
    job, = service.jobs.values()
    polls = rest.requests_to(f"{PATH}{job.id}/", "GET")
    assert len(polls) == 3 and all(p.headers["Authorization"] == "Bearer " + APP_TOKEN for p in polls)
    assert not [p for p in polls if "Content-Type" in p.headers]
    assert clock.sleeps == [1.0, 1.0, 1.0]


def test_a_job_that_does_not_end_in_time(service, clock):
    service.running_polls = 10**6
    with pytest.raises(InternalError, match="^The add-on job did not end within 4.5 seconds$"):
        _post_on_addon_endpoint(PATH, {}, timeout=4.5)
    # The last wait ends at the time-out, and one more poll follows it.
    assert clock.sleeps == [1.0, 1.0, 1.0, 1.0, 0.5]
    assert next(iter(service.jobs.values())).polls == 5


@pytest.mark.parametrize("error_mapping, raised, message", [
    ({"ProbeError": ProbeError, "SheetError": SpreadsheetError}, SpreadsheetError, "^bad sheet$"),
    ({"ValueError": ValueError}, InternalError, "^The add-on job failed: SheetError: bad sheet$"),
    (None, InternalError, "^The add-on job failed: SheetError: bad sheet$"),
])
def test_a_failed_job(service, clock, error_mapping, raised, message):
    service.running_polls = 1
    with pytest.raises(raised, match=message):
        _post_on_addon_endpoint(PATH, {"fail": ["SheetError", "bad sheet"]}, error_mapping=error_mapping)


@pytest.mark.parametrize("create, message", [
    (Response.json({"detail": "Not found."}, 404), "^The add-on job was refused: the platform answered with status 404$"),
    (Response(200, b"<html>busy</html>"), "^The add-on job answered with a reply that is not JSON$"),
    (Response.json({"id": 3, "status": "queued"}), "^The add-on job answered with an unknown state$"),
    (Response.json({"status": "running"}), "^The add-on job answered without a job id$"),
    (Cut(0), "^The add-on job could not be reached: ConnectionError$"),
])
def test_a_job_that_cannot_run(service, rest, clock, create, message):
    rest.server.fail_next("POST", "/api/" + PATH, create)
    with pytest.raises(InternalError, match=message):
        _post_on_addon_endpoint(PATH, {})
    assert len(rest.requests_to(PATH, "POST")) == 1  # starting a job is never repeated


def circular():
    items = []
    items.append(items)
    return {"a": items}


def nested(levels):
    body = []
    for _ in range(levels):
        body = [body]
    return {"a": body}


@pytest.mark.parametrize("body, refusal", [
    pytest.param(lambda: {"a": float("nan")}, ValueError, id="NaN"),
    pytest.param(lambda: {"a": [float("inf")]}, ValueError, id="infinity"),
    pytest.param(circular, ValueError, id="circular list"),
    pytest.param(lambda: {"a": {1, 2}}, TypeError, id="set"),
    pytest.param(lambda: {"a": b"x"}, TypeError, id="bytes"),
    pytest.param(lambda: {"a": object()}, TypeError, id="object"),
    pytest.param(lambda: {(1, 2): "a"}, TypeError, id="tuple key"),
    pytest.param(lambda: nested(100_000), RecursionError, id="deep nesting"),
])
def test_a_body_that_json_cannot_write_is_not_sent(service, rest, clock, body, refusal):
    message = "^The add-on job was not started: its body cannot be written as JSON$"
    with pytest.raises(InternalError, match=message) as caught:
        _post_on_addon_endpoint(PATH, body())
    assert type(caught.value.__cause__) is refusal
    assert rest.server.requests == []


def test_a_poll_that_is_refused(service, rest, clock):
    service.running_polls = 1
    rest.server.fail_next("GET", f"/api/{PATH}701/", Response(403))
    with pytest.raises(InternalError, match="status 403$"):
        _post_on_addon_endpoint(PATH, {})


def test_outside_a_job(service, rest, monkeypatch):
    monkeypatch.setattr(_Context, "job_token", None)
    with pytest.raises(EnvironmentError, match="^Token is not set$"):
        _post_on_addon_endpoint(PATH, {})
    monkeypatch.delenv("HADREL_API_ENDPOINT")
    monkeypatch.delenv("API_HOST", raising=False)
    with pytest.raises(EnvironmentError, match="^Environment is not set$"):
        _post_on_addon_endpoint(PATH, {})
    assert rest.server.requests == []


def test_a_job_token_a_header_cannot_carry_is_refused_without_showing_it(service, rest, monkeypatch, shown_texts):
    monkeypatch.setattr(_Context, "job_token", "job-secret\r\nX-Injected: yes")
    with pytest.raises(requests.exceptions.InvalidHeader, match="^The token holds characters") as caught:
        _post_on_addon_endpoint(PATH, {})
    assert not [text for text in shown_texts(caught.value) if "job-secret" in text]
    assert rest.server.requests == []


def test_a_job_id_that_utf8_cannot_write_is_not_polled(service, rest, clock):
    rest.server.fail_next("POST", "/api/" + PATH, Response.json({"id": "\udcff", "status": "running"}, 201))
    with pytest.raises(UnicodeEncodeError):
        _post_on_addon_endpoint(PATH, {})
    assert [r.method for r in rest.server.requests] == ["POST"]
