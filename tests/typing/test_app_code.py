"""App code as the checkers see it: the example apps check clean, and the mistakes an app author makes are caught."""
import pathlib
import re
import runpy
import warnings

import pytest

MISTAKES = pathlib.Path(__file__).parent / "mistakes"
CHECKERS = ["mypy", "basedpyright"]
pytestmark = pytest.mark.xdist_group("type checkers")  # each checker runs once, for every test of its report


@pytest.mark.parametrize("checker", CHECKERS)
def test_the_example_apps_and_their_tests_check_clean(check, checker):
    assert check(checker, "example apps") == {}


# A marked line names, per checker, the error codes it must give: "# mistake mypy[arg-type] pyright[reportArgumentType]:
# why". A checker that the marker does not name must find the line clean.
MARKER = re.compile(r"#\s*mistake\b((?:\s+\w+\[[\w, -]+\])*)")


def marked_lines():
    """{(file name, line): {checker: {error code, ...}}} of every line of the mistake files marked "# mistake"."""
    marked = {}
    for path in sorted(MISTAKES.glob("*.py")):
        for number, line in enumerate(path.read_text().splitlines(), 1):
            found = MARKER.search(line)
            if found:
                marked[path.name, number] = {checker: set(re.split(r",\s*", codes))
                                             for checker, codes in re.findall(r"(\w+)\[([^]]+)\]", found[1])}
    return marked


def error_codes(messages):
    """The error codes at the ends of a line's messages (a message without one counts as the code "?")."""
    return {found[1] if (found := re.search(r"\[([\w-]+)\]$", message)) else "?" for message in messages}


def test_every_mistake_names_the_errors_it_must_give():
    assert [key for key, codes in marked_lines().items() if not codes or set(codes) - {"mypy", "pyright"}] == []


@pytest.mark.parametrize("checker", CHECKERS)
def test_each_mistake_is_an_error_and_nothing_else_is(check, checker):
    errors = check(checker, "mistakes")
    name = checker.removeprefix("based")
    expected = {key: codes[name] for key, codes in marked_lines().items() if name in codes}
    found = {key: error_codes(messages) for key, messages in errors.items()}
    wrong = {key: (codes, found.get(key, set())) for key, codes in expected.items() if found.get(key) != codes}
    unexpected = {key: messages for key, messages in errors.items() if key not in expected}
    assert (wrong, unexpected) == ({}, {})


# The app's own kinds in the view mistakes, by the result that each wants; each of the package's kinds wants the
# result of its name.
RESULTS_OF_THE_APPS_KINDS = {"standard_view": "DataResult", "ChecksView": "DataResult"}


def view_methods_refused_for_their_result():
    """(file name, line, result wanted, method, result returned) of each view mistake that mypy refuses for the
    method's result: a decorator marked mypy[type-var] over a method that declares its result."""
    marked = marked_lines()
    for name in ["view_kinds.py", "view_methods.py"]:
        lines = (MISTAKES / name).read_text().splitlines()
        for number, line in enumerate(lines, 1):
            kind = re.match(r"\s*@(\w+)\(", line)
            if kind and marked.get((name, number), {}).get("mypy") == {"type-var"}:
                wanted = RESULTS_OF_THE_APPS_KINDS.get(kind[1], kind[1].removesuffix("View") + "Result")
                method = re.match(r"\s*def (\w+)\(self, params, \*\*kwargs\) -> (\w+):", lines[number])
                yield pytest.param(name, number, wanted, method[1], method[2], id=f"{name}::{method[1]}")


@pytest.mark.parametrize("name, line, wanted, method, returned", list(view_methods_refused_for_their_result()))
def test_mypy_names_the_result_that_a_view_kind_wants(check, name, line, wanted, method, returned):
    # mypy does not show a type variable's bound, so the variable's name is what tells an app author the result
    # that the kind wants.
    message = (f'Value of type variable "_MethodReturning{wanted}" of "__call__" of "View" cannot be '
               f'"def {method}(self: Controller, params: Any, **kwargs: Any) -> {returned}"  [type-var]')
    assert check("mypy", "mistakes").get((name, line)) == [message]


def without_the_mistakes(path):
    """The file's code with each marked line made a `pass`: what it holds as valid."""
    lines = [line[:len(line) - len(line.lstrip())] + "pass" if MARKER.search(line) else line
             for line in path.read_text().splitlines()]
    return "\n".join(lines) + "\n"


@pytest.mark.parametrize("path", sorted(MISTAKES.glob("*.py")), ids=lambda path: path.name)
def test_what_the_mistakes_hold_as_valid_runs(path, tmp_path, monkeypatch):
    # A line that is no mistake is valid app code, so the runtime must accept it as the checkers do: a call that the
    # checkers accept and the runtime refuses would make a test of that mistake prove nothing.
    valid = tmp_path / path.name
    valid.write_text(without_the_mistakes(path))
    monkeypatch.chdir(MISTAKES)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        runpy.run_path(str(valid), run_name="app")
