"""Valid app code checks clean: files of app code that use the package's public classes as their declarations allow
run as they are and draw no error from either checker, so that a stub which refuses a valid call fails here."""
import pathlib
import runpy
import warnings

import pytest

APP_CODE = pathlib.Path(__file__).parent / "app_code"
FILES = sorted(APP_CODE.glob("*.py"))
pytestmark = pytest.mark.xdist_group("type checkers")  # each checker runs once, for every test of its report


@pytest.mark.parametrize("checker", ["mypy", "basedpyright"])
def test_the_app_code_checks_clean(check, checker):
    assert check(checker, "app code") == {}


@pytest.mark.parametrize("path", FILES, ids=lambda path: path.name)
def test_the_app_code_runs(path, monkeypatch):
    # What the checkers accept the runtime must accept too: app code that only a stub allows would hide a stub
    # that is wider than the package.
    monkeypatch.chdir(APP_CODE)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        runpy.run_path(str(path), run_name="app")
