import importlib.util
import os
import pathlib
import sys

import pytest

import hadrel_test_platform as loopback

# The module reads HADREL_APS_BASE_URL once, when it is first imported, so the
# server must be running and the variable set before any test imports it.
if "hadrel.external.autodesk" in sys.modules:
    raise pytest.UsageError(
        "hadrel.external.autodesk was imported before its tests could point HADREL_APS_BASE_URL "
        "at the loopback server")
_server = loopback.LoopbackPlatform().start()
os.environ["HADREL_APS_BASE_URL"] = _server.url

_APS_PATH = pathlib.Path(__file__).parents[2] / "platform" / "aps.py"
_spec = importlib.util.spec_from_file_location("hadrel_test_aps", _APS_PATH)
fake_aps = sys.modules[_spec.name] = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(fake_aps)


@pytest.fixture(scope="session", autouse=True)
def _aps_server():
    yield _server
    _server.stop()


@pytest.fixture
def aps():
    """The Autodesk Platform Services stand-in with an empty store; every request recorded."""
    _server.routes.clear()
    _server.requests.clear()
    return fake_aps.FakeAutodeskPlatformServices(_server)


class SessionSpy:
    """Records the arguments of each request and sends it on through the real session."""

    def __init__(self, session):
        self._session = session
        self.calls = []

    def get(self, url, **kwargs):
        self.calls.append(("GET", url, kwargs))
        return self._session.get(url, **kwargs)

    def post(self, url, **kwargs):
        self.calls.append(("POST", url, kwargs))
        return self._session.post(url, **kwargs)


@pytest.fixture
def sent(monkeypatch):
    """The arguments of every request the module hands to the shared session."""
    import hadrel.external.autodesk as autodesk

    spy = SessionSpy(autodesk._Context.session_with_retries)
    monkeypatch.setattr(autodesk._Context, "session_with_retries", spy)
    return spy.calls
