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


class FakeTime:
    """Stands in for the time module of hadrel.platform_api: sleeping advances the clock at once."""

    def __init__(self) -> None:
        self.now = 1000.0
        self.sleeps: list[float] = []

    def monotonic(self) -> float:
        return self.now

    time = monotonic

    def sleep(self, seconds: float) -> None:
        self.sleeps.append(seconds)
        self.now += seconds


@pytest.fixture
def clock(monkeypatch):
    import hadrel.platform_api

    fake = FakeTime()
    monkeypatch.setattr(hadrel.platform_api, "time", fake)
    return fake


@pytest.fixture
def form_module(monkeypatch):
    """Stands in for hadrel.parametrization's parameter conversion, which the client reaches at call time."""
    import sys
    import types

    module = types.ModuleType("hadrel.parametrization")
    module._serialize_params = lambda params: {key: value for key, value in params.items()}
    module._PARAMS_BLACKLIST = ["name", "filename"]
    monkeypatch.setitem(sys.modules, "hadrel.parametrization", module)
    return module
