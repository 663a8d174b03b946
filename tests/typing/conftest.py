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
    """{(file name, line): [message, ...]} of what mypy reports as errors, each message ending with its error code
    in brackets. Fails the test when mypy did not check the files: exit 1 also means that mypy is missing, so only
    mypy's own summary line shows that it ran."""
    run = run_module(["mypy", "--cache-dir", str(cache), "--hide-error-context", *map(str, paths)], cwd)
    summary = re.search(r"^(?:Success: no issues found|Found (\d+) errors? in \d+ files?) .*\b(\d+) source files?\)?$",
                        run.stdout, re.MULTILINE)
    if run.returncode not in (0, 1) or not summary or summary[2] == "0":
        pytest.fail(f"mypy did not run (exit {run.returncode}):\n{run.stdout}{run.stderr}", pytrace=False)
    errors = {}
    for line in run.stdout.splitlines():
        found = re.match(r"(.+?):(\d+): error: (.*)", line)
        if found:
            errors.setdefault((pathlib.Path(found[1]).name, int(found[2])), []).append(found[3])
    assert sum(map(len, errors.values())) == int(summary[1] or 0), run.stdout
    return errors


def basedpyright_report(command, cwd):
    """The JSON report of `basedpyright --outputjson <command>`; fails the test when basedpyright did not run or
    analysed no file."""
    run = run_module(["basedpyright", "--outputjson", *command], cwd)
    try:
        report = json.loads(run.stdout) if run.returncode in (0, 1) else None
    except json.JSONDecodeError:
        report = None
    if not report or report.get("summary", {}).get("filesAnalyzed", 0) == 0:
        pytest.fail(f"basedpyright did not run (exit {run.returncode}):\n{run.stdout}{run.stderr}", pytrace=False)
    return report


def basedpyright_errors(paths, cwd, config_folder, extra_paths=()):
    """{(file name, line): [message, ...]} of what basedpyright in standard mode reports as errors, each message
    ending with its rule in brackets, as mypy's end with their error codes."""
    config = config_folder / "pyrightconfig.json"
    config.write_text(json.dumps({"typeCheckingMode": "standard", "extraPaths": [str(p) for p in extra_paths]}))
    report = basedpyright_report(["-p", str(config), *map(str, paths)], cwd)
    errors = {}
    for diagnostic in report["generalDiagnostics"]:
        if diagnostic["severity"] == "error":
            key = (pathlib.Path(diagnostic["file"]).name, diagnostic["range"]["start"]["line"] + 1)
            rule = f"  [{diagnostic['rule']}]" if diagnostic.get("rule") else ""
            errors.setdefault(key, []).append(diagnostic["message"] + rule)
    return errors


@pytest.fixture
def python_module():
    """python_module(command, cwd): `python -m <command>` run as run_module runs it."""
    return run_module


@pytest.fixture
def basedpyright_json():
    """basedpyright_json(command, cwd): the JSON report of `basedpyright --outputjson <command>`, as
    basedpyright_report reads it."""
    return basedpyright_report


@pytest.fixture
def check(tmp_path):
    """check(checker, paths, cwd, extra_paths): the errors that checker reports on the paths."""

    def run(checker, paths, cwd, extra_paths=()):
        if checker == "mypy":
            return mypy_errors(paths, cwd, tmp_path / "mypy-cache")
        return basedpyright_errors(paths, cwd, tmp_path, extra_paths)

    return run
