"""Addresses that hold a lone surrogate, as os.environ reads bytes that are not
UTF-8: a URL leaves the process as strict UTF-8, so each request that would go
there fails with UnicodeEncodeError before anything is sent."""
import pytest
from hadrel_test_rest import APP_TOKEN

from hadrel.core import _post_on_addon_endpoint
from hadrel.external._worker import _WorkerJob, _WorkerSession
from hadrel.external.program_job import ExternalProgram, _JobContent
from hadrel.platform_api import API

UNWRITABLE = "\udcff"  # b"\xff" read with surrogateescape


class Probe(ExternalProgram):
    def __init__(self) -> None:
        super().__init__("probe", 1)

    def _generate_job_content(self):
        return _JobContent(a=1)


@pytest.mark.parametrize("call", [
    pytest.param(lambda: API(token=APP_TOKEN).get_current_user(), id="API client call"),
    pytest.param(lambda: API(token=APP_TOKEN)._get_file_by_source_id(workspace_id=1, source_id=2).getvalue_binary(),
                 id="stored file download"),
    pytest.param(lambda: _post_on_addon_endpoint("probe/v1/jobs/", {}), id="add-on job"),
    pytest.param(lambda: Probe().execute(), id="job protocol"),
    pytest.param(lambda: _WorkerJob("probe", {}).run(), id="worker job"),
    pytest.param(lambda: _WorkerSession("probe").open(), id="worker session"),
])
def test_a_platform_address_that_utf8_cannot_write_sends_nothing(rest, in_a_job, monkeypatch, call):
    monkeypatch.setenv("HADREL_API_ENDPOINT", f"{rest.server.url}/api/{UNWRITABLE}/")
    with pytest.raises(UnicodeEncodeError):
        call()
    assert rest.server.requests == []


def test_a_query_that_utf8_cannot_write_sends_nothing(rest, outside_a_job):
    with pytest.raises(UnicodeEncodeError):
        API(token=APP_TOKEN)._generate_temporary_file_urls(file_name="a.txt", view_type=UNWRITABLE)
    assert rest.server.requests == []
