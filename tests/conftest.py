import importlib.util
import pathlib
import sys
import warnings

import pytest


def _load(name: str, file_name: str):
    # Registered under a name of its own: tests import `hadrel_test_platform` and
    # `hadrel_test_rest` (a package named `platform` would shadow the standard library's).
    spec = importlib.util.spec_from_file_location(name, pathlib.Path(__file__).parent / "platform" / file_name)
    module = sys.modules[name] = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


loopback = _load("hadrel_test_platform", "server.py")
rest_api = _load("hadrel_test_rest", "rest.py")
job_service = _load("hadrel_test_jobs", "jobs.py")
file_service = _load("hadrel_test_files", "files.py")
workspace_service = _load("hadrel_test_workspaces", "workspaces.py")
chat_service = _load("hadrel_test_chat", "chat.py")
program_job_service = _load("hadrel_test_program_jobs", "program_jobs.py")
addon_job_service = _load("hadrel_test_addon_jobs", "addon_jobs.py")
cpt_job_service = _load("hadrel_test_cpt_jobs", "cpt_jobs.py")


@pytest.fixture
def platform():
    """The loopback platform server, started for one test."""
    server = loopback.LoopbackPlatform().start()
    yield server
    server.stop()


@pytest.fixture
def rest(platform, monkeypatch):
    """The platform's REST API on the loopback server; API() finds it through the environment."""
    monkeypatch.setenv("HADREL_API_ENDPOINT", platform.url + "/api/")
    return rest_api.RestPlatform(platform)


@pytest.fixture
def in_a_job(monkeypatch, rest):
    """Runs the test as inside a platform job of workspace 1, with the app's token."""
    from hadrel.core import _Context

    monkeypatch.setattr(_Context, "job_token", rest_api.APP_TOKEN)
    monkeypatch.setattr(_Context, "workspace_id", 1)
    monkeypatch.setattr(_Context, "entity_id", 2)


class FakeTime:
    """Stands in for the time module of a hadrel module: sleeping advances the clock at once."""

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
def fake_time(monkeypatch):
    """Puts one FakeTime in place of the `time` of each module given, and returns it."""
    def install(*modules) -> FakeTime:
        fake = FakeTime()
        for module in modules:
            monkeypatch.setattr(module, "time", fake)
        return fake

    return install


@pytest.fixture
def jobs(rest):
    """Computation jobs on the loopback REST platform."""
    return job_service.JobService(rest)


@pytest.fixture
def files(rest):
    """Stored files on the loopback REST platform."""
    return file_service.FileService(rest)


@pytest.fixture
def workspaces(rest):
    """Workspaces and the current user on the loopback REST platform."""
    return workspace_service.WorkspaceService(rest)


@pytest.fixture
def chat(rest):
    """Chat-field exchanges on the loopback REST platform."""
    return chat_service.ChatService(rest)


@pytest.fixture
def program_jobs(rest):
    """The job queue of outside programs on the loopback REST platform."""
    return program_job_service.ProgramJobService(rest)


@pytest.fixture
def addons(rest):
    """Add-on jobs on the loopback REST platform; a test installs the services it needs."""
    return addon_job_service.AddonJobService(rest)


@pytest.fixture
def cpt_services(addons):
    """The CPT parsing and classification add-on jobs on the loopback REST platform."""
    cpt_job_service.install(addons)
    return addons


@pytest.fixture
def warned():
    """Every warning of the test, recorded, repeats included."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        yield caught
