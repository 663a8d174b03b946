import numpy as np
import pytest
from munch import Munch
from hadrel_test_form_support import raising, returning, texts

from hadrel.errors import UserError, _ParamNotFoundError
from hadrel.parametrization import And, Field, FunctionLookup, Lookup, RowLookup

CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}


def not_a_number(operand):
    return (f"Operand '{operand}' that is used to set the min / max of an input field does not evaluate to a "
            "number, please check your logic. Boundary will be set to None.")


def not_a_list_of_numbers(operand):
    return (f"Operand '{operand}' that is used to set the min / max of an input field does not evaluate to a list "
            "of numbers, please check your logic. Boundary will be set to None.")


def missing_target(key):
    return (f"Operand '{key}' that is used to set the min / max of an input field points to a target which cannot "
            "be found in the parametrization, please check your logic. Boundary will be set to None.")


def bound(constraint, params, dynamic_array_name=None):
    return Field._get_min_max(constraint, params, dynamic_array_name, **CONTEXT)


def validate(operand, params):
    return Field._get_valid_min_max_evaluation(operand, params, **CONTEXT)


class Metres(float):
    pass


PARAMS = Munch(width=4, height=2.5, empty=None, flag=True, group=Munch(limit=10),
               array=[Munch(a=1), Munch(a=2.5), Munch(a=3)])


# ---- The validator --------------------------------------------------------------------

@pytest.mark.parametrize("operand, expected", [
    (returning(3), 3),
    (returning(2.5), 2.5),
    (returning(None), None),
    (returning([1, 2.5]), [1, 2.5]),
    (returning([]), []),
    (Lookup("group.limit"), 10),
    (Lookup("empty"), None),  # a field that holds None: no bound, no warning
    (FunctionLookup(lambda w, h: w * h, Lookup("width"), Lookup("height")), 10.0),
])
def test_valid_results(operand, expected, warned):
    assert validate(operand, PARAMS) == expected
    assert warned == []


@pytest.mark.parametrize("result", [True, "3", (1, 2), np.float64(1.5), np.int64(2), Metres(1.0), {"min": 1}])
def test_result_that_is_not_a_number(result, warned):
    callback = returning(result)
    assert validate(callback, PARAMS) is None
    assert texts(warned) == [not_a_number(callback)]


@pytest.mark.parametrize("result", [[1, "a"], [1, True], [np.float64(1.0)], [None]])
def test_list_with_a_non_number(result, warned):
    callback = returning(result)
    assert validate(callback, PARAMS) == [None] * len(result)
    assert texts(warned) == [not_a_list_of_numbers(callback)]


@pytest.mark.parametrize("operand", [
    raising(TypeError("bad")),
    lambda params, other, **kwargs: 1,  # the call itself fails: `other` is never passed
    FunctionLookup(lambda w: w + 1, Lookup("empty")),  # the function's own TypeError
])
def test_type_error_gives_none_with_a_warning(operand, warned):
    assert validate(operand, PARAMS) is None
    assert texts(warned) == [not_a_number(operand)]


def test_missing_target_names_the_bare_path(warned):
    assert validate(Lookup("x"), PARAMS) is None
    assert texts(warned) == [missing_target("x")]


@pytest.mark.parametrize("operand, error", [(raising(ValueError("v")), ValueError),
                                            (raising(UserError("u")), UserError), (5, AttributeError)])
def test_other_errors_pass_through(operand, error, warned):
    with pytest.raises(error):
        validate(operand, PARAMS)
    assert warned == []


# ---- Outside a dynamic array ----------------------------------------------------------

@pytest.mark.parametrize("constraint, expected", [
    (None, None),
    (5, 5),
    (2.5, 2.5),
    # Settings of no evaluated kind pass unchanged; the caller decides what they mean.
    (True, True),
    ("3", "3"),
    ([1, 2], [1, 2]),
    (returning([1, 2]), [1, 2]),
    (Lookup("width"), 4),
])
def test_outside_a_dynamic_array(constraint, expected, warned):
    assert bound(constraint, PARAMS) == expected
    assert warned == []


def test_row_lookup_outside_a_dynamic_array(warned, monkeypatch):
    monkeypatch.setattr(RowLookup, "_evaluate", lambda self, params: pytest.fail("evaluated"))
    assert bound(RowLookup("a"), PARAMS) is None
    assert texts(warned) == ["Operand RowLookup('a') is used on a field which is not part of a dynamic array. "
                             "Constraint is ignored and will be set to None."]


def test_operators_are_not_evaluated_as_bounds():
    operator = And(Lookup("flag"))
    assert bound(operator, PARAMS) is operator
    assert bound(operator, PARAMS, "array") is operator


# ---- Inside a dynamic array -------------------------------------------------------------

@pytest.mark.parametrize("constraint, expected", [
    (5, 5),  # a constant is not repeated per row
    (returning(4), 4),
    (Lookup("width"), 4),
    (returning([1, 2, 3]), [1, 2, 3]),
    (RowLookup("a"), [1, 2.5, 3]),
])
def test_inside_a_dynamic_array(constraint, expected, warned):
    assert bound(constraint, PARAMS, "array") == expected
    assert warned == []


def test_none_skips_the_rows():
    assert bound(None, PARAMS, "missing") is None


def test_constant_still_needs_the_array_path():
    with pytest.raises(_ParamNotFoundError):
        bound(5, PARAMS, "missing")


def test_callback_list_of_the_wrong_length_becomes_none_per_row(warned):
    callback = returning([1, 2], name="limits")
    assert bound(callback, PARAMS, "array") == [None, None, None]
    assert texts(warned) == [
        "Callback function 'limits' used to set the min or max of a field within a dynamic array does not evaluate "
        "to the correct amount of rows. Constraint is ignored and will be set to None for each row."]


def two_limits(width):
    return [width, width]


def test_lookup_list_of_the_wrong_length_is_kept(warned):
    assert bound(FunctionLookup(two_limits, Lookup("width")), PARAMS, "array") == [4, 4]
    assert texts(warned) == [
        "Constraint 'FunctionLookup(two_limits, ...)' used to set the min or max of a field within a dynamic array "
        "does not evaluate to the correct amount of rows."]


def test_list_with_a_non_number_and_the_right_row_count(warned):
    callback = returning([1, "a"])
    assert bound(callback, Munch(array=[{}, {}]), "array") == [None, None]
    assert texts(warned) == [not_a_list_of_numbers(callback)]


def test_row_lookup_warns_per_row(warned):
    params = Munch(array=[{"a": 1}, {"a": 2.5}, {}])
    assert bound(RowLookup("a"), params, "array") == [1, 2.5, None]
    assert texts(warned) == [missing_target("a")]


@pytest.mark.parametrize("constraint", [RowLookup("a"), returning([1])])
def test_rows_of_none_cannot_be_walked_or_measured(constraint):
    with pytest.raises(TypeError):
        bound(constraint, Munch(array=None), "array")


def test_callback_without_a_name_when_the_row_count_is_wrong():
    class Limits:
        def __call__(self, **kwargs):
            return [1]

    with pytest.raises(AttributeError):
        bound(Limits(), PARAMS, "array")


def test_validator_is_looked_up_on_the_class():
    class Fixed(Field):
        @staticmethod
        def _get_valid_min_max_evaluation(operand, params, **context):
            return 42

    assert Fixed._get_min_max(Lookup("width"), PARAMS, **CONTEXT) == 42
    assert Fixed._get_min_max(RowLookup("a"), PARAMS, "array", **CONTEXT) == [42, 42, 42]
