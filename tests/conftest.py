import importlib.util
import pathlib
import sys

import pytest

_SERVER_PATH = pathlib.Path(__file__).parent / "platform" / "server.py"
_spec = importlib.util.spec_from_file_location("hadrel_test_platform", _SERVER_PATH)
# Registered under its own name: tests import it as `hadrel_test_platform`
# (a package named `platform` would shadow the standard library's).
loopback = sys.modules[_spec.name] = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(loopback)


@pytest.fixture
def platform():
    """The loopback platform server, started for one test."""
    server = loopback.LoopbackPlatform().start()
    yield server
    server.stop()
