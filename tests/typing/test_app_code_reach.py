"""The valid app code reaches every signature that an app reaches (see hadrel_test_app_reach, which reads it)."""
import ast
import re

import pytest

from hadrel_test_app_reach import Function, argument, gives, outside, reach, selects

# The errors by which each checker refuses an argument: a value that the parameter does not take, or a call that no
# overload takes.
REFUSALS = {"mypy": {"arg-type", "call-overload"}, "basedpyright": {"reportArgumentType", "reportCallIssue"}}


def test_the_app_code_gives_each_keyword_that_a_stub_spells_for_the_runtimes_kwargs():
    found = reach()
    missing = [f"{function.name}({keyword}=...)" for function in found.functions
               for keyword in function.keywords_left_to_the_runtimes_kwargs()
               if not any(any(each.arg == keyword for each in call.keywords)
                          for call in found.calls.get(function.key, []))]
    assert missing == []


def test_the_app_code_gives_each_value_of_each_literal_parameter():
    found = reach()
    missing = {f"{function.name}({parameter}={value!r})" for function in found.functions
               for parameter, values in function.literal_parameters().items() for value in values
               if not any((given := argument(call, function, parameter)) is not None and gives(given, value)
                          for call in found.calls.get(function.key, []))}
    assert sorted(missing) == []


def test_the_app_code_asserts_the_type_of_each_result_that_may_be_none_or_is_a_union():
    found = reach()
    missing = [function.name + ("" if function.is_property else f" -> {ast.unparse(function.node.returns)}")
               for function in found.functions if (function.result_may_be_none() or function.result_is_union())
               and not any(function.is_property or selects(each, function)
                           for each in found.asserted.get(function.key, []))]
    assert missing == []


@pytest.mark.parametrize("signature", [
    "hadrel.external.dsettlement._Layer.pl_line_top",  # a model's create_layer hands back a private class
    "hadrel.external.dsettlement._Curve.p1",  # ... whose property hands back a curve, whose points are private too
    "hadrel.external._worker._SessionProxy.open",  # connect() hands back a connection whose base lies in a private module
])
def test_the_reach_follows_what_results_hand_back(signature):
    # Without it the tests above find nothing to hold these signatures to, and pass whatever their stubs say.
    assert signature in {function.name for function in reach().functions}


@pytest.mark.xdist_group("type checkers")  # each checker runs once, for every test of its report
@pytest.mark.parametrize("checker", ["mypy", "basedpyright"])
def test_each_literal_parameter_refuses_a_value_outside_it(check, literal_mistake_files, checker):
    # Each literal mistake is the app code's own call with one literal argument given a value outside it: a stub that
    # widens the parameter back to str, or adds an overload that takes any str, lets the call through.
    errors = check(checker, "literal mistakes")
    codes = {line: {found[1] for message in messages if (found := re.search(r"\[([\w-]+)\]$", message))}
             for line, messages in errors.items()}
    taken = [mistake.written + ("" if mistake.name else ": no call of the app code gives it a constant")
             for mistake in literal_mistake_files
             if not mistake.name or not any(codes.get((mistake.name, line), set()) & REFUSALS[checker]
                                            for line in range(mistake.first, mistake.last + 1))]
    assert literal_mistake_files and taken == []


@pytest.mark.parametrize("values, found", [
    (["standard", "radio", "radio-inline"], "STANDARD"),
    (["2D", "2d"], "2d_"),
    ([1, 2, 3], 4),
    ([True], False),
    ([True, False], None),
])
def test_a_value_outside_a_literal_is_of_its_kind(values, found):
    assert outside(values) == found


@pytest.mark.parametrize("source, found", [
    ("def f(x: Literal['a', 'b'] | None) -> int | None: ...", ({"x": ["a", "b"]}, True, True)),
    ("def f(x: _Mode) -> Optional[int]: ...", ({"x": ["2D", "3D"]}, True, True)),
    ("def f(x: bool) -> None: ...", ({}, False, False)),
    ("def f() -> _Stream: ...", ({}, False, True)),
    ("def f() -> Union[int, str]: ...", ({}, False, True)),
    ("def f() -> tuple[int | None, str]: ...", ({}, True, False)),
])
def test_a_stub_is_read_with_its_aliases(source, found):
    # The reading itself, on a stub of one function: a literal behind an alias, a None behind Optional and a union
    # behind an alias count.
    aliases = {"_Mode": ast.parse("Literal['2D', '3D']", mode="eval").body,
               "_Stream": ast.parse("BytesIO | StringIO", mode="eval").body}
    function = Function(ast.parse(source).body[0], "m", None, aliases)
    assert (function.literal_parameters(), function.result_may_be_none(), function.result_is_union()) == found
