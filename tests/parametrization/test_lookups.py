import inspect

import pytest
from munch import Munch
from hadrel_test_form_support import texts

from hadrel.errors import _ParamNotFoundError
from hadrel.parametrization import (And, DynamicArrayConstraint, FunctionLookup, Lookup, RowLookup,
                                    _check_string_in_params)


@pytest.mark.parametrize("kind", [Lookup, RowLookup])
class TestTargetLookups:
    @pytest.mark.parametrize("target", [5, None, b"a"])
    def test_target_must_be_text(self, kind, target):
        with pytest.raises(NotImplementedError, match="^Can only lookup string$"):
            kind(target)

    def test_empty_target_is_accepted_and_fails_only_when_evaluated(self, kind):
        lookup = kind("")
        with pytest.raises(_ParamNotFoundError):
            lookup._evaluate({"a": 1})

    def test_text_form(self, kind):
        assert str(kind("field_1")) == repr(kind("field_1")) == f"{kind.__name__}('field_1')"

    @pytest.mark.parametrize("params, expected", [
        ({"a": {"b": 3}}, 3),
        ({"a.b": 4}, 4),
        (Munch(a=Munch(b=None)), None),  # a stored None is a result, not a missing target
    ])
    def test_value_at_the_target(self, kind, params, expected):
        lookup = kind("a.b")
        assert lookup._evaluate(params) == expected
        assert lookup._evaluate(params) == expected
        assert lookup._target == "a.b"

    def test_missing_target(self, kind):
        with pytest.raises(_ParamNotFoundError) as raised:
            kind("a.b")._evaluate({"c": 1})
        assert raised.value._key == "a.b"

    @pytest.mark.parametrize("params", [{"a": 5}, {"a": [{"b": 1}]}])
    def test_path_through_a_value_that_is_not_a_mapping(self, kind, params):
        with pytest.raises(TypeError):
            kind("a.b")._evaluate(params)


def test_row_lookup_is_not_a_lookup():
    assert not isinstance(RowLookup("a"), Lookup)


def multiply(a, b=10):
    return a * b


def no_parameters():
    return 1


def only_variadic(*values):
    return values


@pytest.mark.parametrize("func, args, nargs, ndefaults", [
    (multiply, (1,), 2, 1),
    (multiply, (1, 2), 2, 1),
    (no_parameters, (), 0, 0),
    (only_variadic, (), 0, 0),
    (lambda a, *rest, k=1, **kw: a, (1,), 1, 0),  # only named positional parameters count
])
def test_accepted_argument_counts(func, args, nargs, ndefaults):
    lookup = FunctionLookup(func, *args)
    assert (lookup._func, lookup._func_args, lookup._nargs, lookup._ndefaults) == (func, args, nargs, ndefaults)


@pytest.mark.parametrize("func, args, text", [
    (multiply, (), "Lookup function multiply requires from 1 to 2 arguments (0 given)"),
    (multiply, (1, 2, 3), "Lookup function multiply requires from 1 to 2 arguments (3 given)"),
    (no_parameters, (1,), "Lookup function no_parameters requires from 0 to 0 arguments (1 given)"),
    (only_variadic, (1,), "Lookup function only_variadic requires from 0 to 0 arguments (1 given)"),
])
def test_refused_argument_counts(func, args, text):
    with pytest.raises(TypeError) as raised:
        FunctionLookup(func, *args)
    assert str(raised.value) == text


def test_bound_method_counts_its_receiver():
    class Calculator:
        def scale(self, value):
            return value

    assert FunctionLookup(Calculator().scale, 1, 2)._nargs == 2
    with pytest.raises(TypeError, match=r"^Lookup function scale requires from 2 to 2 arguments \(1 given\)$"):
        FunctionLookup(Calculator().scale, 1)


def test_keyword_arguments_are_ignored():
    lookup = FunctionLookup(multiply, 2, b=3, unknown=4)
    assert lookup._func_args == (2,)
    assert lookup._evaluate({}) == 20
    assert "kwargs" not in vars(lookup)


def test_function_lookup_text_form_shows_only_the_name():
    assert str(FunctionLookup(multiply, Lookup("a"), 3)) == "FunctionLookup(multiply, ...)"


def test_declared_signatures():
    assert str(inspect.signature(FunctionLookup.__init__)) == (
        "(self, func: 'Callable', *func_args: 'Any', **kwargs: 'Any')")
    assert str(inspect.signature(RowLookup._evaluate)) == "(self, row_params: 'Munch') -> 'Any'"


PARAMS = Munch(field_1=3, field_2=2, empty=None, flag=True)


@pytest.mark.parametrize("args, expected", [
    ((Lookup("field_1"), Lookup("field_2")), 6),
    ((Lookup("field_1"),), 30),  # b takes its default
    ((8, Lookup("field_2")), 16),  # a constant passes unchanged
    ((FunctionLookup(multiply, Lookup("field_2"), 2), 5), 20),  # nested function lookups
])
def test_function_lookup_evaluation(args, expected, warned):
    assert FunctionLookup(multiply, *args)._evaluate(PARAMS) == expected
    assert warned == []


def test_function_lookup_passes_operands_of_other_kinds_unevaluated():
    row_lookup = RowLookup("x")
    constraint = DynamicArrayConstraint("rows", Lookup("x"))
    received = FunctionLookup(lambda a, b, c, d, e: (a, b, c, d, e), row_lookup, constraint, And(Lookup("flag")), None,
                              [1])._evaluate(PARAMS)
    assert received == (row_lookup, constraint, True, None, [1])


def test_text_argument_naming_a_parameter_warns_and_stays_text(warned):
    assert FunctionLookup(lambda a, b: (a, b), "field_1", "nothing")._evaluate(PARAMS) == ("field_1", "nothing")
    assert texts(warned) == ["Operand 'field_1' is found in the params. Did you mean to use Lookup('field_1') instead?"]


def test_missing_lookup_argument_stops_before_the_function():
    calls = []

    def record(*values):
        calls.append(values)

    later = FunctionLookup(record)
    with pytest.raises(_ParamNotFoundError) as raised:
        FunctionLookup(lambda a, b: record(a, b), Lookup("missing"), later)._evaluate(PARAMS)
    assert raised.value._key == "missing"
    assert calls == []


def test_function_errors_propagate():
    with pytest.raises(TypeError):
        FunctionLookup(multiply, Lookup("empty"))._evaluate(PARAMS)


def test_string_check_of_the_operator_module_is_looked_up_when_evaluating(monkeypatch):
    import hadrel.parametrization as module

    seen = []
    monkeypatch.setattr(module, "_check_string_in_params", lambda params, *operands: seen.append(operands))
    FunctionLookup(lambda a: a, "text")._evaluate(PARAMS)
    assert seen == [("text",)]
    assert module._check_string_in_params is not _check_string_in_params

