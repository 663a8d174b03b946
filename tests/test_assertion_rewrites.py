"""The workers of a run where Python may not write bytecode share the rewritten test modules,
and the run leaves nothing behind."""
import os
import pathlib
import sys

import pytest
import hadrel_test_child_process as child_process

HELPER = pathlib.Path(__file__).parent / "assertion_rewrites.py"

# Wired as the suite's own conftest wires it; notes each module that a worker's import
# rewrites itself.
CONFTEST = f"""
import importlib.util

from _pytest.assertion import rewrite

spec = importlib.util.spec_from_file_location("shared_rewrites", {str(HELPER)!r})
assertion_rewrites = importlib.util.module_from_spec(spec)
spec.loader.exec_module(assertion_rewrites)
rewritten_on_import = []


def _rewrite_test(source, config, rewrite_test=rewrite._rewrite_test):
    rewritten_on_import.append(source.name)
    return rewrite_test(source, config)


rewrite._rewrite_test = _rewrite_test


def pytest_configure(config):
    assertion_rewrites.configure(config)


def pytest_collection(session):
    assertion_rewrites.rewrite_share(session.config)
"""

# Runs once every worker has collected, so once every worker has written its share: a worker
# rewrites on import at most the test modules that the other worker had not written yet.
SHARED = """
import pathlib

from conftest import rewritten_on_import


def test_every_module_is_in_the_runs_folder_and_read_from_there(request):
    folder = pathlib.Path(request.config.workerinput["hadrel_rewritten_tests"])
    assert sorted(path.name.split(".")[0] for path in folder.rglob("*.pyc")) == [
        "conftest", "test_explained", "test_shared", "test_third"]
    assert len([name for name in rewritten_on_import if name.startswith("test_")]) < 3, rewritten_on_import
"""


@pytest.fixture(scope="module")
def run(tmp_path_factory):
    folder = tmp_path_factory.mktemp("rewrites")
    (folder / "pytest.ini").write_text("[pytest]\n")
    (folder / "conftest.py").write_text(CONFTEST)
    (folder / "test_shared.py").write_text(SHARED)
    (folder / "test_explained.py").write_text("def test_fails():\n    assert [1, 2] == [1, 3]\n")
    (folder / "test_third.py").write_text("def test_passes():\n    assert True\n")
    temporary = folder / "temporary"
    temporary.mkdir()
    env = {**os.environ, "PYTHONDONTWRITEBYTECODE": "1", "TMPDIR": str(temporary)}
    completed = child_process.run(
        [sys.executable, "-m", "pytest", "-p", "xdist", "-n", "2", "-p", "no:cacheprovider", "-o", "addopts=",
         "--import-mode=importlib", "-rA", f"--basetemp={folder / 'base'}"],
        cwd=folder, env=env, capture_output=True, text=True, cpu_budget=300)
    return folder, temporary, completed


def test_each_worker_reads_the_modules_that_the_others_rewrote(run):
    _, _, completed = run
    passed = "PASSED test_shared.py::test_every_module_is_in_the_runs_folder_and_read_from_there"
    assert passed in completed.stdout, completed.stdout


def test_a_failed_assertion_read_from_the_runs_folder_still_explains_itself(run):
    _, _, completed = run
    assert "1 failed, 2 passed" in completed.stdout, completed.stdout
    assert "At index 1 diff: 2 != 3" in completed.stdout


def test_the_run_leaves_no_rewritten_module_behind(run):
    folder, temporary, _ = run
    assert list(temporary.iterdir()) == []
    assert not list(folder.rglob("__pycache__"))
