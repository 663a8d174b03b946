"""App code as the checkers see it: the example apps check clean, and the mistakes an app author makes are caught."""
import pathlib
import re

import pytest

EXAMPLES = pathlib.Path(__file__).parents[2] / "examples"
MISTAKES = pathlib.Path(__file__).parent / "mistakes"
CHECKERS = ["mypy", "basedpyright"]


@pytest.mark.parametrize("checker", CHECKERS)
def test_the_example_apps_and_their_tests_check_clean(check, checker):
    paths = ["retaining_wall.py", "views_demo.py", "tests"]
    assert check(checker, paths, EXAMPLES, extra_paths=[EXAMPLES]) == {}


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
    errors = check(checker, sorted(MISTAKES.glob("*.py")), MISTAKES)
    missed = sorted(marked_lines() - errors.keys())
    unexpected = {key: messages for key, messages in errors.items() if key not in marked_lines()}
    assert (missed, unexpected) == ([], {})
