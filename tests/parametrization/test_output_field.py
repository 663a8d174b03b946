"""The output field: a value computed per request from a constant, a lookup,
an operator or a callback, and one value per row inside a dynamic array."""
import enum

import numpy as np
import pytest
from munch import Munch

from hadrel.errors import _ParamNotFoundError
from hadrel.parametrization import (And, DynamicArrayConstraint, FunctionLookup, IsEqual, Lookup, OutputField,
                                    RowLookup)

CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}
ROWS = [{"depth": 1}, {"depth": 2}, {"depth": 3}]


class Colour(enum.Enum):
    RED = 1


def evaluate(value, params=None, dynamic_array_name=None, visible=True):
    field = OutputField("Total", value=value, visible=visible)
    return field._generate("total", Munch(params or {}), dynamic_array_name=dynamic_array_name, **CONTEXT)


@pytest.mark.parametrize("value, shown", [
    (3, 3), (2.5, 2.5), ("text", "text"), (True, True), (None, None),
    (Lookup("a.b"), 4),
    (FunctionLookup(lambda a, c: a["b"] * c, Lookup("a"), 10), 40),
    (And(IsEqual(Lookup("a.b"), 4), Lookup("c")), True),
    (lambda params, **kwargs: (params.c, sorted(kwargs.items())),
     (True, [("entity_id", 7), ("entity_name", "Beam"), ("workspace_id", 3)])),
    (Lookup("missing"), None),
    (RowLookup("depth"), []),
])
def test_value_sources(value, shown, warned, caplog):
    result = evaluate(value, {"a": {"b": 4}, "c": True})
    assert result["parametrization"]["value"] == shown
    assert result["parametrization"]["callback_exceptions"] == result["callback_exceptions"] == []
    assert warned == [] and caplog.records == []


@pytest.mark.parametrize("value", [np.float64(1.5), Colour.RED, [1, 2], {"a": 1},
                                   DynamicArrayConstraint("layers", Lookup("a"))])
def test_sources_that_cannot_be_shown_are_refused_when_evaluated(value):
    field = OutputField("Total", value=value)
    assert field._generate_entity_type("total")["value"] is None
    with pytest.raises(NotImplementedError):
        field._generate("total", Munch(), **CONTEXT)


def test_an_unshowable_source_is_not_refused_while_hidden():
    assert evaluate([1, 2], visible=False)["parametrization"]["value"] is None


@pytest.mark.parametrize("value, rows, shown, warning", [
    (5, ROWS, [5, 5, 5], None),
    (RowLookup("depth"), ROWS, [1, 2, 3], None),
    (lambda **kwargs: ["a", "b", "c"], ROWS, ["a", "b", "c"], None),
    (lambda **kwargs: ["a", "b"], ROWS, [None, None, None],
     "The (evaluated) value of OutputField 'Total' does not have the correct amount of rows and will be ignored."),
    (Lookup("note"), ROWS, ["n", "n", "n"], None),
    (5, [], [], None),
    (5, None, [], None),
])
def test_one_value_per_row_inside_a_dynamic_array(value, rows, shown, warning, warned):
    result = evaluate(value, {"layers": rows, "note": "n"}, dynamic_array_name="layers")
    assert result["parametrization"]["value"] == shown
    assert [str(w.message) for w in warned] == ([warning] if warning else [])


def hidden_by_a_failure(**kwargs):
    raise RuntimeError("no visibility")


@pytest.mark.parametrize("visible, array, shown, called", [
    (False, None, None, False),
    (hidden_by_a_failure, None, None, False),
    (False, "layers", [None, None], False),
    (RowLookup("on"), "layers", [None, None], False),
    (RowLookup("shown"), "layers", [4, 4], True),
])
def test_the_value_is_evaluated_only_where_shown(visible, array, shown, called, caplog):
    calls = []

    def value(**kwargs):
        calls.append(1)
        return 4

    params = Munch(layers=[{"on": False, "shown": False}, {"on": False, "shown": True}])
    entry = OutputField("Total", value=value, visible=visible)._generate(
        "total", params, dynamic_array_name=array, **CONTEXT)["parametrization"]
    assert entry["value"] == shown and bool(calls) is called


def test_the_rows_of_a_missing_array_are_not_guarded():
    with pytest.raises(_ParamNotFoundError):
        OutputField("Total", value=lambda **kwargs: 1)._handle_value(Munch(), "layers", **CONTEXT)


@pytest.mark.parametrize("arguments, error, message", [
    ({"description": "x" * 201}, ValueError,
     "The 'description' in field 'Total' exceeds the maximum number of characters (201 / 200)"),
    ({"visible": lambda params: True}, TypeError,
     "Signature of callback function '<lambda>' in field 'Total' should be of format func(..., **kwargs)"),
    ({"value": lambda params, **kw: 1}, TypeError,
     "Signature of callback function '<lambda>' in field 'Total' should be of format func(..., **kwargs)"),
    ({"name": "total"}, TypeError, None),
    ({"default": 1}, TypeError, None),
])
def test_declarations_refused(arguments, error, message):
    with pytest.raises(error) as raised:
        OutputField("Total", **arguments)
    if message:
        assert str(raised.value) == message


def test_attributes_are_kept_in_declaration_order():
    field = OutputField("Total", value=1, prefix="€", suffix="m", flex=20, description="x" * 200)
    assert list(vars(field)) == ["_ui_name", "_description", "_prefix", "_suffix", "_flex", "_value", "_visible"]
