"""Runs the two type checkers that app authors use (mypy and basedpyright) as an app's CI runs them: on files of
app code, against the package as installed, with their default options (basedpyright in its standard mode).

Each checker runs once in a test run over every set of files that its tests read and that one run can hold, and those
tests share its report: the first test that needs a report starts every run side by side, each in a temporary folder
of its own (a run that reads another's cache starts once that one has finished). The tests of this folder are kept on
one worker (their xdist_group), so that a run on many workers still runs each checker once. A checker that did not run
fails the test that reads its report, saying so."""
import json
import os
import pathlib
import re
import subprocess
import sys

import pytest
import hadrel_test_child_process as child_process

import hadrel
from hadrel_test_app_reach import literal_mistakes

EXAMPLES = pathlib.Path(__file__).parents[2] / "examples"
MISTAKES = pathlib.Path(__file__).parent / "mistakes"
APP_CODE = pathlib.Path(__file__).parent / "app_code"
ALLOWLIST = pathlib.Path(__file__).parent / "stubtest-allowlist.txt"
PACKAGE = pathlib.Path(hadrel.__file__).parent

# The files of each kind that the tests check, in the folder they lie in: the example apps with their tests, which
# import the apps from that folder (basedpyright is given it as an import path); the mistakes; the valid app code;
# the package's stubs; and the literal mistakes, copies of the app code's files that give a literal parameter a value
# outside it, which the run writes into a folder of its own before the checkers start.
CHECKED = {
    "example apps": (EXAMPLES, [EXAMPLES / "retaining_wall.py", EXAMPLES / "views_demo.py", EXAMPLES / "tests"]),
    "mistakes": (MISTAKES, sorted(MISTAKES.glob("*.py"))),
    "app code": (APP_CODE, sorted(APP_CODE.glob("*.py"))),
    "stubs": (PACKAGE, sorted(PACKAGE.rglob("*.pyi"))),
    "literal mistakes": (None, []),
}
# Each run of a checker, by name: the checker and the kinds of files it reads. The valid app code has a mypy run of
# its own, since its files share names with the mistakes' (mypy takes two top-level files of one name for one
# module), with the literal mistakes, whose names are their own; basedpyright, which reads each file given as a file
# of its own, reads them all in one run.
RUNS = {
    "mypy": ("mypy", ["example apps", "mistakes"]),
    "mypy on app code": ("mypy", ["app code", "literal mistakes"]),
    "basedpyright": ("basedpyright", ["example apps", "mistakes", "stubs", "app code", "literal mistakes"]),
}
# The mypy run of the app code reads the cache that the first mypy run wrote of what both import (the standard
# library's, numpy's and the package's stubs), as a later run of mypy in an app's CI does; its own files are checked
# anew.
CACHE_OF = {"mypy on app code": "mypy"}
CPU_BUDGET = 600  # CPU-seconds of one run


def python_path():
    """PATH with this interpreter first: basedpyright finds the package through the first python there, whichever
    interpreter started it."""
    return os.pathsep.join([os.path.dirname(sys.executable), os.environ.get("PATH", "")])


def run_module(command, cwd):
    """`python -m <command>`, run to its end as the checker runs are run."""
    return child_process.run([sys.executable, "-m", *command], cwd=cwd, capture_output=True, text=True,
                             env={**os.environ, "PATH": python_path()}, cpu_budget=CPU_BUDGET)


def mypy_command(paths, folder):
    return ["mypy", "--cache-dir", str(folder / "cache"), "--hide-error-context", *map(str, paths)]


def basedpyright_command(paths, folder, extra_paths=()):
    config = folder / "pyrightconfig.json"
    config.write_text(json.dumps({"typeCheckingMode": "standard", "extraPaths": [str(p) for p in extra_paths]}))
    return ["basedpyright", "-p", str(config), "--outputjson", *map(str, paths)]


def checked_paths(run):
    return [path for kind in RUNS[run][1] for path in CHECKED[kind][1]]


def checker_commands(folders):
    """Each run's `python -m` arguments, by name, given the folder that each runs in."""
    commands = {}
    for run, (checker, _) in RUNS.items():
        if checker == "mypy":
            commands[run] = mypy_command(checked_paths(run), folders[CACHE_OF.get(run, run)])
        else:
            commands[run] = basedpyright_command(checked_paths(run), folders[run], [EXAMPLES])
    commands["stubtest"] = ["mypy.stubtest", "--mypy-config-file", str(folders["stubtest"] / "none.ini"),
                            "--allowlist", str(ALLOWLIST), "hadrel"]
    commands["verifytypes"] = ["basedpyright", "--verifytypes", "hadrel", "--ignoreexternal", "--outputjson"]
    return commands


class CheckerRuns:
    """Every checker's run, started side by side; `completed(name)` waits for one and gives its outcome."""

    def __init__(self, folder):
        self.folders = {name: folder / name.replace(" ", "-")
                        for name in [*RUNS, "stubtest", "verifytypes", "literal mistakes"]}
        self.running = {}
        self.outcomes = {}

    def start(self):
        for each in self.folders.values():
            each.mkdir()
        self.literal_mistakes = literal_mistakes(self.folders["literal mistakes"])
        CHECKED["literal mistakes"] = (self.folders["literal mistakes"],
                                       sorted(self.folders["literal mistakes"].glob("*.py")))
        self.commands = checker_commands(self.folders)
        for name in self.commands:
            if name not in CACHE_OF:
                self.launch(name)

    def launch(self, name):
        folder = self.folders[name]
        with open(folder / "stdout", "w") as stdout, open(folder / "stderr", "w") as stderr:
            child = child_process.start([sys.executable, "-m", *self.commands[name]], cwd=folder, stdout=stdout,
                                        stderr=stderr, env={**os.environ, "PATH": python_path()})
        self.running[name] = child, folder

    def completed(self, name):
        if name not in self.outcomes:
            if name in CACHE_OF and name not in self.running:
                self.completed(CACHE_OF[name])
                self.launch(name)
            child, folder = self.running.pop(name)
            finished = child.finish(cpu_budget=CPU_BUDGET)
            self.outcomes[name] = subprocess.CompletedProcess(finished.args, finished.returncode,
                                                              (folder / "stdout").read_text(),
                                                              (folder / "stderr").read_text())
        return self.outcomes[name]

    def stop(self):
        for child, _ in self.running.values():
            child.kill()


@pytest.fixture(scope="session")
def checker_runs(tmp_path_factory):
    runs = CheckerRuns(tmp_path_factory.mktemp("checkers"))
    try:
        runs.start()
        yield runs
    finally:
        runs.stop()


@pytest.fixture(scope="session")
def literal_mistake_files(checker_runs):
    """The literal mistakes that the checkers read (hadrel_test_app_reach.literal_mistakes), as the run wrote them."""
    return checker_runs.literal_mistakes


@pytest.fixture(scope="session")
def checker_run(checker_runs):
    """checker_run(name): the finished run of one of RUNS, "stubtest" or "verifytypes", as subprocess.run gives
    it."""
    return checker_runs.completed


def mypy_errors(run):
    """{file path: {line: [message, ...]}} of what mypy reports as errors, each message ending with its error code in
    brackets. Fails the test when mypy did not check the files: exit 1 also means that mypy is missing, so only
    mypy's own summary line shows that it ran."""
    summary = re.search(r"^(?:Success: no issues found|Found (\d+) errors? in \d+ files?) .*\b(\d+) source files?\)?$",
                        run.stdout, re.MULTILINE)
    if run.returncode not in (0, 1) or not summary or summary[2] == "0":
        pytest.fail(f"mypy did not run (exit {run.returncode}):\n{run.stdout}{run.stderr}", pytrace=False)
    errors = {}
    count = 0
    for line in run.stdout.splitlines():
        found = re.match(r"(.+?):(\d+): error: (.*)", line)
        if found:
            errors.setdefault(found[1], {}).setdefault(int(found[2]), []).append(found[3])
            count += 1
    assert count == int(summary[1] or 0), run.stdout
    return errors


def basedpyright_report(run):
    """The JSON report of a `basedpyright --outputjson` run; fails the test when basedpyright did not run or analysed
    no file."""
    try:
        report = json.loads(run.stdout) if run.returncode in (0, 1) else None
    except json.JSONDecodeError:
        report = None
    if not report or report.get("summary", {}).get("filesAnalyzed", 0) == 0:
        pytest.fail(f"basedpyright did not run (exit {run.returncode}):\n{run.stdout}{run.stderr}", pytrace=False)
    return report


def basedpyright_errors(run):
    """{file path: {line: [message, ...]}} of what basedpyright reports as errors, each message ending with its rule in
    brackets, as mypy's end with their error codes."""
    errors = {}
    for diagnostic in basedpyright_report(run)["generalDiagnostics"]:
        if diagnostic["severity"] == "error":
            line = diagnostic["range"]["start"]["line"] + 1
            rule = f"  [{diagnostic['rule']}]" if diagnostic.get("rule") else ""
            errors.setdefault(diagnostic["file"], {}).setdefault(line, []).append(diagnostic["message"] + rule)
    return errors


def kind_of(file, kinds):
    """The kind among `kinds` of checked files that `file` is one of, or None."""
    for kind in kinds:
        if any(file == path or path in file.parents for path in CHECKED[kind][1]):
            return kind
    return None


@pytest.fixture(scope="session")
def check(checker_run):
    """check(checker, kind): {(file path in its folder, line): [message, ...]} of what the checker reports as errors
    in the files of that kind. An error in a file of no kind (one that the checked files import) counts for every
    kind of its run, so that a test that expects none fails on it."""
    reports = {}

    def errors(checker, kind):
        run = next(name for name, (of, kinds) in RUNS.items() if of == checker and kind in kinds)
        if run not in reports:
            read = mypy_errors if checker == "mypy" else basedpyright_errors
            kinds = RUNS[run][1]
            by_kind = {each: {} for each in kinds}
            for file, lines in read(checker_run(run)).items():
                path = pathlib.Path(file)
                found = kind_of(path, kinds)
                name = path.relative_to(CHECKED[found][0]).as_posix() if found else str(path)
                for each in [found] if found else by_kind:
                    by_kind[each].update({(name, line): messages for line, messages in lines.items()})
            reports[run] = by_kind
        return reports[run][kind]

    return errors


@pytest.fixture(scope="session")
def verifytypes_report(checker_run):
    """The JSON report of basedpyright's --verifytypes run over the package."""
    return basedpyright_report(checker_run("verifytypes"))


@pytest.fixture
def check_paths(tmp_path):
    """check_paths(checker, paths, cwd): the errors that the checker, run now, reports on the paths, read as the
    shared runs are read."""

    def run(checker, paths, cwd):
        if checker == "mypy":
            return mypy_errors(run_module(mypy_command(paths, tmp_path), cwd))
        return basedpyright_errors(run_module(basedpyright_command(paths, tmp_path), cwd))

    return run


@pytest.fixture
def basedpyright_json():
    """basedpyright_json(command, cwd): the JSON report of `basedpyright --outputjson <command>`, as
    basedpyright_report reads it."""
    return lambda command, cwd: basedpyright_report(run_module(["basedpyright", "--outputjson", *command], cwd))
