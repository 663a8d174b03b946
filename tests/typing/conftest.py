"""Runs the two type checkers that app authors use (mypy and basedpyright) as an app's CI runs them: on files of
app code, against the package as installed, with their default options (basedpyright in its standard mode).

Each checker runs once in a test run, over every file that its tests read, and those tests share its report: the
first test that needs a report starts every run side by side, each in a temporary folder of its own. The tests of
this folder are kept on one worker (their xdist_group), so that a run on many workers still runs each checker once."""
import json
import os
import pathlib
import re
import subprocess
import sys

import pytest

import hadrel

EXAMPLES = pathlib.Path(__file__).parents[2] / "examples"
MISTAKES = pathlib.Path(__file__).parent / "mistakes"
ALLOWLIST = pathlib.Path(__file__).parent / "stubtest-allowlist.txt"
PACKAGE = pathlib.Path(hadrel.__file__).parent

# The files of each kind that the tests check, in the folder they lie in: the example apps with their tests, which
# import the apps from that folder (basedpyright is given it as an import path); the mistakes; the package's stubs.
CHECKED = {
    "example apps": (EXAMPLES, [EXAMPLES / "retaining_wall.py", EXAMPLES / "views_demo.py", EXAMPLES / "tests"]),
    "mistakes": (MISTAKES, sorted(MISTAKES.glob("*.py"))),
    "stubs": (PACKAGE, sorted(PACKAGE.rglob("*.pyi"))),
}
CHECKED_BY = {"mypy": ["example apps", "mistakes"], "basedpyright": ["example apps", "mistakes", "stubs"]}
TIMEOUT = 600


def checker_commands(folders):
    """Each run's `python -m` arguments, by name, given the folder that each runs in."""
    basedpyright_config = folders["basedpyright"] / "pyrightconfig.json"
    basedpyright_config.write_text(json.dumps({"typeCheckingMode": "standard", "extraPaths": [str(EXAMPLES)]}))
    return {
        "mypy": ["mypy", "--cache-dir", str(folders["mypy"] / "cache"), "--no-error-summary", "--hide-error-context",
                 *map(str, checked_paths("mypy"))],
        "basedpyright": ["basedpyright", "-p", str(basedpyright_config), "--outputjson",
                         *map(str, checked_paths("basedpyright"))],
        "stubtest": ["mypy.stubtest", "--mypy-config-file", str(folders["stubtest"] / "none.ini"), "--allowlist",
                     str(ALLOWLIST), "hadrel"],
        "verifytypes": ["basedpyright", "--verifytypes", "hadrel", "--ignoreexternal", "--outputjson"],
    }


def checked_paths(checker):
    return [path for kind in CHECKED_BY[checker] for path in CHECKED[kind][1]]


class CheckerRuns:
    """Every checker's run, started side by side; `completed(name)` waits for one and gives its outcome."""

    def __init__(self, folder):
        self.folder = folder
        self.running = {}
        self.outcomes = {}

    def start(self):
        folders = {name: self.folder / name for name in ("mypy", "basedpyright", "stubtest", "verifytypes")}
        for each in folders.values():
            each.mkdir()
        # basedpyright finds the package through the first python on PATH, whichever interpreter started it.
        path = os.pathsep.join([os.path.dirname(sys.executable), os.environ.get("PATH", "")])
        for name, command in checker_commands(folders).items():
            with open(folders[name] / "stdout", "w") as stdout, open(folders[name] / "stderr", "w") as stderr:
                process = subprocess.Popen([sys.executable, "-m", *command], cwd=folders[name], stdout=stdout,
                                           stderr=stderr, env={**os.environ, "PATH": path})
            self.running[name] = process, command, folders[name]

    def completed(self, name):
        if name not in self.outcomes:
            process, command, folder = self.running[name]
            process.wait(timeout=TIMEOUT)
            del self.running[name]
            self.outcomes[name] = subprocess.CompletedProcess(command, process.returncode,
                                                              (folder / "stdout").read_text(),
                                                              (folder / "stderr").read_text())
        return self.outcomes[name]

    def stop(self):
        for process, _, _ in self.running.values():
            process.kill()
            process.wait()


@pytest.fixture(scope="session")
def checker_runs(tmp_path_factory):
    runs = CheckerRuns(tmp_path_factory.mktemp("checkers"))
    try:
        runs.start()
        yield runs
    finally:
        runs.stop()


@pytest.fixture(scope="session")
def checker_run(checker_runs):
    """checker_run(name): the finished run of "mypy", "basedpyright", "stubtest" or "verifytypes", as
    subprocess.run gives it."""
    return checker_runs.completed


def mypy_errors(run):
    """{file path: {line: [message, ...]}} of what mypy reports as errors."""
    assert run.returncode in (0, 1), run.stdout + run.stderr
    errors = {}
    for line in run.stdout.splitlines():
        found = re.match(r"(.+?):(\d+): error: (.*)", line)
        if found:
            errors.setdefault(found[1], {}).setdefault(int(found[2]), []).append(found[3])
    return errors


def basedpyright_errors(run):
    """{file path: {line: [message, ...]}} of what basedpyright reports as errors."""
    report = json.loads(run.stdout)
    errors = {}
    for diagnostic in report["generalDiagnostics"]:
        if diagnostic["severity"] == "error":
            line = diagnostic["range"]["start"]["line"] + 1
            errors.setdefault(diagnostic["file"], {}).setdefault(line, []).append(diagnostic["message"])
    return errors


def kind_of(file, checker):
    """The kind of checked files that `file` is one of, or None."""
    for kind in CHECKED_BY[checker]:
        if any(file == path or path in file.parents for path in CHECKED[kind][1]):
            return kind
    return None


@pytest.fixture(scope="session")
def check(checker_run):
    """check(checker, kind): {(file path in its folder, line): [message, ...]} of what the checker reports as errors
    in the files of that kind. An error in a file of no kind (one that the checked files import) counts for every
    kind, so that a test that expects none fails on it."""
    reports = {}

    def errors(checker, kind):
        if checker not in reports:
            read = mypy_errors if checker == "mypy" else basedpyright_errors
            by_kind = {each: {} for each in CHECKED_BY[checker]}
            for file, lines in read(checker_run(checker)).items():
                path = pathlib.Path(file)
                found = kind_of(path, checker)
                name = path.relative_to(CHECKED[found][0]).as_posix() if found else str(path)
                for each in [found] if found else by_kind:
                    by_kind[each].update({(name, line): messages for line, messages in lines.items()})
            reports[checker] = by_kind
        return reports[checker][kind]

    return errors
