import logging

import numpy as np
import pytest
from munch import Munch
from hadrel_test_form_support import raising, returning, texts

from hadrel.errors import UserError, _ParamNotFoundError
from hadrel.parametrization import (And, DynamicArrayConstraint, Field, FunctionLookup, IsTrue, Lookup, RowLookup)

CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}


def not_a_boolean(operand):
    return (f"Operand '{operand}' that is used to set visibility of an input field does not evaluate to a boolean, "
            "please check your logic. Visibility will be set to True.")


def not_a_list_of_booleans(operand):
    return (f"Operand '{operand}' that is used to set visibility of an input field does not evaluate to a list of "
            "booleans, please check your logic. Visibility will be set to True.")


def missing_target(key):
    return (f"Operand 'Lookup({key})' that is used to set visibility of an input field points to a target which "
            "cannot be found in the parametrization, please check your logic. Visibility will be set to True.")


def outside_array(operand):
    return (f"Operand {operand} is used on a field which is not part of a dynamic array. Constraint is ignored "
            "and visibility will be set to True.")


def visibility(visible, params, dynamic_array_name=None):
    return Field._get_visibility(visible, params, dynamic_array_name, **CONTEXT)


PARAMS = Munch(t=True, f=False, one=1, group=Munch(flag=False),
               array=[Munch(x=True, n=1), Munch(x=False, n=2), Munch(x=True, n=3)], empty_array=None, no_rows=[])


# ---- One evaluation -------------------------------------------------------------------

@pytest.mark.parametrize("operand, expected", [
    (True, True),
    (False, False),
    (Lookup("t"), True),
    (Lookup("group.flag"), False),
    (And(Lookup("t"), Lookup("f")), False),
    (FunctionLookup(lambda one: one == 1, Lookup("one")), True),
    (returning(False), False),
    (returning([True, False]), [True, False]),
    (returning([]), []),
])
def test_valid_results(operand, expected, warned):
    assert Field._get_valid_visible_evaluation(operand, PARAMS, **CONTEXT) == expected
    assert warned == []


@pytest.mark.parametrize("result", [1, None, (True, False), np.bool_(True), "yes", {"a": True}])
def test_result_that_is_not_a_boolean(result, warned):
    callback = returning(result)
    assert Field._get_valid_visible_evaluation(callback, PARAMS, **CONTEXT) is True
    assert texts(warned) == [not_a_boolean(callback)]


@pytest.mark.parametrize("result", [[True, 1], [None], [np.bool_(False), True]])
def test_list_with_a_non_boolean(result, warned):
    callback = returning(result)
    assert Field._get_valid_visible_evaluation(callback, PARAMS, **CONTEXT) == [True] * len(result)
    assert texts(warned) == [not_a_list_of_booleans(callback)]


@pytest.mark.parametrize("operand", [
    Lookup("one"),  # Lookup results are checked like any other
    And(Lookup("one")),  # operators raise TypeError(operand)
    raising(TypeError("bad")),
    lambda params, other, **kwargs: True,  # the call itself fails: `other` is never passed
])
def test_type_error_gives_true_with_a_warning(operand, warned):
    assert Field._get_valid_visible_evaluation(operand, PARAMS, **CONTEXT) is True
    assert texts(warned) == [not_a_boolean(operand)]


@pytest.mark.parametrize("operand", [Lookup("group.missing"), IsTrue(Lookup("group.missing")),
                                     FunctionLookup(lambda v: v, Lookup("group.missing"))])
def test_missing_target_names_the_path_as_a_lookup(operand, warned):
    assert Field._get_valid_visible_evaluation(operand, PARAMS, **CONTEXT) is True
    assert texts(warned) == [missing_target("group.missing")]


@pytest.mark.parametrize("operand, error", [(None, AttributeError), (5, AttributeError),
                                            (raising(ValueError("v")), ValueError),
                                            (raising(UserError("u")), UserError)])
def test_other_errors_pass_through(operand, error, warned):
    with pytest.raises(error):
        Field._get_valid_visible_evaluation(operand, PARAMS, **CONTEXT)
    assert warned == []


def test_callback_receives_exactly_the_four_keywords():
    received = []

    def callback(*args, **kwargs):
        received.append((args, kwargs))
        return True

    Field._get_valid_visible_evaluation(callback, PARAMS, **CONTEXT)
    assert received == [((), {"params": PARAMS, **CONTEXT})]


# ---- Outside and inside a dynamic array -------------------------------------------------

@pytest.mark.parametrize("operand", [RowLookup("x"), DynamicArrayConstraint("array", Lookup("$row.x"))])
def test_row_operands_outside_a_dynamic_array_are_not_evaluated(operand, warned, monkeypatch):
    monkeypatch.setattr(type(operand), "_evaluate", lambda self, params: pytest.fail("evaluated"))
    assert visibility(operand, PARAMS) is True
    assert texts(warned) == [outside_array(operand)]


@pytest.mark.parametrize("visible, expected", [
    (False, [False, False, False]),
    (Lookup("t"), [True, True, True]),
    (returning([False, True, False]), [False, True, False]),
    (RowLookup("x"), [True, False, True]),
    (DynamicArrayConstraint("array", IsTrue(Lookup("$row.x"))), [True, False, True]),
])
def test_inside_a_dynamic_array(visible, expected, warned):
    assert visibility(visible, PARAMS, "array") == expected
    assert warned == []


@pytest.mark.parametrize("visible", [False, RowLookup("x"), returning([True])])
def test_array_without_rows(visible, warned):
    assert visibility(visible, PARAMS, "empty_array") == []
    assert warned == []


def test_array_with_an_empty_list_of_rows():
    assert visibility(True, PARAMS, "no_rows") == []
    assert visibility(RowLookup("x"), PARAMS, "no_rows") == []


def test_list_of_the_right_length_is_returned_itself():
    rows = [True, False, True]
    assert visibility(returning(rows), PARAMS, "array") is rows


def test_callback_is_called_once_not_per_row():
    calls = []

    def callback(**kwargs):
        calls.append(kwargs["params"])
        return True

    assert visibility(callback, PARAMS, "array") == [True, True, True]
    assert calls == [PARAMS]


@pytest.mark.parametrize("result", [[True, False], []])
def test_callback_with_a_wrong_row_count(result, warned):
    callback = returning(result, name="rows_visible")
    assert visibility(callback, PARAMS, "array") == [True, True, True]
    assert texts(warned) == [
        "Callback function 'rows_visible' used to set the visibility of a field within a dynamic array does not "
        "evaluate to the correct amount of rows. Constraint is ignored and will be set to True for each row."]


def test_operand_with_a_wrong_row_count(warned):
    constraint = DynamicArrayConstraint("other", Lookup("$row.x"))
    params = Munch(PARAMS, other=[{"x": True}, {"x": True}])
    assert visibility(constraint, params, "array") == [True, True, True]
    assert texts(warned) == [
        "Operand DynamicArrayConstraint('other', ...) that is used to set the visibility of a field within a dynamic "
        "array does not evaluate to the correct amount of rows. Constraint is ignored and will be set to True for "
        "each row."]


def test_list_with_a_non_boolean_and_the_right_row_count(warned):
    callback = returning([True, 1, False])
    assert visibility(callback, PARAMS, "array") == [True, True, True]
    assert texts(warned) == [not_a_list_of_booleans(callback)]


def test_row_lookup_warns_per_row(warned):
    lookup = RowLookup("n")
    params = Munch(array=[{"n": True}, {"n": 2}, {}, {"n": False}])
    assert visibility(lookup, params, "array") == [True, True, True, False]
    assert texts(warned) == [not_a_boolean(lookup), missing_target("n")]


def test_operator_of_a_row_lookup_is_evaluated_once_against_the_whole_form():
    # Only a RowLookup at the top is evaluated per row; inside IsTrue it is a constant.
    assert visibility(IsTrue(RowLookup("x")), PARAMS, "array") == [False, False, False]


def test_missing_array_path_raises():
    with pytest.raises(_ParamNotFoundError):
        visibility(True, PARAMS, "missing")


def test_steps_are_looked_up_on_the_class():
    class Always(Field):
        @staticmethod
        def _get_valid_visible_evaluation(operand, params, **context):
            return False

    class Fixed(Field):
        @classmethod
        def _get_visibility(cls, visible, params, dynamic_array_name, **context):
            return "fixed"

    assert Always._get_visibility(True, PARAMS, "array", **CONTEXT) == [False, False, False]
    assert Always._handle_visible_constraint(True, PARAMS, **CONTEXT) == (False, None)
    assert Always._handle_visible_constraint(RowLookup("x"), PARAMS, "array", **CONTEXT) == ([False] * 3, None)
    assert Fixed._handle_visible_constraint(True, PARAMS, **CONTEXT) == ("fixed", None)


def test_overrides_and_patches_of_operands_and_the_path_reader_win(monkeypatch):
    import hadrel.parametrization as module

    reads = []
    original = module._get_key_recursive

    def reader(params, key):
        reads.append(key)
        return original(params, key)

    class Flipped(RowLookup):
        def _evaluate(self, row_params):
            return not super()._evaluate(row_params)

    monkeypatch.setattr(module, "_get_key_recursive", reader)
    assert visibility(RowLookup("x"), PARAMS, "array") == [True, False, True]
    assert visibility(Flipped("x"), PARAMS, "array") == [False, True, False]
    assert reads == ["array", "x", "x", "x"] * 2

    patched = RowLookup("x")
    monkeypatch.setattr(patched, "_evaluate", lambda row_params: True)
    assert visibility(patched, PARAMS, "array") == [True, True, True]


# ---- The handler ----------------------------------------------------------------------

@pytest.mark.parametrize("constraint, dynamic_array_name, expected", [
    (True, None, True),
    (returning(False), None, False),
    (RowLookup("x"), "array", [True, False, True]),
])
def test_handler_success(constraint, dynamic_array_name, expected, caplog):
    assert Field._handle_visible_constraint(constraint, PARAMS, dynamic_array_name, **CONTEXT) == (expected, None)
    assert caplog.records == []


@pytest.mark.parametrize("constraint, dynamic_array_name, message", [
    (raising(UserError("x")), None, "x"),
    (raising(ValueError("v")), None, None),
    (raising(KeyError("k")), None, None),
    (None, None, None),  # no _evaluate: a failure, not a hidden field
    (True, "missing", None),  # the array path is missing
    (RowLookup("x"), "t", None),  # rows that cannot be walked
])
def test_handler_failure_record_and_log(constraint, dynamic_array_name, message, caplog):
    with caplog.at_level(logging.ERROR, logger="hadrel.parametrization"):
        result = Field._handle_visible_constraint(constraint, PARAMS, dynamic_array_name, **CONTEXT)
    assert result == (None, {"origin": "visible", "message": message})
    assert list(result[1]) == ["origin", "message"]
    [record] = caplog.records
    assert (record.name, record.levelno, record.getMessage()) == ("hadrel.parametrization", logging.ERROR, "")
    assert isinstance(record.exc_info[1], Exception)


def test_log_of_a_failing_callback_carries_its_traceback(caplog):
    def failing(**kwargs):
        raise UserError("x")

    Field._handle_visible_constraint(failing, PARAMS, **CONTEXT)
    [record] = caplog.records
    assert "in failing" in caplog.text
    assert record.exc_info[2] is record.exc_info[1].__traceback__ is not None


def test_handler_lets_base_exceptions_through():
    with pytest.raises(KeyboardInterrupt):
        Field._handle_visible_constraint(raising(KeyboardInterrupt()), PARAMS, **CONTEXT)


def test_handler_uses_the_module_logger_as_bound_now(monkeypatch):
    import hadrel.parametrization as module

    logged = []

    class Recorder:
        def exception(self, message, exc_info=None):
            logged.append((message, exc_info))

    monkeypatch.setattr(module, "logger", Recorder())
    error = ValueError("v")
    Field._handle_visible_constraint(raising(error), PARAMS, **CONTEXT)
    assert logged == [("", error)]
