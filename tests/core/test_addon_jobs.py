import base64

import pytest

import hadrel.core
from hadrel.core import _post_on_addon_endpoint
from hadrel.errors import GEFParsingError, InternalError
from hadrel_test_addon_jobs import AddonError
from hadrel_test_rest import APP_TOKEN


@pytest.fixture
def echo(addons, in_a_job):
    """An add-on job "echo/v1/jobs/" that answers with the body it got, or fails as the body asks."""
    def answer(body):
        if "fail" in body:
            raise AddonError(body["fail"], "the service failed")
        return {"echo": body}

    addons.serve("echo/v1/jobs/", answer)
    return addons


def test_posts_the_body_and_returns_the_reply(echo, platform):
    body = {"file_content": base64.b64encode("z°".encode()).decode(), "n": [1, 2.5, None]}
    assert _post_on_addon_endpoint("echo/v1/jobs/", body, timeout=60) == {"echo": body}
    post, poll = platform.requests
    assert (post.method, post.path) == ("POST", "/api/addons/echo/v1/jobs/")
    assert post.headers["Authorization"] == f"Bearer {APP_TOKEN}" and post.json() == body
    assert (poll.method, poll.path) == ("GET", f"/api/addons/echo/v1/jobs/{max(echo.jobs)}/")


@pytest.mark.parametrize("error_name, mapping, raised", [
    ("ParsingError", {"NotImplementedError": NotImplementedError, "ParsingError": GEFParsingError}, GEFParsingError),
    ("NotImplementedError", {"NotImplementedError": NotImplementedError}, NotImplementedError),
    ("OtherError", {"ParsingError": GEFParsingError}, InternalError),
    ("ParsingError", None, InternalError)])
def test_service_errors_raise_the_mapped_type(echo, error_name, mapping, raised):
    with pytest.raises(raised, match="^the service failed$"):
        _post_on_addon_endpoint("echo/v1/jobs/", {"fail": error_name}, timeout=60, error_mapping=mapping)


def test_polls_on_the_stepwise_schedule_until_the_job_answers(echo, fake_time):
    clock = fake_time(hadrel.core)
    echo.running_polls = 7
    assert _post_on_addon_endpoint("echo/v1/jobs/", {"a": 1}) == {"echo": {"a": 1}}
    assert clock.sleeps == [1.0] * 5 + [2.0] * 2 and echo.job.polls == 8


def test_a_job_that_does_not_answer_in_time_fails(echo, fake_time):
    clock = fake_time(hadrel.core)
    echo.running_polls = 1000
    with pytest.raises(InternalError, match="did not answer within 60 seconds"):
        _post_on_addon_endpoint("echo/v1/jobs/", {}, timeout=60)
    assert sum(clock.sleeps) <= 60 < sum(clock.sleeps) + 10


def test_unknown_job_path_and_missing_job_context(echo, monkeypatch):
    with pytest.raises(InternalError, match="could not be started: the platform answered with status 404"):
        _post_on_addon_endpoint("nothing/v1/jobs/", {})
    monkeypatch.setattr(hadrel.core._Context, "job_token", None)
    with pytest.raises(EnvironmentError, match="only inside a job of the platform"):
        _post_on_addon_endpoint("echo/v1/jobs/", {})
