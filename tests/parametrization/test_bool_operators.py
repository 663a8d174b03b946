import datetime

import numpy as np
import pytest
from munch import Munch
from hadrel_test_form_support import texts

from hadrel.errors import _ParamNotFoundError
from hadrel.parametrization import (And, BoolOperator, Field, FunctionLookup, IsEqual, IsFalse, IsNotEqual, IsNotNone,
                                    IsTrue, Lookup, Not, Or, RowLookup)


def found_text(operand):
    return f"Operand '{operand}' is found in the params. Did you mean to use Lookup('{operand}') instead?"


class Kilo(float):
    pass


PARAMS = Munch(t=True, f=False, one=1, zero=0, none=None, empty="", text="a", np_true=np.bool_(True))


# ---- And, Or, Not --------------------------------------------------------------------

@pytest.mark.parametrize("operands, all_true, any_true", [
    ((), True, False),
    ((True,), True, True),
    ((False,), False, False),
    ((True, False), False, True),
    ((False, True), False, True),
    ((True, True), True, True),
    ((False, False), False, False),
    ((Lookup("t"), Lookup("f")), False, True),
    ((Lookup("t"), True, Not(Lookup("f"))), True, True),
    ((Or(Lookup("f"), Lookup("t")), And()), True, True),
])
def test_and_or_truth_table(operands, all_true, any_true, warned):
    assert And(*operands)._evaluate(PARAMS) is all_true
    assert Or(*operands)._evaluate(PARAMS) is any_true
    assert warned == []


@pytest.mark.parametrize("operand, negation", [
    (True, False), (False, True), (Lookup("t"), False), (Lookup("f"), True), (And(Lookup("t"), False), True),
])
def test_not_truth_table(operand, negation):
    assert Not(operand)._evaluate(PARAMS) is negation


@pytest.mark.parametrize("target", ["one", "zero", "none", "text", "np_true"])
@pytest.mark.parametrize("make", [lambda o: And(True, o), lambda o: Or(o), Not])
def test_evaluated_operand_that_is_not_a_boolean(make, target):
    lookup = Lookup(target)
    with pytest.raises(TypeError) as raised:
        make(lookup)._evaluate(PARAMS)
    # The operand itself is the error's argument, not its value.
    assert raised.value.args == (lookup,)
    assert str(raised.value) == f"Lookup('{target}')"


@pytest.mark.parametrize("make, decided", [(And, False), (Or, True)])
def test_no_short_circuit(make, decided):
    with pytest.raises(_ParamNotFoundError):
        make(decided, Lookup("missing"))._evaluate(PARAMS)


@pytest.mark.parametrize("bad", [5, None, "t", 1, 0, np.bool_(True), FunctionLookup(lambda: True), RowLookup("t")])
@pytest.mark.parametrize("make", [lambda o: And(True, o), lambda o: Or(o, Lookup("t")), Not])
def test_construction_refuses_operands_that_cannot_give_a_boolean(make, bad):
    with pytest.raises(TypeError) as raised:
        make(bad)
    assert str(raised.value) == (f"Operand '{bad}' cannot evaluate to a boolean. "
                                 "Please use types Lookup, BoolOperator, or boolean.")


def test_operands_are_stored_in_order():
    first, second = Lookup("t"), IsTrue(Lookup("f"))
    assert And(first, second, False)._operands == (first, second, False)
    assert Not(first)._operand is first


def test_bool_operator_is_abstract():
    with pytest.raises(TypeError, match="abstract"):
        BoolOperator()
    assert BoolOperator.__abstractmethods__ == {"_evaluate"}
    assert BoolOperator._evaluate.__doc__ == "Evaluate the operator."


# ---- Comparisons ------------------------------------------------------------------------

@pytest.mark.parametrize("value1, value2, equal", [
    (5, 5, True),
    (5, 5.0, False),  # exact types
    (True, 1, False),
    (0.1 + 0.2, 0.3, True),  # floats are close
    (1.0, 1.0 + 1e-7, True),
    (1.0, 1.1, False),
    (Kilo(1.0), 1.0, False),  # a float subclass is another type
    (Kilo(1.0), Kilo(1.0 + 1e-9), True),
    ([0.1 + 0.2], [0.3], False),  # lists are compared exactly
    ([1, 2], [1, 2], True),
    (None, None, True),
    ("a", "a", True),
    ("a", "b", False),
    ({"k": 1}, {"k": 1}, True),
    (datetime.date(2024, 1, 2), datetime.date(2024, 1, 2), True),
])
def test_equality_of_looked_up_values(value1, value2, equal, warned):
    params = {"x": value1, "y": value2}
    assert IsEqual(Lookup("x"), Lookup("y"))._evaluate(params) is equal
    assert IsNotEqual(Lookup("x"), Lookup("y"))._evaluate(params) is (not equal)
    assert warned == []


@pytest.mark.parametrize("target, is_true, is_false, is_not_none", [
    ("t", True, False, True),
    ("f", False, True, True),
    ("one", False, False, True),
    ("zero", False, False, True),
    ("none", False, False, False),
    ("empty", False, False, True),
    ("text", False, False, True),
    ("np_true", False, False, True),
])
def test_shorthands(target, is_true, is_false, is_not_none):
    lookup = Lookup(target)
    assert IsTrue(lookup)._evaluate(PARAMS) is is_true
    assert IsFalse(lookup)._evaluate(PARAMS) is is_false
    assert IsNotNone(lookup)._evaluate(PARAMS) is is_not_none


def test_shorthands_store_their_constant():
    lookup = Lookup("t")
    assert [(c(lookup)._operand1, c(lookup)._operand2) for c in (IsTrue, IsFalse, IsNotNone)] == [
        (lookup, True), (lookup, False), (lookup, None)]
    assert issubclass(IsNotNone, IsNotEqual) and issubclass(IsTrue, IsEqual)


def test_comparison_of_nested_operators():
    assert IsEqual(And(Lookup("t")), Or(Lookup("f"), True))._evaluate(PARAMS) is True


def test_function_lookup_operand_is_compared_as_an_object():
    lookup = FunctionLookup(lambda: 5)
    assert IsEqual(lookup, 5)._evaluate(PARAMS) is False
    assert IsEqual(lookup, lookup)._evaluate(PARAMS) is True


def test_comparison_of_arrays_returns_the_comparison_unchanged():
    result = IsEqual(Lookup("a"), Lookup("b"))._evaluate({"a": np.array([1, 2]), "b": np.array([1, 3])})
    assert result.tolist() == [True, False]


def test_missing_lookup_in_a_comparison_propagates():
    with pytest.raises(_ParamNotFoundError):
        IsEqual(True, Lookup("missing"))._evaluate(PARAMS)


# ---- Text operands that name a parameter ------------------------------------------------

@pytest.mark.parametrize("comparison, params, warned_for, result", [
    (IsEqual("field_1", 5), {"field_1": 5}, ["field_1"], False),
    (IsEqual("field_1", "field_1"), {"field_1": None}, ["field_1", "field_1"], True),
    (IsEqual("a.b", 1), {"a": {"b": 2}}, ["a.b"], False),  # a nested path
    (IsEqual("a.b", 1), {"a.b": 2}, ["a.b"], False),  # a flat key with a dot
    (IsEqual("nothing", "a.b"), {"a": {"b": 2}}, ["a.b"], False),  # the second text is still looked up
    (IsEqual("nothing", 1), {"a": 1}, [], False),
    (IsTrue("flag"), {"flag": True}, ["flag"], False),
    (IsFalse("flag"), {"flag": True}, ["flag"], False),
    (IsNotNone("flag"), {"flag": True}, ["flag"], True),
    (IsNotEqual("flag", Lookup("flag")), {"flag": "flag"}, ["flag"], False),
])
def test_text_operand_naming_a_parameter_warns(comparison, params, warned_for, result, warned):
    assert comparison._evaluate(params) is result
    assert texts(warned) == [found_text(text) for text in warned_for]


def test_text_check_passes_other_lookup_errors_through(warned):
    with pytest.raises(TypeError):
        IsEqual("a.b", 1)._evaluate({"a": 5})
    assert warned == []


# ---- Operators as a field's visibility: warnings and fallbacks --------------------------

CONTEXT = {"entity_id": 1, "entity_name": "e", "workspace_id": 2}


def not_a_boolean(operand):
    return (f"Operand '{operand}' that is used to set visibility of an input field does not evaluate to a boolean, "
            "please check your logic. Visibility will be set to True.")


def missing_target(key):
    return (f"Operand 'Lookup({key})' that is used to set visibility of an input field points to a target which "
            "cannot be found in the parametrization, please check your logic. Visibility will be set to True.")


ARRAYS = {"a": np.array([1, 2]), "b": np.array([1, 2])}


@pytest.mark.parametrize("operator, params, expected, missing", [
    (And(Lookup("t"), Lookup("f")), PARAMS, False, None),
    (Or(Lookup("f"), Lookup("t")), PARAMS, True, None),
    (Not(Lookup("t")), PARAMS, False, None),
    (IsFalse(Lookup("f")), PARAMS, True, None),
    (Or(Lookup("missing")), PARAMS, True, "missing"),
    (IsNotNone(Lookup("group.missing")), PARAMS, True, "group.missing"),
])
def test_operators_as_visibility(operator, params, expected, missing, warned):
    assert Field._get_valid_visible_evaluation(operator, params, **CONTEXT) is expected
    assert texts(warned) == ([missing_target(missing)] if missing else [])


@pytest.mark.parametrize("operator, params", [
    (And(Lookup("one")), PARAMS),  # the operator's TypeError
    (Not(Lookup("none")), PARAMS),
    (IsEqual(Lookup("a"), Lookup("b")), ARRAYS),  # an array is not a boolean
])
def test_operators_that_do_not_give_a_boolean_fall_back_to_visible(operator, params, warned):
    assert Field._get_valid_visible_evaluation(operator, params, **CONTEXT) is True
    assert texts(warned) == [not_a_boolean(operator)]


def test_operator_error_that_is_not_absorbed_becomes_a_failure_record(warned, caplog):
    # The truth of an array comparison is ambiguous: a ValueError, logged and recorded.
    result = Field._handle_visible_constraint(IsNotEqual(Lookup("a"), Lookup("b")), ARRAYS, **CONTEXT)
    assert result == (None, {"origin": "visible", "message": None})
    assert warned == [] and len(caplog.records) == 1
