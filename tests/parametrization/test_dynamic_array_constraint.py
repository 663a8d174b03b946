import pytest
from munch import Munch

from hadrel.errors import _ParamNotFoundError
from hadrel.parametrization import (And, DynamicArrayConstraint, FunctionLookup, IsTrue, Lookup, Not, RowLookup)


def rows_params(*rows, **others):
    return Munch(array=Munch(rows=list(rows)), **others)


def test_one_result_per_row():
    constraint = DynamicArrayConstraint("array.rows", IsTrue(Lookup("$row.param_x")))
    params = rows_params({"param_x": True}, {"param_x": False}, {"param_x": True})
    assert constraint._evaluate(params) == [True, False, True]
    assert "$row" not in params


def test_results_are_not_converted():
    constraint = DynamicArrayConstraint("array.rows", FunctionLookup(lambda x, limit: x * limit, Lookup("$row.x"),
                                                                     Lookup("limit")))
    assert constraint._evaluate(rows_params({"x": 1}, {"x": 3}, limit=2)) == [2, 6]


def test_targets_outside_the_row_read_the_form():
    params = rows_params({"x": 1}, {"x": 2}, flag=True)
    assert DynamicArrayConstraint("array.rows", Lookup("flag"))._evaluate(params) == [True, True]
    assert DynamicArrayConstraint("array.rows", Lookup("$row"))._evaluate(params) == [{"x": 1}, {"x": 2}]


def test_row_parameters_are_a_plain_copy_with_the_row():
    seen = []

    def capture(row_params):
        seen.append(row_params)
        return True

    params = rows_params({"x": 1}, **{"$row": "kept"})
    DynamicArrayConstraint("array.rows", FunctionLookup(capture, Lookup("$row")))._evaluate(params)
    # Lookup("$row") passed the row itself; the copy replaced the form's own "$row" key.
    assert seen == [{"x": 1}]
    assert params["$row"] == "kept"


def test_without_rows_the_operand_is_never_evaluated():
    assert DynamicArrayConstraint("array.rows", Lookup("$row.missing"))._evaluate(rows_params()) == []


@pytest.mark.parametrize("value", [None, 3, {"x": 1}, (1, 2)])
def test_value_that_is_not_a_list_gives_a_single_true(value):
    assert DynamicArrayConstraint("array", Lookup("$row.x"))._evaluate({"array": value}) is True


def test_missing_array_path():
    with pytest.raises(_ParamNotFoundError) as raised:
        DynamicArrayConstraint("array.other", Lookup("$row.x"))._evaluate(rows_params())
    assert raised.value._key == "array.other"


def test_error_in_a_row_stops_the_evaluation_and_leaves_the_params_unchanged():
    params = rows_params({"x": True}, {})
    with pytest.raises(_ParamNotFoundError) as raised:
        DynamicArrayConstraint("array.rows", And(Lookup("$row.x")))._evaluate(params)
    assert raised.value._key == "$row.x"
    assert "$row" not in params


@pytest.mark.parametrize("operand", [RowLookup("x"), True, lambda **kwargs: True, "x",
                                     DynamicArrayConstraint("a", Lookup("x"))])
def test_operand_must_be_a_lookup_an_operator_or_a_function_lookup(operand):
    with pytest.raises(NotImplementedError, match="^Can only invert Lookup, BoolOperator, FunctionLookup$"):
        DynamicArrayConstraint("array", operand)


def test_text_form_hides_the_operand():
    constraint = DynamicArrayConstraint("array_name", Not(Lookup("$row.x")))
    assert str(constraint) == repr(constraint) == "DynamicArrayConstraint('array_name', ...)"
