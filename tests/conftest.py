import gc
import importlib.util
import itertools
import logging
import os
import pathlib
import socket
import sys
import time
import traceback
import warnings

import pytest
import urllib3.util.retry

# numpy's BLAS otherwise starts a thread for each core in every process that imports it, and
# those threads spin while they wait for work: in each pytest worker and in each of the
# hundreds of child interpreters that the tests start, which the run has cores enough for
# already. Set before the package imports numpy, and inherited by the workers and children.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

from hadrel.core import _Context
from hadrel.platform_api import API


def _load(name: str, path: str):
    # Registered under a name of its own: tests import `hadrel_test_platform`,
    # `hadrel_test_rest` ... (a package named `platform` would shadow the standard library's).
    spec = importlib.util.spec_from_file_location(name, pathlib.Path(__file__).parent / path)
    module = sys.modules[name] = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


loopback = _load("hadrel_test_platform", "platform/server.py")
rest_api = _load("hadrel_test_rest", "platform/rest.py")
job_service = _load("hadrel_test_jobs", "platform/jobs.py")
file_service = _load("hadrel_test_files", "platform/files.py")
workspace_service = _load("hadrel_test_workspaces", "platform/workspaces.py")
chat_service = _load("hadrel_test_chat", "platform/chat.py")
program_job_service = _load("hadrel_test_program_jobs", "platform/program_jobs.py")
worker_service = _load("hadrel_test_workers", "platform/workers.py")
addon_job_service = _load("hadrel_test_addon_jobs", "platform/addon_jobs.py")
cpt_job_service = _load("hadrel_test_cpt_jobs", "platform/cpt_jobs.py")
document_services = _load("hadrel_test_documents", "platform/documents.py")
template_job_service = _load("hadrel_test_templates", "platform/templates.py")
excel_worker_service = _load("hadrel_test_excel_worker", "platform/excel_worker.py")
_load("hadrel_test_worker_replies", "external/worker_replies.py")
_load("hadrel_test_child_process", "child_process.py")
_load("hadrel_test_form_support", "parametrization/form_support.py")
_load("hadrel_test_app_reach", "typing/app_reach.py")
_load("hadrel_test_fod_files", "external/zezevuzadudu/fod_files.py")
_load("hadrel_test_pile_models", "external/zezevuzadudu/models.py")
_load("hadrel_test_sld_files", "external/dsettlement/sld_files.py")
_load("hadrel_test_xml_documents", "external/xml/documents.py")
_load("hadrel_test_rcs_documents", "external/idea_rcs/result_documents.py")
assertion_rewrites = _load("hadrel_test_assertion_rewrites", "assertion_rewrites.py")


def pytest_configure(config):
    assertion_rewrites.configure(config)


def pytest_sessionstart(session):
    # The conftest files of the folders give fixtures only, no hooks, so every test can call
    # the session's hooks. Otherwise pytest rebuilds, at each hook call of each test, a relay
    # that leaves out the conftest files of the other folders: a tenth of the run.
    session.gethookproxy = lambda path: session.config.hook


@pytest.hookimpl(wrapper=True)
def pytest_collection(session):
    # Collecting makes millions of objects that live as long as the run: the collector's full passes
    # over them while their number grows took a quarter of each worker's collection. It rests until
    # the tests are collected, and one pass then frees what collecting left.
    collecting = gc.isenabled()
    gc.disable()
    try:
        assertion_rewrites.rewrite_share(session.config)
        return (yield)
    finally:
        gc.collect()
        if collecting:
            gc.enable()


def pytest_collection_modifyitems(items):
    # A test of no named group runs on the worker of the other tests of its file: they share the
    # module's fixtures and the first uses of what they import.
    for item in items:
        if item.get_closest_marker("xdist_group") is None:
            item.add_marker(pytest.mark.xdist_group(item.nodeid.split("::")[0]))


def pytest_collection_finish(session):
    hooked = [plugin.__file__ for plugin in session.config.pluginmanager.get_plugins()
              if getattr(plugin, "__file__", __file__) != __file__
              and pathlib.Path(plugin.__file__).name == "conftest.py"
              and any(name.startswith("pytest_") for name in vars(plugin))]
    if hooked:
        raise pytest.UsageError(f"hooks in a folder's conftest would apply to every test: {hooked}")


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


def _on_rest(service, doc: str):
    """A fixture of `service` made on the loopback REST platform."""
    def make(rest):
        return service(rest)

    make.__doc__ = doc
    return pytest.fixture(make)


jobs = _on_rest(job_service.JobService, "Computation jobs on the loopback REST platform.")
files = _on_rest(file_service.FileService, "Stored files on the loopback REST platform.")
workspaces = _on_rest(workspace_service.WorkspaceService,
                      "Workspaces and the current user on the loopback REST platform.")
chat = _on_rest(chat_service.ChatService, "Chat-field exchanges on the loopback REST platform.")
program_jobs = _on_rest(program_job_service.ProgramJobService,
                        "The job queue of outside programs on the loopback REST platform.")
worker_api = _on_rest(worker_service.WorkerService,
                      "The platform's workers and worker sessions on the loopback REST platform.")
addon_jobs = _on_rest(addon_job_service.AddonJobService,
                      "Add-on jobs of the platform's services on the loopback REST platform; no service yet.")


@pytest.fixture(scope="session", autouse=True)
def _loaded_objects_stay():
    """What is loaded by now lives as long as the process: the collections before each
    test need not look at it."""
    gc.freeze()


@pytest.fixture
def outside_a_job(monkeypatch):
    """No platform job runs, and no read request is remembered from an earlier test."""
    for attribute in ("job_token", "workspace_id", "entity_id"):
        monkeypatch.setattr(_Context, attribute, None)
    # Discarding a client outside a job empties the cache: a client that an earlier test
    # left in a reference cycle must not be collected while this test counts on the cache.
    # The collector rests until the test ends (an explicit gc.collect() still runs).
    collecting = gc.isenabled()
    gc.disable()
    _Context.api_local_cache.clear()
    yield
    _Context.api_local_cache.clear()
    if collecting:
        gc.enable()


@pytest.fixture
def in_a_job(outside_a_job, monkeypatch, rest):
    """Runs the test as inside a platform job of workspace 1 on entity 2, with the app's token."""
    monkeypatch.setattr(_Context, "job_token", rest_api.APP_TOKEN)
    monkeypatch.setattr(_Context, "workspace_id", 1)
    monkeypatch.setattr(_Context, "entity_id", 2)


@pytest.fixture
def api(rest):
    """The client with the app's token, talking to the loopback platform."""
    return API(token=rest_api.APP_TOKEN)


@pytest.fixture
def uploads(rest):
    """The temporary files uploaded to the loopback platform: (name, view type, content), in order."""
    return rest.uploads


@pytest.fixture
def read_back(jobs, api):
    """Reads a result mapping back as the platform hands over a finished job's result:
    stored as JSON, answered over HTTP and read by Job.get_result."""
    from hadrel.platform_api import Job

    ids = itertools.count(1001)

    def read(result: dict):
        job_id = next(ids)
        jobs.jobs[job_id] = job_service.JobScript(final={"status": "success", "result": result})
        return Job(api, 1, job_id).get_result()

    return read


@pytest.fixture
def cpt_services(addon_jobs):
    """The CPT parsing and classification add-on jobs on the loopback REST platform."""
    cpt_job_service.install(addon_jobs)
    return addon_jobs


@pytest.fixture
def documents(addon_jobs):
    """The spreadsheet and Word services as add-on jobs."""
    document_services.SpreadsheetServices(addon_jobs)
    document_services.WordService(addon_jobs)
    return addon_jobs


@pytest.fixture
def template_jobs(addon_jobs):
    """The "fill…template" add-on jobs of the program integrations: each records its
    requests and answers with prepared files."""
    return template_job_service.TemplateJobs(addon_jobs)


@pytest.fixture
def warned():
    """Every warning of the test, recorded, repeats included."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        yield caught


class _RetryClock:
    """Stands in for the time module of urllib3's retry policy: waits are noted, not slept."""

    def __init__(self) -> None:
        self.sleeps: list[float] = []

    def sleep(self, seconds: float) -> None:
        self.sleeps.append(seconds)

    time = staticmethod(time.time)


@pytest.fixture
def retry_sleeps(monkeypatch):
    """The waits of the retrying sessions between attempts, in order; none is slept."""
    clock = _RetryClock()
    monkeypatch.setattr(urllib3.util.retry, "time", clock)
    return clock.sleeps


@pytest.fixture
def closed_url():
    """The address of a port on 127.0.0.1 that nothing listens on: connections are refused."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        host, port = probe.getsockname()
    return f"http://{host}:{port}"


@pytest.fixture
def logged_texts(caplog):
    """Every log record of the test, of any logger at any level, the HTTP client's debug
    records included, as its handler writes it (message and traceback); read when called."""
    caplog.set_level(logging.DEBUG)
    caplog.set_level(logging.DEBUG, logger="urllib3")
    return lambda: [caplog.handler.format(record) for record in caplog.records]


def _shown_texts(error: BaseException) -> list[str]:
    """What an error shows and carries: its traceback text, and the arguments of every
    error linked to it as cause or context."""
    texts = ["".join(traceback.format_exception(error))]
    linked, seen = [error], set()
    while linked:
        current = linked.pop()
        if current is None or id(current) in seen:
            continue
        seen.add(id(current))
        texts.append(repr(current.args))
        linked += [current.__cause__, current.__context__]
    return texts


@pytest.fixture
def shown_texts():
    """The texts an error shows or carries, through every error linked to it."""
    return _shown_texts
