import datetime
import logging

import numpy as np
import pytest
from munch import Munch
from hadrel_test_form_support import raising, texts

import hadrel.parametrization as forms
from hadrel.errors import UserError
from hadrel.parametrization import DynamicArray, Field, FunctionLookup, Lookup, RowLookup

CONTEXT = dict(entity_id=1, entity_name="entity", workspace_id=2)


class RowField(Field):
    """Stand-in for a field kind, whose own entries come with the field kinds:
    a minimal definition entry and the common field evaluation."""

    _type = "stand_in"

    def _generate_entity_type(self, name, *, view_methods=None, settings=None):
        return {"name": self._name or name, "type": self._type, "visible": None, "callback_exceptions": []}

    def _generate(self, name, params, *, entity_id, entity_name, workspace_id, dynamic_array_name=None):
        return self._default_generate(name, params, entity_id=entity_id, entity_name=entity_name,
                                      workspace_id=workspace_id, dynamic_array_name=dynamic_array_name)


class Recorder:
    """Any object with the two protocol operations can stand in a form; this one
    records how the array calls it."""

    def __init__(self, name=None):
        self._name = name
        self.calls = []

    def _generate_entity_type(self, name, **options):
        self.calls.append(("definition", name, options))
        return {"name": name}

    def _generate(self, name, params, **context):
        self.calls.append(("evaluation", name, context))
        return {"parametrization": {"name": name}, "callback_exceptions": ["ignored by the array"]}


def callback(**kwargs):
    return 1


# ---- construction ----------------------------------------------------------------


def test_settings_are_stored_in_the_attribute_store_in_order():
    array = DynamicArray("Layers", 1, 5, True, False, name="layers", description="tip", row_label="Layer")
    assert list(array._attrs.items()) == [
        ("_ui_name", "Layers"), ("_name", "layers"), ("_description", "tip"), ("_min", 1), ("_max", 5),
        ("_copylast", True), ("_visible", False), ("_default", []), ("_row_label", "Layer"),
    ]
    assert list(vars(array)) == ["_attrs"]


@pytest.mark.parametrize("options, message", [
    (dict(row_label="r" * 30, description="d" * 200), None),
    (dict(row_label="r" * 31),
     "The 'row_label' in DynamicArray 'Layers' exceeds the maximum number of characters (31 / 30)"),
    (dict(description="d" * 201),
     "The 'description' in DynamicArray 'Layers' exceeds the maximum number of characters (201 / 200)"),
    (dict(row_label="r" * 31, description="d" * 201),
     "The 'row_label' in DynamicArray 'Layers' exceeds the maximum number of characters (31 / 30)"),
])
def test_text_limits(options, message):
    if message is None:
        DynamicArray("Layers", **options)
    else:
        with pytest.raises(ValueError) as raised:
            DynamicArray("Layers", **options)
        assert str(raised.value) == message


def no_kwargs(params):
    return True


def short_kwargs(params, **kw):
    return True


def long_kwargs(params, **kwargs_too):
    return True


@pytest.mark.parametrize("settings, refused", [
    (dict(visible=no_kwargs, min=short_kwargs, max=no_kwargs), "no_kwargs"),
    (dict(visible=callback, min=short_kwargs, max=no_kwargs), "short_kwargs"),
    (dict(visible=callback, min=callback, max=no_kwargs), "no_kwargs"),
    (dict(visible=long_kwargs, min=Lookup("a"), max=3), None),
])
def test_callbacks_are_checked_in_the_order_visible_min_max(settings, refused):
    if refused is None:
        DynamicArray("Layers", **settings)
    else:
        with pytest.raises(TypeError) as raised:
            DynamicArray("Layers", **settings)
        assert str(raised.value) == (f"Signature of callback function '{refused}' in field 'Layers' "
                                     "should be of format func(..., **kwargs)")


def test_default_rows_are_stored_as_json_data_in_a_new_list():
    rows = [{"depth": np.float64(1.5), "date": datetime.date(2024, 1, 31), "range": (1, 2)},
            Munch(depth=2, date=None, range=[np.nan, 3])]
    array = DynamicArray("Layers", default=iter(rows))
    stored = [{"depth": 1.5, "date": "2024-01-31", "range": [1, 2]}, {"depth": 2, "date": None, "range": [None, 3]}]
    assert array._default == stored and type(array._default[1]) is dict
    assert rows[0]["date"] == datetime.date(2024, 1, 31)
    entry = array._generate("arr", Munch(arr=[]), **CONTEXT)["parametrization"]
    assert entry["default"] == stored


def test_a_default_row_that_is_no_mapping_fails():
    with pytest.raises(AttributeError, match="items"):
        DynamicArray("Layers", default=[[("depth", 1)]])


def test_without_default_rows_each_array_gets_its_own_empty_list():
    first, second = DynamicArray("A"), DynamicArray("B", default=[])
    assert first._default == second._default == []
    assert first._default is not second._default


# ---- definition --------------------------------------------------------------------


@pytest.mark.parametrize("copylast, options", [(None, {}), (False, {"copylast": False}), (True, {"copylast": True})])
def test_definition_entry_keys_in_order(copylast, options):
    array = DynamicArray("Layers", copylast=copylast, visible=False, name="layers", row_label="Layer")
    array.depth = RowField(ui_name="Depth")
    entry = array._generate_entity_type("page.arr")
    assert list(entry.items()) == [
        ("ui_name", "Layers"), ("name", "layers"), ("description", None), ("row_label", "Layer"),
        ("parametrization_path", "page.arr"), ("type", "DynamicArray"), ("dynamic", True), ("options", options),
        ("arrayItems", [{"name": "depth", "type": "stand_in", "visible": None, "callback_exceptions": []}]),
        ("default", []), ("visible", None), ("callback_exceptions", []),
    ]


@pytest.mark.parametrize("explicit_name", [None, ""])
def test_without_an_explicit_name_the_path_names_the_array(explicit_name):
    entry = DynamicArray("Layers", name=explicit_name)._generate_entity_type("page.arr")
    assert entry["name"] == entry["parametrization_path"] == "page.arr"
    assert entry["arrayItems"] == []


def test_row_items_follow_the_first_assignment_and_get_bare_names():
    array = DynamicArray("Layers")
    first, second, replaced = Recorder(), Recorder(name="stored"), Recorder()
    array.first = replaced
    array.second = second
    array._hidden = Recorder()
    array.first = first
    settings = object()
    entry = array._generate_entity_type("page.arr", view_methods={"view": 1}, settings=settings)
    assert entry["arrayItems"] == [{"name": "first"}, {"name": "second"}]
    assert first.calls == [("definition", "first", {"view_methods": {"view": 1}, "settings": settings})]
    assert replaced.calls == []


def instance_of(kind):
    # Only the kind matters to the row checks, not the element's settings.
    return kind.__new__(kind)


REMOVE = "is not allowed in a dynamic array. Please remove field '"


@pytest.mark.parametrize("element, message", [
    (lambda: instance_of(forms.ActionButton), "Action buttons are not allowed in a dynamic array. Please remove field '"),
    (lambda: instance_of(forms.DownloadButton), "Action buttons are not allowed in a dynamic array. Please remove field '"),
    (lambda: instance_of(forms.Chat), "Action buttons are not allowed in a dynamic array. Please remove field '"),
    (lambda: instance_of(forms.HiddenField), "A HiddenField " + REMOVE),
    (lambda: instance_of(type("AppText", (forms.Text,), {})), "A Text " + REMOVE),
    (lambda: instance_of(forms.ChildEntityManager), "A ChildEntityManager " + REMOVE),
    (lambda: instance_of(forms.Image), "An Image " + REMOVE),
    # A nested array cannot be evaluated as a row field: it is refused with the definition.
    (lambda: DynamicArray("Inner"), "A DynamicArray " + REMOVE),
    (lambda: Recorder(name="a.b"),
     "Setting 'name' using dot-notation of a field within a dynamic array is not supported. Please fix field '"),
])
def test_refused_row_fields_name_the_array_path_and_the_member(element, message):
    array = DynamicArray("Layers", name="layers")
    array.fine = Recorder()
    array.member = element()
    for generate in (lambda: array._generate_entity_type("page.arr"),
                     lambda: array._generate("page.arr", Munch(), **CONTEXT)):
        with pytest.raises(ValueError) as raised:
            generate()
        assert str(raised.value) == message + "page.arr.member'."
    # The definition checks run before any row field is evaluated.
    assert [call[0] for call in array.fine.calls] == ["definition", "definition"]


def test_a_row_field_name_without_a_dot_is_accepted():
    array = DynamicArray("Layers")
    array.depth = Recorder(name="depth_m")
    assert array._generate_entity_type("arr")["arrayItems"] == [{"name": "depth"}]


def test_a_row_field_name_that_is_not_text_fails_as_the_dot_test_does_in_python():
    array = DynamicArray("Layers")
    array.depth = Recorder(name=5)
    with pytest.raises(TypeError) as in_python:
        "." in 5
    with pytest.raises(TypeError) as raised:
        array._generate_entity_type("arr")
    assert str(raised.value) == str(in_python.value)


# ---- evaluation -----------------------------------------------------------------------


def test_rows_are_evaluated_under_the_array_parameter_name():
    array = DynamicArray("Layers", name="layers")
    array.thick = RowField(ui_name="Thick", visible=RowLookup("deep"))
    array.depth = RowField(ui_name="Depth")
    recorder = array.other = Recorder()
    params = Munch(layers=[{"deep": True}, {"deep": False}, {"deep": True}])
    result = array._generate("page.arr", params, **CONTEXT)

    assert recorder.calls[-1] == ("evaluation", "other", dict(dynamic_array_name="layers", **CONTEXT))
    entry = result["parametrization"]
    assert list(entry) == list(array._generate_entity_type("page.arr"))
    assert [item["visible"] for item in entry["arrayItems"][:2]] == [[True, False, True], [True, True, True]]
    assert entry["arrayItems"][2] == {"name": "other"}
    assert (entry["visible"], entry["options"], entry["callback_exceptions"]) == (True, {}, [])
    assert result["callback_exceptions"] == []


def test_failures_of_rows_bounds_and_visibility_are_reported_in_order(caplog):
    array = DynamicArray("Layers", min=raising(UserError("too few")), max=raising(ValueError("bad")),
                         visible=raising(UserError("hidden")), name="layers")
    array.first = RowField(ui_name="First", visible=raising(UserError("row")))
    array.second = RowField(ui_name="Second", visible=raising(KeyError("key")))
    with caplog.at_level(logging.ERROR, logger="hadrel.parametrization"):
        result = array._generate("page.arr", Munch(layers=[{}]), **CONTEXT)

    def summary(message):
        return {"label": "Layers", "parametrization_path": "page.arr", "message": message}

    entry = result["parametrization"]
    assert entry["callback_exceptions"] == [
        summary("row"), summary(None), {"origin": "min", "message": "too few"}, {"origin": "max", "message": None},
        {"origin": "visible", "message": "hidden"},
    ]
    assert [list(failure) for failure in entry["callback_exceptions"][:3]] == [
        ["label", "parametrization_path", "message"]] * 2 + [["origin", "message"]]
    assert result["callback_exceptions"] == [summary(m) for m in ("row", None, "too few", None, "hidden")]
    assert (entry["visible"], entry["options"]) == (None, {})
    assert [(r.getMessage(), r.exc_info is not None) for r in caplog.records] == [("", True)] * 5


@pytest.mark.parametrize("settings, default_rows, options, warning", [
    (dict(min=2), 1, {"min": 2},
     "There are not enough default values provided for dynamic array `Layers`. Default values: 1, minimum length 2."),
    (dict(min=2), 0, {"min": 2}, None),
    (dict(min=2.5), 2, {"min": 2.5},
     "There are not enough default values provided for dynamic array `Layers`. Default values: 2, minimum length 2.5."),
    (dict(max=3), 4, {"max": 3},
     "There are too many default values provided for dynamic array `Layers`. Default values: 4, maximum length 3."),
    (dict(max=3), 3, {"max": 3}, None),
    (dict(copylast=True, min=1, max=5), 2, {"copylast": True, "min": 1, "max": 5}, None),
])
def test_bounds_go_into_the_options_and_are_compared_with_the_default_rows(warned, settings, default_rows, options, warning):
    array = DynamicArray("Layers", default=[{"a": 1}] * default_rows, **settings)
    entry = array._generate("arr", Munch(), **CONTEXT)["parametrization"]
    assert list(entry["options"].items()) == list(options.items())
    assert texts(warned) == ([warning] if warning else [])


def numbers_list(**kwargs):
    return [1, 2]


def text_three(**kwargs):
    return "3"


NOT_A_NUMBER = ("Operand '{}' that is used to set the min / max of an input field does not evaluate to a number, "
                "please check your logic. Boundary will be set to None.")


# A warning that names a function shows its address: such ids would differ between test workers.
@pytest.mark.parametrize("setting, bound, warning", [
    (None, None, None),
    (3, 3, None),
    (2.5, 2.5, None),
    (lambda **kwargs: 4, 4, None),
    (Lookup("count"), 2, None),
    (FunctionLookup(lambda count: count + 1, Lookup("count")), 3, None),
    (Lookup("missing"), None,
     "Operand 'missing' that is used to set the min / max of an input field points to a target which cannot be "
     "found in the parametrization, please check your logic. Boundary will be set to None."),
    (RowLookup("a"), None,
     "Operand RowLookup('a') is used on a field which is not part of a dynamic array. "
     "Constraint is ignored and will be set to None."),
    pytest.param(text_three, None, NOT_A_NUMBER.format(text_three), id="text_three"),  # an id without the address
    # A bound that is not one number would break the row-count comparison: it is dropped with a warning.
    ("3", None, NOT_A_NUMBER.format("3")),
    ([1, 2], None, NOT_A_NUMBER.format([1, 2])),
    pytest.param(numbers_list, None, NOT_A_NUMBER.format(numbers_list), id="numbers_list"),  # an id without the address
    (True, None, NOT_A_NUMBER.format(True)),
], ids=lambda value: "warned" if isinstance(value, str) and value.startswith("Operand") else None)
@pytest.mark.parametrize("origin", ["min", "max"])
def test_bound_handlers(warned, origin, setting, bound, warning):
    array = DynamicArray("Layers", **{origin: setting})
    params = Munch(count=2)
    pair = array._handle_min_max_constraint(params, origin=origin, **CONTEXT)
    assert pair == (bound, None)
    assert getattr(array, f"_handle_{origin}_constraint")(params, **CONTEXT) == pair
    assert texts(warned) == ([warning] * 2 if warning else [])


@pytest.mark.parametrize("setting", ["3", [1, 2]])
def test_an_array_with_a_bound_that_is_not_a_number_still_evaluates(warned, setting):
    array = DynamicArray("Layers", min=setting, max=setting, default=[{}, {}, {}])
    entry = array._generate("arr", Munch(), **CONTEXT)["parametrization"]
    assert entry["options"] == {}
    assert texts(warned) == [NOT_A_NUMBER.format(setting)] * 2


@pytest.mark.parametrize("error, message", [(UserError("too few"), "too few"), (KeyError("k"), None)])
def test_a_failing_bound_callback_gives_a_logged_failure_record(caplog, error, message):
    array = DynamicArray("Layers", min=raising(error))
    with caplog.at_level(logging.ERROR, logger="hadrel.parametrization"):
        assert array._handle_min_constraint(Munch(), **CONTEXT) == (None, {"origin": "min", "message": message})
    [record] = caplog.records
    assert record.getMessage() == "" and record.exc_info[1] is error


def test_an_exit_from_a_bound_callback_is_not_caught():
    array = DynamicArray("Layers", max=raising(KeyboardInterrupt()))
    with pytest.raises(KeyboardInterrupt):
        array._handle_max_constraint(Munch(), **CONTEXT)


def test_an_unknown_origin_is_refused():
    with pytest.raises(ValueError, match="^'origin' should be 'min' or 'max'$"):
        DynamicArray("Layers", min=1)._handle_min_max_constraint(Munch(), origin="MIN", **CONTEXT)
