import logging

import pytest
from hadrel_test_jobs import JobScript
from hadrel_test_rest import APP_TOKEN

from hadrel.core import _register_button_result_type, _register_view_result_type
from hadrel.errors import ComputeError, InternalError, ResourceNotFoundError
from hadrel.platform_api import API, Job


@pytest.fixture
def api(rest, jobs, form_module):
    entity_type = rest.add_entity_type(1, "Bridge")
    rest.entity = rest.add_entity(1, "Bridge 1", entity_type)
    return API(token=APP_TOKEN)


def compute(api, rest, **kwargs):
    return api.entity_compute(workspace_id=1, entity_id=rest.entity, method_name="calculate",
                              params={"length": 3}, **kwargs)


class TestCreation:
    @pytest.mark.parametrize("timeout, body_timeout", [(None, None), (0, None), (60, 60)])
    def test_body(self, api, rest, jobs, clock, timeout, body_timeout):
        compute(api, rest, timeout=timeout)
        expected = {"params": {"length": 3}, "method_name": "calculate"}
        if body_timeout:
            expected["timeout"] = body_timeout
        assert jobs.created == [expected]
        assert list(jobs.created[0]) == list(expected)

    @pytest.mark.parametrize("status, body, message", [
        (400, b"{}", "Computation job could not be created (details: None)"),
        (200, b'{"uid": 1}', "Computation job could not be created (details: None)"),
        (403, b'{"detail": "Not allowed"}', "Computation job could not be created (details: Not allowed)"),
        (503, b'{"detail": "Busy"}', "Computation job could not be created (details: Busy)"),
    ])
    def test_refused_once_and_not_posted_again(self, api, rest, status, body, message):
        from hadrel_test_platform import Response

        rest.server.route("POST", "/api/workspaces/{w}/entities/{e}/jobs/", Response(status, body))
        with pytest.raises(ComputeError) as caught:
            compute(api, rest)
        assert str(caught.value) == message
        assert len(rest.server.requests) == 1

    @pytest.mark.parametrize("status, error", [(404, ResourceNotFoundError), (403, ResourceNotFoundError),
                                               (500, InternalError)])
    def test_job_read_errors(self, api, rest, status, error):
        from hadrel_test_platform import Response

        rest.server.route("GET", "/api/jobs/{job}/", Response(status))
        with pytest.raises(error) as caught:
            api._get_job(5)
        expected = "Could not obtain job with id 5, or you do not have permission to access"
        assert str(caught.value) == (expected if error is ResourceNotFoundError else "")


class TestWaiting:
    def test_success_at_the_first_poll(self, api, rest, jobs, clock, caplog):
        jobs.scripts.append(JobScript(final={"status": "success", "result": {"value": 7}}))
        with caplog.at_level(logging.INFO, logger="hadrel.platform_api"):
            assert compute(api, rest) == {"value": 7}
        assert clock.sleeps == [] and caplog.records == []

    def test_waits_follow_the_schedule_and_are_logged(self, api, rest, jobs, clock, caplog):
        jobs.scripts.append(JobScript(running_polls=2, progress={}))
        with caplog.at_level(logging.INFO, logger="hadrel.platform_api"):
            compute(api, rest)
        assert clock.sleeps == [1.0, 1.0]
        assert [r.getMessage() for r in caplog.records] == [
            "Job not yet finished, waiting 1.0 seconds to retry... (message: None)"] * 2
        assert all(r.name == "hadrel.platform_api" and r.levelno == logging.INFO for r in caplog.records)
        assert len(rest.requests_to("jobs/101/")) == 3

    @pytest.mark.parametrize("final, message", [
        ({"status": "cancelled"}, "Computation was cancelled"),
        ({"status": "failed", "error": {"type": "UserError", "message": "too long"}},
         "Computation failed with an error (type: UserError, details: too long)"),
    ])
    def test_failures(self, api, rest, jobs, clock, final, message):
        jobs.scripts.append(JobScript(running_polls=1, final=final))
        with pytest.raises(ComputeError) as caught:
            compute(api, rest)
        assert str(caught.value) == message

    def test_a_busy_gateway_does_not_end_the_wait(self, api, rest, jobs, clock, retry_sleeps):
        jobs.scripts.append(JobScript(busy=[502, 503], running_polls=1,
                                      final={"status": "success", "result": {"v": 1}}))
        assert compute(api, rest) == {"v": 1}
        assert len(rest.requests_to("jobs/101/")) == 4
        assert clock.sleeps == [1.0] and retry_sleeps == [1.0]

    @pytest.mark.parametrize("result, kind", [(None, "NoneType"), ([{"v": 1}], "list"), ("done", "str")])
    def test_a_result_that_is_not_a_mapping_is_refused(self, api, rest, jobs, clock, result, kind):
        jobs.scripts.append(JobScript(final={"status": "success", "result": result}))
        with pytest.raises(TypeError, match=f"^Job result must be a mapping of result types to values, not {kind}$"):
            compute(api, rest)

    def test_zero_timeout_polls_nothing(self, api, rest, clock):
        job = Job(api, 1, 101)
        with pytest.raises(TimeoutError, match="^Computation timed out$"):
            job.get_result(timeout=0)
        assert rest.requests_to("jobs/101/") == []

    def test_time_out_after_the_last_poll_at_the_deadline(self, api, rest, jobs, clock):
        jobs.scripts.append(JobScript(running_polls=1000))
        with pytest.raises(TimeoutError, match="^Computation timed out$"):
            compute(api, rest, timeout=20)
        assert sum(clock.sleeps) == pytest.approx(20.0)
        assert clock.sleeps[-1] <= 5.0
        assert len(rest.requests_to("jobs/101/")) == len(clock.sleeps) + 1

    def test_a_job_that_ends_during_the_last_wait_is_not_a_time_out(self, api, rest, jobs, clock):
        # Waits 1, 1, 1, 1, 1, 2 reach 7 s; with a 6.5 s limit the last wait is cut
        # to 0.5 s and the job, finished by then, is read once more at the deadline.
        jobs.scripts.append(JobScript(running_polls=6, final={"status": "success", "result": {"v": 1}}))
        assert compute(api, rest, timeout=6.5) == {"v": 1}
        assert clock.sleeps == [1.0, 1.0, 1.0, 1.0, 1.0, 1.5]


class TestParseResult:
    def test_registered_kinds_are_read_back_in_order(self, api):
        @_register_view_result_type
        class Data:
            _type = "probe_data"

            @staticmethod
            def _deserialize(value, *, api, workspace_id):
                return ("view", value, workspace_id)

        @_register_view_result_type
        class Shared:
            _type = "probe_shared"

            @staticmethod
            def _deserialize(value, *, api, workspace_id):
                return "view"

        @_register_button_result_type
        class SharedButton:
            _type = "probe_shared"

            @staticmethod
            def _deserialize(value, *, api, workspace_id):
                return "button"

        job = Job(api, 3, 1)
        parsed = job._parse_result({"other": [1], "probe_data": {"a": 1}, "probe_shared": None})
        assert parsed == {"other": [1], "probe_data": ("view", {"a": 1}, 3), "probe_shared": "button"}
        assert list(parsed) == ["other", "probe_data", "probe_shared"]
        assert job._parse_result({}) == {}


def test_handle(api):
    job = Job(api, 1, 7)
    assert repr(job) == "Job(id=7)"
    assert job == Job(None, 2, 7) and job != 7 and job != Job(api, 1, 8)
    with pytest.raises(TypeError):
        {job}
    with pytest.raises(TypeError):
        job.get_result(5)


@pytest.mark.parametrize("job_id", ["..", ".", ""])
def test_ids_cannot_climb_the_path(api, rest, job_id):
    with pytest.raises(ValueError, match="Not a usable id in a request path"):
        api._get_job(job_id)
    assert rest.requests_to("jobs/") == []
