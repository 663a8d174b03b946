"""Runs the two type checkers that app authors use (mypy and basedpyright) as an app's CI runs them: on files of
app code, against the package as installed, with their default options (basedpyright in its standard mode)."""
import json
import os
import pathlib
import re
import subprocess
import sys

import pytest


def run_module(command, cwd):
    """`python -m <command>` with this interpreter first on PATH: basedpyright finds the package through the first
    python there, whichever interpreter started it."""
    path = os.pathsep.join([os.path.dirname(sys.executable), os.environ.get("PATH", "")])
    return subprocess.run([sys.executable, "-m", *command], cwd=cwd, capture_output=True, text=True, timeout=600,
                          env={**os.environ, "PATH": path})


def mypy_errors(paths, cwd, cache):
    """{(file name, line): [message, ...]} of what mypy reports as errors."""
    run = run_module(["mypy", "--cache-dir", str(cache), "--no-error-summary", "--hide-error-context", *map(str, paths)],
               cwd)
    assert run.returncode in (0, 1), run.stdout + run.stderr
    errors = {}
    for line in run.stdout.splitlines():
        found = re.match(r"(.+?):(\d+): error: (.*)", line)
        if found:
            errors.setdefault((pathlib.Path(found[1]).name, int(found[2])), []).append(found[3])
    return errors


def basedpyright_errors(paths, cwd, config_folder, extra_paths=()):
    """{(file name, line): [message, ...]} of what basedpyright in standard mode reports as errors."""
    config = config_folder / "pyrightconfig.json"
    config.write_text(json.dumps({"typeCheckingMode": "standard", "extraPaths": [str(p) for p in extra_paths]}))
    run = run_module(["basedpyright", "-p", str(config), "--outputjson", *map(str, paths)], cwd)
    report = json.loads(run.stdout)
    errors = {}
    for diagnostic in report["generalDiagnostics"]:
        if diagnostic["severity"] == "error":
            key = (pathlib.Path(diagnostic["file"]).name, diagnostic["range"]["start"]["line"] + 1)
            errors.setdefault(key, []).append(diagnostic["message"])
    return errors


@pytest.fixture
def python_module():
    """python_module(command, cwd): `python -m <command>` run as run_module runs it."""
    return run_module


@pytest.fixture
def check(tmp_path):
    """check(checker, paths, cwd, extra_paths): the errors that checker reports on the paths."""

    def run(checker, paths, cwd, extra_paths=()):
        if checker == "mypy":
            return mypy_errors(paths, cwd, tmp_path / "mypy-cache")
        return basedpyright_errors(paths, cwd, tmp_path, extra_paths)

    return run
