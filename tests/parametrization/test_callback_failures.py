"""An app callback that raises during a form evaluation becomes a failure
record of the property it sets, is logged with its traceback, and is reported
under the field's label, or under the array's label when the field is a row
field; the rest of the form is evaluated as usual."""
import logging

import pytest
from munch import Munch

import hadrel.parametrization as form
from hadrel.errors import UserError

PATH = "page.field"
CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}
ROWS = [{"depth": 1}, {"depth": 2}]


def raising(error):
    def callback(params, **kwargs):
        raise error

    return callback


# kind: (field made with a callback that raises for the property `origin`, origin, allowed in a dynamic array)
KINDS = {
    "number min": (lambda callback: form.NumberField("Depth", min=callback, max=10), "min", True),
    "number max": (lambda callback: form.IntegerField("Depth", min=0, max=callback), "max", True),
    "number visibility": (lambda callback: form.NumberField("Depth", visible=callback), "visible", True),
    "output value": (lambda callback: form.OutputField("Depth", value=callback), "value", True),
    "options": (lambda callback: form.OptionField("Depth", callback), "options", True),
    "text visibility": (lambda callback: form.TextField("Depth", visible=callback), "visible", True),
    "date visibility": (lambda callback: form.DateField("Depth", visible=callback), "visible", True),
    "image visibility": (lambda callback: form.Image("depth.png", visible=callback), "visible", False),
    "button visibility": (lambda callback: form.DownloadButton("Depth", "download", visible=callback), "visible",
                          False),
    "chat visibility": (lambda callback: form.Chat("Depth", "answer", visible=callback), "visible", False),
}
ERRORS = [(UserError("The soil needs a layer"), "The soil needs a layer"), (KeyError("depth"), None)]


@pytest.fixture
def logged(caplog):
    with caplog.at_level(logging.ERROR, logger="hadrel.parametrization"):
        yield caplog


def assert_logged(logged, error):
    [record] = logged.records
    assert (record.name, record.levelname, record.getMessage()) == ("hadrel.parametrization", "ERROR", "")
    assert record.exc_info[1] is error and record.exc_info[2] is not None


@pytest.mark.parametrize("error, message", ERRORS)
@pytest.mark.parametrize("kind", KINDS)
def test_outside_a_dynamic_array(kind, error, message, logged):
    make, origin, _ = KINDS[kind]
    field = make(raising(error))
    result = field._generate(PATH, Munch(depth=1), **CONTEXT)
    assert result["parametrization"]["callback_exceptions"] == [{"origin": origin, "message": message}]
    label = field._ui_name
    assert result["callback_exceptions"] == [{"label": label, "parametrization_path": PATH, "message": message}]
    assert list(result["callback_exceptions"][0]) == ["label", "parametrization_path", "message"]
    assert_logged(logged, error)


@pytest.mark.parametrize("error, message", ERRORS)
@pytest.mark.parametrize("kind", [kind for kind, (_, _, in_array) in KINDS.items() if in_array])
def test_inside_a_dynamic_array(kind, error, message, logged):
    make, origin, _ = KINDS[kind]
    array = form.DynamicArray("Layers")
    array.depth = make(raising(error))
    array.label = form.TextField("Label")
    result = array._generate("soil.layers", Munch(soil=Munch(layers=ROWS)), **CONTEXT)
    # The array reports the row field's failure under its own label and path.
    assert result["callback_exceptions"] == [{"label": "Layers", "parametrization_path": "soil.layers",
                                              "message": message}]
    depth, label = result["parametrization"]["arrayItems"]
    assert depth["callback_exceptions"] == [{"origin": origin, "message": message}]
    assert label["callback_exceptions"] == [] and label["visible"] == [True, True]
    assert_logged(logged, error)


@pytest.mark.parametrize("kind", ["number min", "options", "text visibility", "output value"])
def test_a_row_field_reports_nothing_itself_but_the_output_field(kind, logged):
    make, origin, _ = KINDS[kind]
    result = make(raising(UserError("no")))._generate("depth", Munch(layers=ROWS), dynamic_array_name="layers",
                                                      **CONTEXT)
    assert result["parametrization"]["callback_exceptions"] == [{"origin": origin, "message": "no"}]
    # The output field lists its failures for the form in every case; the array reads only its entry.
    reported = [{"label": "Depth", "parametrization_path": "depth", "message": "no"}] if kind == "output value" else []
    assert result["callback_exceptions"] == reported


@pytest.mark.parametrize("kind, failed", [
    ("number min", ("options", {"max": 10})),
    ("number max", ("options", {"min": 0})),
    ("number visibility", ("visible", None)),
    ("output value", ("value", None)),
    ("options", ("options", [])),
    ("text visibility", ("visible", None)),
])
def test_the_failed_property_falls_back(kind, failed):
    make, _, _ = KINDS[kind]
    key, value = failed
    assert make(raising(RuntimeError()))._generate(PATH, Munch(), **CONTEXT)["parametrization"][key] == value


def test_an_interrupt_is_not_a_callback_failure():
    with pytest.raises(KeyboardInterrupt):
        form.NumberField("Depth", min=raising(KeyboardInterrupt()))._generate(PATH, Munch(), **CONTEXT)
