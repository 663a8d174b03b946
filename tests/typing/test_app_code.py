"""App code as the checkers see it: the example apps check clean, and the mistakes an app author makes are caught."""
import pathlib
import re

import pytest

MISTAKES = pathlib.Path(__file__).parent / "mistakes"
CHECKERS = ["mypy", "basedpyright"]
pytestmark = pytest.mark.xdist_group("type checkers")  # each checker runs once, for every test of its report


@pytest.mark.parametrize("checker", CHECKERS)
def test_the_example_apps_and_their_tests_check_clean(check, checker):
    assert check(checker, "example apps") == {}


def marked_lines():
    """{(file name, line)} of every line of the mistake files that ends with the comment "# mistake"."""
    marked = set()
    for path in sorted(MISTAKES.glob("*.py")):
        for number, line in enumerate(path.read_text().splitlines(), 1):
            if re.search(r"#\s*mistake\b", line):
                marked.add((path.name, number))
    return marked


@pytest.mark.parametrize("checker", CHECKERS)
def test_each_mistake_is_an_error_and_nothing_else_is(check, checker):
    errors = check(checker, "mistakes")
    missed = sorted(marked_lines() - errors.keys())
    unexpected = {key: messages for key, messages in errors.items() if key not in marked_lines()}
    assert (missed, unexpected) == ([], {})
