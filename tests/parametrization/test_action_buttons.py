"""Action buttons and the chat field: the checks of their declaration and their
evaluation, in which only the visibility depends on the request."""
import pytest
from munch import Munch

import hadrel.parametrization as form
from hadrel.parametrization import (ActionButton, AnalyseButton, Chat, DownloadButton, OptimizationButton,
                                    OptimiseButton, SetParamsButton)

CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}
BUTTONS = [DownloadButton, ActionButton, OptimizationButton, SetParamsButton]


def test_aliases_are_the_same_classes():
    assert AnalyseButton is ActionButton and OptimiseButton is OptimizationButton


def test_the_button_base_is_abstract():
    with pytest.raises(TypeError, match="abstract"):
        form._ActionButton("Run", "run", True, True, False, None, None)


@pytest.mark.parametrize("cls", BUTTONS + [Chat])
@pytest.mark.parametrize("visible, message", [
    (lambda params: True, "Signature of callback function '<lambda>' in field 'Run' should be of format "
                          "func(..., **kwargs)"),
    (lambda params, **options: True, "Signature of callback function '<lambda>' in field 'Run' should be of "
                                     "format func(..., **kwargs)"),
])
def test_visibility_callbacks_must_show_kwargs(cls, visible, message):
    with pytest.raises(TypeError) as raised:
        cls("Run", "run", visible=visible)
    assert str(raised.value) == message
    assert cls("Run", "run", visible=lambda params, **kwargs: True)._visible is not None


@pytest.mark.parametrize("cls", BUTTONS)
def test_description_limit(cls):
    assert cls("Run", "run", description="d" * 200)._description == "d" * 200
    with pytest.raises(ValueError) as raised:
        cls("Run", "run", description="d" * 201)
    assert str(raised.value) == "The 'description' in button 'Run' exceeds the maximum number of characters (201 / 200)"


def test_the_visibility_check_comes_before_the_description_check():
    with pytest.raises(TypeError):
        ActionButton("Run", "run", visible=lambda params: True, description="d" * 201)


def test_concrete_buttons_hand_every_argument_to_the_base_by_position(monkeypatch):
    calls = []
    monkeypatch.setattr(form._ActionButton, "__init__", lambda *args, **kwargs: calls.append((args[1:], kwargs)))
    interaction = form.MapSelectInteraction("map")
    SetParamsButton("Run", "run", visible=False, flex=40, description="d", interaction=interaction)
    assert calls == [(("Run", "run", True, False, False, 40, "d", interaction), {})]


@pytest.mark.parametrize("visible, params, evaluated", [
    (True, {}, True),
    (form.IsTrue(form.Lookup("ready")), {"ready": False}, False),
    (lambda params, **kwargs: kwargs == CONTEXT, {}, True),
    (form.RowLookup("ready"), {}, True),
])
def test_evaluation_sets_only_the_visibility(visible, params, evaluated, warned):
    button = DownloadButton("Run", "run", visible=visible)
    entry = button._generate("run", Munch(params), **CONTEXT)["parametrization"]
    definition = button._generate_entity_type("run")
    definition["visible"] = evaluated
    assert entry == definition
    # Outside any dynamic array, a row operand is ignored with a warning.
    assert len(warned) == (1 if isinstance(visible, form.RowLookup) else 0)


def test_chat_is_a_long_polling_button_without_description_or_interaction():
    chat = Chat("Ask", "answer", first_message="Hello", flex=50)
    assert (chat._longpoll, chat._description, chat._interaction, chat._flex) == (True, None, None, 50)
    assert (chat.first_message, chat.placeholder) == ("Hello", None)
    for refused in ({"longpoll": False}, {"description": "d"}, {"interaction": None}, {"always_available": True}):
        with pytest.raises(TypeError):
            Chat("Ask", "answer", **refused)
