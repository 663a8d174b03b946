import pytest

from hadrel.core import _Context


@pytest.fixture(autouse=True)
def outside_a_job(monkeypatch):
    """Each test starts outside a job, with an empty cache of read requests."""
    for attribute in ("job_token", "workspace_id", "entity_id"):
        monkeypatch.setattr(_Context, attribute, None)
    _Context.api_local_cache.clear()
    yield
    _Context.api_local_cache.clear()


@pytest.fixture
def in_a_job(monkeypatch, rest):
    """Runs the test as inside a platform job of workspace 1, with the app's token."""
    monkeypatch.setattr(_Context, "job_token", "app-job-token")
    monkeypatch.setattr(_Context, "workspace_id", 1)
    monkeypatch.setattr(_Context, "entity_id", 2)
