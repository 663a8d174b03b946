"""Steps: their constructor checks, their entries, and the evaluation of their
enablement with its warnings, fallbacks and failure records."""
import logging

import pytest
from munch import Munch
from hadrel_test_form_support import raising, returning, texts

from hadrel.errors import UserError
from hadrel.parametrization import And, IsTrue, Lookup, Step

CONTEXT = dict(entity_id=1, entity_name="Beam", workspace_id=3)
STEP_KEYS = ["title", "type", "name", "description", "parametrization_path", "content", "views", "width",
             "previous_label", "next_label", "has_on_next", "enabled"]


def on_next(**kwargs):
    pass


def short_kwargs(params, **kw):
    return True


def not_a_boolean(operand):
    return (f"Operand '{operand}' that is used to set step enabled property does not evaluate to a boolean, please "
            "check your logic. Step will be enabled.")


@pytest.mark.parametrize("arguments, error, message", [
    (dict(previous_label="p" * 30, next_label="n" * 30), None, None),
    (dict(previous_label="p" * 31, next_label="n" * 31), ValueError,
     "The 'previous_label' in step 'Loads' exceeds the maximum number of characters (31 / 30)"),
    (dict(next_label="n" * 31), ValueError,
     "The 'next_label' in step 'Loads' exceeds the maximum number of characters (31 / 30)"),
    (dict(on_next=short_kwargs), TypeError,
     "Signature of `on_next` callback 'short_kwargs' in Step 'Loads' should be of format func(..., **kwargs)"),
    (dict(enabled=short_kwargs), TypeError,
     "Signature of `enabled` callback 'short_kwargs' in Step 'Loads' should be of format func(..., **kwargs)"),
    (dict(on_next=short_kwargs, next_label="n" * 31), ValueError,
     "The 'next_label' in step 'Loads' exceeds the maximum number of characters (31 / 30)"),
    (dict(on_next=short_kwargs, enabled=short_kwargs, width=10), ValueError,
     "Page/Step input argument 'width' should be between 20 and 80."),
    (dict(enabled=Lookup("flag"), on_next=on_next), None, None),
])
def test_construction_checks(arguments, error, message):
    if error is None:
        step = Step("Loads", **arguments)
        assert [step._enabled, step._on_next] == [arguments.get("enabled", True), arguments.get("on_next")]
    else:
        with pytest.raises(error) as raised:
            Step("Loads", **arguments)
        assert str(raised.value) == message


def test_an_on_next_that_is_not_callable_fails_in_the_signature_check():
    with pytest.raises(TypeError, match="is not a callable object"):
        Step("Loads", on_next="next")


@pytest.mark.parametrize("arguments, has_on_next", [(dict(), False), (dict(on_next=on_next), True)])
def test_definition_entry(arguments, has_on_next):
    step = Step("Loads", views="plan", width=50, previous_label="Back", enabled=False, **arguments)
    entry = step._generate_entity_type("loads", view_methods={"plan": None})
    assert list(entry) == STEP_KEYS
    assert [entry[key] for key in STEP_KEYS[6:]] == [["plan"], 50, "Back", None, has_on_next, None]


@pytest.mark.parametrize("enabled, expected, warning", [
    (True, True, None),
    (False, False, None),
    (returning(False), False, None),
    (And(True, IsTrue(Lookup("flag"))), True, None),
    (returning(1), True, "not a boolean"),
    (returning(None), True, "not a boolean"),
    (returning([True]), True, "not a boolean"),
    (raising(TypeError("bad")), True, "not a boolean"),
    (Lookup("missing.flag"), True,
     "Operand 'Lookup(missing.flag)' that is used to set set step enabled property points to a target which cannot "
     "be found in the parametrization, please check your logic. Step will be enabled."),
])
def test_enablement_without_failure(warned, enabled, expected, warning):
    step = Step("Loads", enabled=enabled)
    result = step._generate("loads", Munch(flag=True), **CONTEXT)
    entry = result["parametrization"]
    assert list(entry) == STEP_KEYS and entry["enabled"] is expected
    assert result["callback_exceptions"] == []
    if warning == "not a boolean":
        warning = not_a_boolean(enabled)
    assert texts(warned) == ([warning] if warning else [])


@pytest.mark.parametrize("enabled, message", [
    (raising(UserError("Finish the geometry first")), "Finish the geometry first"),
    (raising(ValueError("bad")), None),
    (None, None),
])
def test_a_failing_enablement_is_logged_and_reported_after_the_members(caplog, element, enabled, message):
    step = Step("Loads", enabled=enabled)
    step.field = element(exceptions=[{"label": "F", "parametrization_path": "loads.field", "message": "f"}])
    with caplog.at_level(logging.ERROR, logger="hadrel.parametrization"):
        result = step._generate("loads", Munch(), **CONTEXT)
    assert result["parametrization"]["enabled"] is None
    assert result["callback_exceptions"] == [
        {"label": "F", "parametrization_path": "loads.field", "message": "f"},
        {"label": "Loads", "parametrization_path": "loads", "message": message},
    ]
    [record] = caplog.records
    assert record.getMessage() == "" and record.exc_info is not None


def test_an_enablement_callback_receives_the_context_by_keyword():
    received = []

    def enabled(params, entity_id, **kwargs):
        received.append((params, entity_id, kwargs))
        return True

    params = Munch(flag=True)
    assert Step._handle_step_enabled_constraint(enabled, params, **CONTEXT) == (True, None)
    assert received == [(params, 1, {"entity_name": "Beam", "workspace_id": 3})]


def test_the_handler_asks_the_class_for_the_evaluation():
    class CheckedStep(Step):
        @staticmethod
        def _get_step_enabled(operand, params, **context):
            return ("own", operand)

    assert CheckedStep._handle_step_enabled_constraint(7, Munch(), **CONTEXT) == (("own", 7), None)
    assert Step._get_step_enabled(False, Munch(), **CONTEXT) is False
