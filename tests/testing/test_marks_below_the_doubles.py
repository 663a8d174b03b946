"""A mark that an app author puts below a double reaches pytest: checked in a pytest run of its
own, since a skipped test in this suite would show nothing."""
import re
import sys

import hadrel_test_child_process as child_process

APP_TESTS = '''
import pytest

from hadrel.core import HadrelController
from hadrel.testing import mock_API, mock_ParamsFromFile, mock_SciaAnalysis, mock_Storage, mock_View


class Controller(HadrelController):
    pass


@mock_API()
@pytest.mark.skip(reason="not ready")
def test_api():
    raise AssertionError("ran")


@mock_Storage()
@pytest.mark.skip(reason="not ready")
def test_storage():
    raise AssertionError("ran")


@mock_View(Controller)
@pytest.mark.skip(reason="not ready")
def test_view():
    raise AssertionError("ran")


@mock_ParamsFromFile(Controller)
@pytest.mark.skip(reason="not ready")
def test_params_from_file():
    raise AssertionError("ran")


@mock_SciaAnalysis()
@pytest.mark.skip(reason="not ready")
def test_scia():
    raise AssertionError("ran")
'''


def test_a_skip_mark_below_each_double_skips_the_test(tmp_path):
    (tmp_path / "test_app.py").write_text(APP_TESTS)
    run = child_process.run([sys.executable, "-m", "pytest", "-v", "-p", "no:cacheprovider", "test_app.py"],
                            cwd=tmp_path, capture_output=True, text=True)
    outcomes = dict(re.findall(r"::(test_\w+) ([A-Z]+)", run.stdout))
    assert outcomes == {name: "SKIPPED" for name in ("test_api", "test_storage", "test_view",
                                                      "test_params_from_file", "test_scia")}, run.stdout
