"""A type check that did not run fails the test and says so: a missing checker, or one that checked no file, never
lets app code "check clean"."""
import sys

import pytest
import hadrel_test_child_process as child_process


@pytest.fixture(scope="module")
def bare_python(tmp_path_factory):
    """An interpreter that has neither checker: a virtual environment made without pip sees none of the packages of
    the one that runs the tests."""
    folder = tmp_path_factory.mktemp("bare") / "venv"
    child_process.run([sys.executable, "-m", "venv", "--without-pip", str(folder)], check=True)
    return folder / "bin" / "python"


@pytest.fixture
def app(tmp_path):
    (tmp_path / "app.py").write_text("count: int = 1\n")
    return tmp_path


@pytest.mark.parametrize("checker", ["mypy", "basedpyright"])
def test_a_checker_that_is_missing_fails_saying_that_it_did_not_run(check_paths, checker, app, bare_python, monkeypatch):
    monkeypatch.setattr(sys, "executable", str(bare_python))
    with pytest.raises(pytest.fail.Exception, match=f"^{checker} did not run"):
        check_paths(checker, ["app.py"], app)


@pytest.mark.parametrize("checker", ["mypy", "basedpyright"])
def test_a_checker_that_finds_no_file_fails_saying_that_it_did_not_run(check_paths, checker, app):
    with pytest.raises(pytest.fail.Exception, match=f"^{checker} did not run"):
        check_paths(checker, ["missing.py"], app)


def test_a_report_of_basedpyright_that_is_missing_fails_saying_that_it_did_not_run(basedpyright_json, app,
                                                                                    bare_python, monkeypatch):
    monkeypatch.setattr(sys, "executable", str(bare_python))
    with pytest.raises(pytest.fail.Exception, match="^basedpyright did not run"):
        basedpyright_json(["--verifytypes", "hadrel"], app)

