"""The test modules with their assertions rewritten once for every worker of a run.

pytest rewrites each test module's assertions as it imports it, and keeps the rewritten code
beside the module for later runs, unless Python may not write bytecode
(PYTHONDONTWRITEBYTECODE). Then every worker of a distributed run rewrites every module of the
run anew, since each collects them all: half of its collection. Instead each worker rewrites
its share of the modules, before it collects, into a folder of the run that the controller makes
and removes, and reads the others' from there; a module that no worker has rewritten yet when
it is imported is rewritten as pytest always does. Nothing is written beside the sources.

This reads pytest's rewriting hook from within: where a pytest lacks what it reads, or where
assertions are not rewritten, the run goes on as without it.
"""
import fnmatch
import os
import pathlib
import shutil
import sys
import tempfile

WORKER_INPUT = "hadrel_rewritten_tests"

try:
    from _pytest.assertion import rewrite
    from _pytest.assertion.rewrite import PYC_TAIL, _rewrite_test, _write_pyc, assertstate_key
except ImportError:
    rewrite = None


def _shared(config) -> bool:
    return (rewrite is not None and hasattr(rewrite, "get_cache_dir") and sys.dont_write_bytecode
            and config.getoption("assertmode") == "rewrite")


class _Controller:
    """Gives each worker the run's folder of rewritten modules."""

    def __init__(self) -> None:
        self.folder = tempfile.mkdtemp(prefix="hadrel-rewritten-tests-")

    def pytest_configure_node(self, node) -> None:
        node.workerinput[WORKER_INPUT] = self.folder

    def pytest_unconfigure(self) -> None:
        shutil.rmtree(self.folder, ignore_errors=True)


def configure(config) -> None:
    """In the controller of a distributed run: makes the run's folder for its workers."""
    if (_shared(config) and config.pluginmanager.hasplugin("xdist") and config.getoption("numprocesses")
            and not hasattr(config, "workerinput")):
        config.pluginmanager.register(_Controller(), "hadrel-rewritten-tests")


def _test_modules(config) -> list[pathlib.Path]:
    """Every file under the run's paths that pytest would rewrite as it collects: the test
    modules and the conftest files, in one order for every worker."""
    patterns = [*config.getini("python_files"), "conftest.py"]
    found = set()
    for argument in config.args:
        path = pathlib.Path(config.invocation_params.dir, argument.split("::")[0]).absolute()
        files = [path] if path.is_file() else path.rglob("*.py")
        found.update(file for file in files if any(fnmatch.fnmatch(file.name, each) for each in patterns))
    return sorted(found)


def rewrite_share(config) -> None:
    """In a worker: reads rewritten modules from the run's folder, after writing its share there."""
    folder = getattr(config, "workerinput", {}).get(WORKER_INPUT)
    if folder is None or not _shared(config):
        return

    def cache_dir(file_path: pathlib.Path) -> pathlib.Path:
        # The folder mirrors the sources' folders, as Python's own bytecode prefix does.
        return pathlib.Path(folder, *file_path.parts[1:-1])

    rewrite.get_cache_dir = cache_dir
    state = config.stash[assertstate_key]
    index = int(config.workerinput["workerid"].removeprefix("gw"))
    for source in _test_modules(config)[index::config.workerinput["workercount"]]:
        try:
            source_hash, code = _rewrite_test(source, config)
        except (OSError, SyntaxError, ValueError):
            continue  # pytest reports the fault when it imports the module
        os.makedirs(cache_dir(source), exist_ok=True)
        _write_pyc(state, code, source_hash, cache_dir(source) / (source.name[:-3] + PYC_TAIL))
