"""Number and integer fields: the checks of their declaration, of their fixed
bounds and step, and the bounds of each request."""
import fractions

import pytest
from munch import Munch

from hadrel.errors import UserError
from hadrel.parametrization import FunctionLookup, IntegerField, Lookup, NumberField, RowLookup

CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}


def bound(params, **kwargs):
    return 5


def other_catch_all(params, **options):
    return 5


def no_catch_all(params):
    return 5


@pytest.mark.parametrize("arguments, error, message", [
    ({"min": other_catch_all}, TypeError,
     "Signature of callback function 'other_catch_all' in field 'Depth' should be of format func(..., **kwargs)"),
    ({"max": no_catch_all}, TypeError,
     "Signature of callback function 'no_catch_all' in field 'Depth' should be of format func(..., **kwargs)"),
    ({"variant": "Standard"}, ValueError, "NumberField 'Standard' is not a valid variant."),
    ({"variant": "slider", "min": 0}, ValueError, "Both 'min' and 'max' need to be defined if variant is 'slider'"),
    ({"variant": "slider", "min": 0, "max": Lookup("top")}, TypeError,
     "Both 'min' and 'max' need to be static if variant is 'slider'"),
    ({"variant": "slider", "min": "0", "max": 5}, TypeError,
     "Both 'min' and 'max' need to be static if variant is 'slider'"),
    # The field base's own checks come first.
    ({"description": "x" * 201, "min": no_catch_all}, ValueError,
     "The 'description' in field 'Depth' exceeds the maximum number of characters (201 / 200)"),
])
def test_declarations_refused_at_construction(arguments, error, message):
    with pytest.raises(error) as raised:
        NumberField("Depth", **arguments)
    assert str(raised.value) == message


@pytest.mark.parametrize("arguments", [
    {"min": bound, "max": lambda **kwargs: 1}, {"min": True, "max": 5, "variant": "slider"},
    {"min": 0.5, "max": 2, "variant": "slider"}, {"variant": None}, {"description": "x" * 200}])
def test_declarations_accepted(arguments):
    field = NumberField("Depth", **arguments)
    assert all(getattr(field, "_" + key) is value for key, value in arguments.items())


def test_integer_field_has_neither_decimals_nor_variant():
    for refused in ({"num_decimals": 2}, {"variant": "slider"}):
        with pytest.raises(TypeError):
            IntegerField("Count", **refused)
    field = IntegerField("Count")
    assert (field._num_decimals, field._variant) == (0, None)


@pytest.mark.parametrize("min, max, step, message", [
    ("0", 5, None, "Min or max is of type str!"),
    (0, "5", None, "Min or max is of type str!"),
    (5, 1, None, "min is larger than max"),
    (0, 10, 3, "Provided step not valid"),
    (0, 10, 0, "Provided step not valid"),
    (0.0, 1.0, 0.0, "Provided step not valid"),
    (fractions.Fraction(0), fractions.Fraction(1), fractions.Fraction(0), "Provided step not valid"),
])
def test_fixed_bounds_and_step_are_checked_with_every_entry(min, max, step, message):
    field = NumberField("Depth", min=min, max=max, step=step)
    for make_entry in (lambda: field._generate_entity_type("depth"),
                       lambda: field._generate("depth", Munch(), **CONTEXT)):
        with pytest.raises(ValueError) as raised:
            make_entry()
        assert str(raised.value) == message


@pytest.mark.parametrize("min, max, step, options", [
    (0, 1, 0.1, {"min": 0, "max": 1}),
    (1, 1, 0.5, {"min": 1, "max": 1}),
    (0, 10, 2.5, {"min": 0, "max": 10}),
    (-1, 1, -0.5, {"min": -1, "max": 1}),
    (0, bound, 3, {"min": 0}),
    (fractions.Fraction(1, 3), 1, fractions.Fraction(1, 3), {"max": 1}),
    (0, 10, None, {"min": 0, "max": 10}),
])
def test_steps_that_fit_the_range(min, max, step, options):
    entry = NumberField("Depth", min=min, max=max, step=step)._generate_entity_type("depth")
    assert entry["options"] == options
    assert entry.get("step") == step and ("step" in entry) is (step is not None)


def test_handle_refuses_an_unknown_origin():
    with pytest.raises(ValueError, match="^'origin' should be 'min' or 'max'$"):
        NumberField("Depth")._handle_min_max_constraint(Munch(), origin="mid", **CONTEXT)


def test_bound_callbacks_receive_the_request(warned):
    calls = []

    def record(**kwargs):
        calls.append(kwargs)
        return 2.5

    params = Munch(depth=4)
    result = NumberField("Depth", min=record, max=record)._generate("depth", params, **CONTEXT)
    assert result["parametrization"]["options"] == {"min": 2.5, "max": 2.5}
    assert calls == [{"params": params, **CONTEXT}] * 2 and warned == []


@pytest.mark.parametrize("arguments, params, options, warning", [
    ({"min": Lookup("low"), "max": FunctionLookup(lambda low: low + 10, Lookup("low"))}, {"low": 2},
     {"min": 2, "max": 12}, None),
    ({"min": lambda **kwargs: None, "max": 3}, {}, {"max": 3}, None),
    ({"min": Lookup("missing"), "max": 3}, {}, {"max": 3}, "Operand 'missing' that is used to set the min / max"),
])
def test_evaluated_bounds(arguments, params, options, warning, warned):
    entry = NumberField("Depth", **arguments)._generate("depth", Munch(params), **CONTEXT)["parametrization"]
    assert entry["options"] == options and entry["callback_exceptions"] == []
    assert [str(w.message)[:len(warning)] for w in warned] == ([warning] if warning else [])


def test_a_failing_visibility_leaves_the_bounds_unevaluated(caplog):
    calls = []

    def fails(**kwargs):
        raise UserError("hidden")

    field = NumberField("Depth", min=lambda **kwargs: calls.append("min"), visible=fails)
    entry = field._generate("depth", Munch(), **CONTEXT)["parametrization"]
    assert (entry["visible"], entry["options"], calls) == (None, {}, [])
    assert entry["callback_exceptions"] == [{"origin": "visible", "message": "hidden"}]


def test_failures_keep_the_order_visibility_lower_upper(caplog):
    def fails(**kwargs):
        raise UserError("no bound")

    result = NumberField("Depth", min=fails, max=fails)._generate("depth", Munch(), **CONTEXT)
    assert [record["origin"] for record in result["parametrization"]["callback_exceptions"]] == ["min", "max"]
    assert len(result["callback_exceptions"]) == 2 and len(caplog.records) == 2


def test_per_row_bounds_inside_a_dynamic_array():
    rows = [{"top": 1}, {"top": 2}, {"top": 3}]
    field = NumberField("Depth", min=RowLookup("top"), max=lambda **kwargs: [5, 6, 7], visible=RowLookup("on"))
    params = Munch(layers=[dict(row, on=row["top"] != 2) for row in rows])
    entry = field._generate("depth", params, dynamic_array_name="layers", **CONTEXT)["parametrization"]
    # Bounds are evaluated for every row once one row shows the field.
    assert entry["visible"] == [True, False, True]
    assert entry["options"] == {"min": [1, 2, 3], "max": [5, 6, 7]}


def test_a_subclass_may_replace_the_bound_handling():
    class Clamped(NumberField):
        def _handle_max_constraint(self, params, dynamic_array_name=None, **context):
            return 99, None

    entry = Clamped("Depth", max=bound)._generate("depth", Munch(), **CONTEXT)["parametrization"]
    assert entry["options"] == {"max": 99}
