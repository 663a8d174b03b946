"""The entries that each value, option and display kind, button and chat
writes: the definition entry with its keys in order, and the evaluated entry of
one request, in which only the per-request keys change."""
import datetime

import pytest
from munch import Munch

import hadrel.parametrization as form
from hadrel.core import Color

PATH = "page.field"
CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}

SHARED_HEAD = [("name", PATH), ("description", None), ("parametrization_path", PATH)]
UNEVALUATED = [("visible", None), ("callback_exceptions", [])]


def button_entry(type_, longpoll, ui_name="Run", method="run"):
    return [("name", PATH), ("parametrization_path", PATH), ("ui_name", ui_name), ("description", None),
            ("method", method), ("longpoll", longpoll), ("type", type_), ("alwaysAvailable", False), ("flex", None),
            *UNEVALUATED]


def twice(depth):
    return depth * 2


def depth_limit(params, **kwargs):
    return params.depth + 1


def options_for(params, **kwargs):
    return [params.depth, form.OptionListElement(params.depth + 1, "deeper")]


# kind: (factory, golden definition entry, params of one request, keys that the request changes)
KINDS = {
    "NumberField": (
        lambda: form.NumberField("Depth"),
        [*SHARED_HEAD, ("type", "number"), ("ui_name", "Depth"), ("prefix", None), ("suffix", None), ("options", {}),
         ("default", None), ("num_decimals", None), ("flex", None), *UNEVALUATED, ("variant", "standard")],
        {}, {"visible": True}),
    "NumberField with bounds": (
        lambda: form.NumberField("Depth", "stored", "≈", suffix="m", default=2.5, step=0.5, min=0, max=depth_limit,
                                 num_decimals=1, flex=30, description="tip"),
        [("name", "stored"), ("description", "tip"), ("parametrization_path", PATH), ("type", "number"),
         ("ui_name", "Depth"), ("prefix", "≈"), ("suffix", "m"), ("options", {"min": 0}), ("default", 2.5),
         ("num_decimals", 1), ("flex", 30), *UNEVALUATED, ("step", 0.5), ("variant", "standard")],
        {"depth": 4}, {"visible": True, "options": {"min": 0, "max": 5}}),
    "IntegerField": (
        lambda: form.IntegerField("Layers", min=0, step=1),
        [*SHARED_HEAD, ("type", "integer"), ("ui_name", "Layers"), ("prefix", None), ("suffix", None),
         ("options", {"min": 0}), ("default", None), ("num_decimals", 0), ("flex", None), *UNEVALUATED, ("step", 1)],
        {}, {"visible": True}),
    "TextField": (
        lambda: form.TextField("Title"),
        [*SHARED_HEAD, ("type", "text"), ("ui_name", "Title"), ("prefix", None), ("suffix", None), ("options", []),
         ("default", ""), ("flex", None), *UNEVALUATED],
        {}, {"visible": True}),
    "TextAreaField": (
        lambda: form.TextAreaField("Notes", visible=None),
        [*SHARED_HEAD, ("type", "textarea"), ("ui_name", "Notes"), ("default", ""), ("flex", 100), *UNEVALUATED],
        {}, {"visible": True}),
    "BooleanField": (
        lambda: form.BooleanField("Wet"),
        [*SHARED_HEAD, ("type", "toggle"), ("ui_name", "Wet"), ("options", []), ("default", False), ("flex", None),
         ("alwaysAvailable", False), *UNEVALUATED],
        {}, {"visible": True}),
    "HiddenField": (
        lambda: form.HiddenField("Store"),
        [("name", PATH), ("parametrization_path", PATH), ("type", "hidden"), ("ui_name", "Store")],
        {}, {}),
    "DateField": (
        lambda: form.DateField("Start", default=datetime.date(2024, 1, 5)),
        [*SHARED_HEAD, ("type", "date"), ("ui_name", "Start"), ("prefix", None), ("suffix", None), ("options", []),
         ("default", "2024-01-05"), ("flex", None), *UNEVALUATED],
        {}, {"visible": True}),
    "ColorField": (
        lambda: form.ColorField("Tint", default=Color(255, 0, 0)),
        [*SHARED_HEAD, ("type", "color"), ("ui_name", "Tint"), ("default", {"r": 255, "g": 0, "b": 0}),
         ("flex", None), *UNEVALUATED],
        {}, {"visible": True}),
    "OutputField": (
        lambda: form.OutputField("Total", value=form.FunctionLookup(twice, form.Lookup("depth")), suffix="m"),
        [("name", PATH), ("description", None), ("parametrization_path", PATH), ("type", "output"), ("value", None),
         ("ui_name", "Total"), ("prefix", None), ("suffix", "m"), ("flex", None), *UNEVALUATED],
        {"depth": 4}, {"value": 8, "visible": True}),
    "LineBreak": (lambda: form.LineBreak(), [("type", "lineBreak")], {}, {}),
    "Text": (
        lambda: form.Text("A text that is longer than twenty characters"),
        [("type", "text_output"), ("flex", 100), ("visible", None), ("parametrization_path", PATH),
         ("value", "A text that is longer than twenty characters"), ("callback_exceptions", [])],
        {}, {"visible": True}),
    "Image": (
        lambda: form.Image("logo.png", align="justify", caption="Logo", max_width=120),
        [("type", "image_output"), ("flex", 100), ("visible", None), ("parametrization_path", PATH),
         ("callback_exceptions", []), ("path", "logo.png"), ("align", "justify"), ("caption", "Logo"),
         ("max_width", 120)],
        {}, {"visible": True}),
    "OptionField": (
        lambda: form.OptionField("Pick", ["a", form.OptionListElement("b", "Bee", visible=False)]),
        [*SHARED_HEAD, ("type", "select"), ("ui_name", "Pick"), ("prefix", None), ("suffix", None), ("options", []),
         ("default", None), ("multiple", False), ("flex", None), *UNEVALUATED, ("variant", "standard"),
         ("autoselect_single_option", False)],
        {}, {"visible": True, "options": [{"label": "a", "value": "a", "visible": True},
                                          {"label": "Bee", "value": "b", "visible": False}]}),
    "MultiSelectField": (
        lambda: form.MultiSelectField("Picks", options_for),
        [*SHARED_HEAD, ("type", "select"), ("ui_name", "Picks"), ("prefix", None), ("suffix", None),
         ("options", []), ("default", []), ("multiple", True), ("flex", None), *UNEVALUATED],
        {"depth": 4}, {"visible": True, "options": [{"label": "4", "value": 4, "visible": True},
                                                    {"label": "deeper", "value": 5, "visible": True}]}),
    "AutocompleteField": (
        lambda: form.AutocompleteField("Search", [], default="a"),
        [*SHARED_HEAD, ("type", "autocomplete"), ("ui_name", "Search"), ("prefix", None), ("suffix", None),
         ("options", []), ("default", "a"), ("multiple", False), ("flex", None), *UNEVALUATED],
        {}, {"visible": True}),
    "DownloadButton": (lambda: form.DownloadButton("Run", "run"), button_entry("download-button", False), {},
                       {"visible": True}),
    "ActionButton": (
        lambda: form.ActionButton("Run", "run", interaction=form.MapSelectInteraction("map", selection=["piles"])),
        [*button_entry("analyse-button", True),
         ("interaction", {"type": "map_select", "view": "map", "include": ["piles"], "min_select": 1,
                          "max_select": None})],
        {}, {"visible": True}),
    "OptimizationButton": (lambda: form.OptimizationButton("Run", "run"), button_entry("optimise-button", True), {},
                           {"visible": True}),
    "SetParamsButton": (lambda: form.SetParamsButton("Run", "run", False), button_entry("set-params-button", False),
                        {}, {"visible": True}),
    "Chat": (
        lambda: form.Chat("Ask", "answer", placeholder="Your question"),
        [*button_entry("chat-button", True, "Ask", "answer"), ("first_message", None),
         ("placeholder", "Your question")],
        {}, {"visible": True}),
}


@pytest.mark.parametrize("kind", KINDS)
def test_definition_entry(kind, warned):
    factory, golden, _, _ = KINDS[kind]
    field = factory()
    entry = field._generate_entity_type(PATH, view_methods={"map": None}, settings=None)
    assert list(entry.items()) == golden
    # Every call makes a new entry.
    assert entry is not field._generate_entity_type(PATH)
    assert warned == []


@pytest.mark.parametrize("kind", KINDS)
def test_evaluated_entry(kind, warned, caplog):
    factory, golden, params, evaluated = KINDS[kind]
    result = factory()._generate(PATH, Munch(params), **CONTEXT)
    expected = dict(golden)
    expected.update(evaluated)
    assert list(result) == ["parametrization", "callback_exceptions"]
    assert list(result["parametrization"].items()) == list(expected.items())
    assert result["callback_exceptions"] == []
    assert warned == [] and caplog.records == []


@pytest.mark.parametrize("factory", [lambda: form.NumberField("Depth"), lambda: form.OptionField("Pick", ["a"]),
                                     lambda: form.OutputField("Total", value=1), lambda: form.TextField("Title")])
def test_stored_name_is_the_entry_name_only_for_input_fields(factory):
    field = factory()
    field._name = "stored"
    entry = field._generate_entity_type(PATH)
    expected = PATH if isinstance(field, form.OutputField) else "stored"
    assert (entry["name"], entry["parametrization_path"]) == (expected, PATH)


@pytest.mark.parametrize("kind, extra, message", [
    ("NumberField", {"variant": "Standard"}, "NumberField 'Standard' is not a valid variant."),
    ("OptionField", {"variant": None}, "OptionField 'None' is not a valid variant."),
    ("OptionField", {"variant": "Radio"}, "OptionField 'Radio' is not a valid variant."),
])
def test_variants_outside_the_allowed_set_are_refused(kind, extra, message):
    arguments = ("Pick", ["a"]) if kind == "OptionField" else ("Depth",)
    with pytest.raises(ValueError) as raised:
        getattr(form, kind)(*arguments, **extra)
    assert str(raised.value) == message


@pytest.mark.parametrize("factory, tail", [
    (lambda: form.NumberField("Depth", variant=None), [("callback_exceptions", [])]),
    (lambda: form.NumberField("Depth", min=True, max=5, variant="slider"),
     [("callback_exceptions", []), ("variant", "slider")]),
    (lambda: form.OptionField("Pick", ["a"], variant="radio-inline", autoselect_single_option=1),
     [("variant", "radio-inline"), ("autoselect_single_option", 1)]),
])
def test_accepted_variants_are_written_as_given(factory, tail):
    assert list(factory()._generate_entity_type(PATH).items())[-len(tail):] == tail


@pytest.mark.parametrize("default", [None, [], 0, ""])
def test_multi_select_without_a_selection_defaults_to_a_new_empty_list(default):
    first, second = (form.MultiSelectField("Picks", ["a"], default=default) for _ in range(2))
    assert first._default == [] and first._default is not second._default


@pytest.mark.parametrize("arguments, stored", [
    ({}, ""), ({"default": None}, ""), ({"default": "n/a"}, "n/a")])
def test_text_defaults(arguments, stored):
    assert form.TextField("Title", **arguments)._default == stored
    assert form.TextAreaField("Notes", **arguments)._default == stored


def test_text_field_takes_three_arguments_by_position_and_toggle_two():
    assert form.TextField("Title", "title", "€")._prefix == "€"
    with pytest.raises(TypeError):
        form.TextField("Title", "title", "€", "m")
    with pytest.raises(TypeError):
        form.BooleanField("Wet", "wet", True)


def test_hidden_field_evaluation_ignores_the_request():
    result = form.HiddenField("Store", "stored")._generate(PATH, object(), "more", anything=1)
    assert result == {"parametrization": {"name": "stored", "parametrization_path": PATH, "type": "hidden",
                                          "ui_name": "Store"}, "callback_exceptions": []}


def test_line_break_takes_no_arguments_and_accepts_any_when_asked_for_its_entry():
    with pytest.raises(TypeError):
        form.LineBreak("x")
    assert form.LineBreak()._generate_entity_type(1, 2, three=3) == {"type": "lineBreak"}


def test_button_evaluation_takes_no_dynamic_array_name():
    with pytest.raises(TypeError):
        form.ActionButton("Run", "run")._generate(PATH, Munch(), dynamic_array_name="rows", **CONTEXT)


@pytest.mark.parametrize("factory, visibility, value", [
    (lambda visible: form.NumberField("Depth", min=depth_limit, visible=visible), False, None),
    (lambda visible: form.OutputField("Total", value=depth_limit, visible=visible), False, None),
])
def test_nothing_is_evaluated_for_a_hidden_field(factory, visibility, value):
    # depth_limit would fail on these params: it must not be called.
    result = factory(visibility)._generate(PATH, Munch(), **CONTEXT)["parametrization"]
    assert result["visible"] is visibility
    assert result.get("options", {}) == {} and result.get("value") is value
