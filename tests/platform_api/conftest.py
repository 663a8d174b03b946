import importlib.util
import pathlib
import sys

import pytest


@pytest.fixture(autouse=True)
def outside_a_job(outside_a_job):
    """Each test starts outside a job, with an empty cache of read requests."""
    return outside_a_job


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
    """Stands in for the parameter conversions of the form module hadrel.parametrization
    while a test runs, both ways: the client and the resource classes read them from
    that module when they run."""
    import hadrel.parametrization as form

    stand_in = form_module_stand_in.FormModuleStandIn()
    for name in form_module_stand_in.STOOD_IN:
        monkeypatch.setattr(form, name, getattr(stand_in, name))
    return stand_in

