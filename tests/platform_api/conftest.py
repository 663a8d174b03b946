import gc
import importlib.util
import pathlib
import sys

import pytest

from hadrel.core import _Context
from hadrel.platform_api import API
from hadrel_test_rest import APP_TOKEN


@pytest.fixture(scope="session", autouse=True)
def _loaded_objects_stay():
    """What is loaded by now lives as long as the process: the collections before each
    test need not look at it."""
    gc.freeze()


@pytest.fixture(autouse=True)
def outside_a_job(monkeypatch):
    """Each test starts outside a job, with an empty cache of read requests."""
    for attribute in ("job_token", "workspace_id", "entity_id"):
        monkeypatch.setattr(_Context, attribute, None)
    # Discarding a client outside a job empties the cache: clients that earlier tests
    # left in reference cycles go now, not while a test counts on the cache.
    gc.collect()
    _Context.api_local_cache.clear()
    yield
    _Context.api_local_cache.clear()


@pytest.fixture
def api(rest):
    """The client with the app's token, talking to the loopback platform."""
    return API(token=APP_TOKEN)


@pytest.fixture
def clock(fake_time):
    import hadrel.platform_api

    return fake_time(hadrel.platform_api)


def _load_helper(name: str, file_name: str):
    spec = importlib.util.spec_from_file_location(name, pathlib.Path(__file__).parent / file_name)
    module = sys.modules[name] = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


form_module_stand_in = _load_helper("hadrel_test_form_module", "form_module_stand_in.py")


@pytest.fixture
def form_module(monkeypatch):
    """Stands in for the form module hadrel.parametrization while a test runs: its
    parameter conversions both ways, which the client and the resource classes
    take from it when they run."""
    stand_in = form_module_stand_in.FormModuleStandIn()
    monkeypatch.setitem(sys.modules, "hadrel.parametrization", stand_in)
    return stand_in

