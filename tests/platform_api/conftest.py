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


# ---- Stand-ins for the resource classes ----------------------------------------------
# The client's operations build resource objects through the module's names when
# they run; this fixture puts the small stand-ins of stand_ins.py in their place.

def _load_stand_ins():
    import importlib.util
    import pathlib
    import sys

    path = pathlib.Path(__file__).with_name("stand_ins.py")
    spec = importlib.util.spec_from_file_location("hadrel_test_stand_ins", path)
    module = sys.modules["hadrel_test_stand_ins"] = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


stand_ins = _load_stand_ins()


@pytest.fixture
def resource_stand_ins(monkeypatch):
    """The resource classes of hadrel.platform_api, played by stand-ins for one test."""
    import hadrel.platform_api

    for cls in stand_ins.RESOURCE_CLASSES:
        monkeypatch.setattr(hadrel.platform_api, cls.__name__, cls, raising=False)
    return stand_ins
