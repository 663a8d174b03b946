"""The valid app code reaches every signature that an app reaches (see hadrel_test_app_reach, which reads it)."""
import ast

import pytest

from hadrel_test_app_reach import Function, argument, gives, reach, selects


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
