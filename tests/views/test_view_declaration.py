"""The view declaration base: construction checks, the definition, the checking
wrapper and the visibility of a view."""
import json
import logging

import pytest
from munch import Munch

from hadrel.errors import ViewError
from hadrel.views import DataResult, DataView, GeoJSONResult, MapResult, MapView, View


def test_view_itself_is_abstract():
    with pytest.raises(TypeError, match="abstract"):
        View("Data")


def test_a_label_alone_gives_the_default_definition():
    view = DataView("Data")
    assert json.dumps(view._serialize()) == json.dumps({
        "label": "Data", "duration_guess": 1, "description": None, "update_label": None, "view_settings": {},
        "view_type": "data",
    })
    assert view._visible is True


def test_extra_keywords_are_view_settings_in_their_order():
    view = DataView("Data", 5, description="Tip", update_label="Update", zoom=2, colour="red")
    definition = view._serialize()
    assert list(definition["view_settings"].items()) == [("zoom", 2), ("colour", "red")]
    assert definition["view_settings"] is view._view_settings
    assert (definition["duration_guess"], definition["description"], definition["update_label"]) == (5, "Tip", "Update")


@pytest.mark.parametrize("duration_guess, kept", [(None, 1), (0, 0), (-3, -3)])
def test_duration_guess_integers_are_kept(duration_guess, kept):
    assert DataView("Data", duration_guess)._duration_guess == kept


class Text(str):
    pass


DESCRIPTION_TOO_LONG = "The 'description' in View {} exceeds the maximum number of characters (201 / 200)"


@pytest.mark.parametrize("arguments, error, message", [
    (dict(label="Data", description="d" * 201), ValueError, DESCRIPTION_TOO_LONG.format("Data")),
    (dict(label="Data", update_label="u" * 31), ValueError,
     "The 'update_label' in View Data exceeds the maximum number of characters (31 / 30)"),
    (dict(label="Data", description="d" * 201, update_label="u" * 31), ValueError, DESCRIPTION_TOO_LONG.format("Data")),
    (dict(label=3, description="d" * 201), ValueError, DESCRIPTION_TOO_LONG.format(3)),
    (dict(label=Text("Data")), ViewError, "Input argument 'label' should be of type string."),
    (dict(label="Data", duration_guess=True), ViewError, "Input argument 'duration_guess' should be an integer."),
    (dict(label="Data", duration_guess=2.0), ViewError, "Input argument 'duration_guess' should be an integer."),
])
def test_construction_checks_in_order(arguments, error, message):
    with pytest.raises(error) as raised:
        DataView(**arguments)
    assert str(raised.value) == message


def test_length_limits_are_inclusive():
    view = DataView("Data", description="d" * 200, update_label="u" * 30)
    assert len(view._description) == 200


def visible_without_kwargs(params):
    return True


def visible_with_kw(params, **kw):
    return True


@pytest.mark.parametrize("callback", [visible_without_kwargs, visible_with_kw])
def test_visibility_callback_needs_a_kwargs_parameter(callback):
    with pytest.raises(TypeError) as raised:
        DataView("Data", visible=callback)
    assert str(raised.value) == (f"Signature of callback function '{callback.__name__}' in View 'Data' "
                                 "should be of format func(..., **kwargs)")


def test_visibility_that_is_not_callable_is_kept_unchecked():
    assert DataView("Data", visible="sometimes")._visible == "sometimes"


# ---- The checking wrapper ----------------------------------------------------------------

def test_the_declaration_wraps_the_method_and_checks_its_result(result_of):
    result = result_of(DataResult)
    calls = []
    declaration = DataView("Data")

    class Controller:
        @declaration
        def data_view(self, params, **kwargs):
            calls.append((self, params, kwargs))
            return result

    controller = Controller()
    assert Controller.data_view == declaration._wrapper
    assert controller.data_view(controller, params={"a": 1}, entity_id=4) is result
    assert calls == [(controller, {"a": 1}, {"entity_id": 4})]


def test_a_method_without_self_gets_the_keywords_only(result_of):
    result = result_of(DataResult)
    received = []

    @DataView("Data")
    def data_view(params, **kwargs):
        received.append((params, kwargs))
        return result

    assert data_view("controller", params=1, workspace_id=2) is result
    assert received == [(1, {"workspace_id": 2})]


def test_a_method_without_kwargs_fails_when_called_and_does_not_run():
    ran = []

    @DataView("Data")
    def data_view(self, params):
        ran.append(True)

    with pytest.raises(ViewError, match=r"^Signature of view method 'data_view' should be of format "
                                        r"func\(self, \.\.\., \*\*kwargs\)$"):
        data_view(None, params={})
    assert ran == []


@pytest.mark.parametrize("view, returned, accepted", [
    (MapView("Map"), MapResult, True),
    (MapView("Map"), GeoJSONResult, False),
    (DataView("Data"), None, False),
])
def test_the_result_must_be_an_instance_of_the_result_type(result_of, view, returned, accepted):
    value = result_of(returned) if returned else None
    wrapped = view(lambda self, **kwargs: value)
    if accepted:
        assert wrapped(None) is value
    else:
        with pytest.raises(ViewError) as raised:
            wrapped(None)
        assert str(raised.value) == (f"Result of view method '<lambda>' should be of type "
                                     f"'{view._result_type.__name__}'.")


def test_the_method_s_own_error_passes_through():
    @DataView("Data")
    def data_view(self, **kwargs):
        raise KeyError("mine")

    with pytest.raises(KeyError, match="mine"):
        data_view(None)


def test_applying_a_declaration_again_rewires_every_wrapper(result_of):
    result = result_of(DataResult)
    declaration = DataView("Data")
    first = declaration(lambda self, **kwargs: None)
    declaration(lambda self, **kwargs: result)
    assert first(None) is result


# ---- Visibility ------------------------------------------------------------------------------

@pytest.mark.parametrize("visible", [True, False])
def test_a_fixed_visibility_is_returned_without_a_call(visible):
    assert DataView("Data", visible=visible)._evaluate_visible(Munch()) == (visible, None)


def test_a_callback_gets_the_params_and_the_further_keywords():
    received = []

    def visible(params, **kwargs):
        received.append((params, kwargs))
        return False

    params = Munch(a=1)
    assert DataView("Data", visible=visible)._evaluate_visible(params, entity_id=3) == (False, None)
    assert received == [(params, {"entity_id": 3})]


@pytest.mark.parametrize("returned", [1, None, "yes"])
def test_a_non_boolean_visibility_warns_and_counts_as_visible(warned, returned):
    assert DataView("Data", visible=lambda **kwargs: returned)._evaluate_visible(Munch()) == (True, None)
    assert [str(w.message) for w in warned if w.category is UserWarning] == [
        "Function that is used to set visibility of View 'Data' does not evaluate to a boolean, please check "
        "your logic. Visibility will be set to True."]


def test_a_failing_callback_is_logged_and_returned(caplog):
    error = ValueError("broken")

    def visible(**kwargs):
        raise error

    with caplog.at_level(logging.ERROR, logger="hadrel.views"):
        assert DataView("Data", visible=visible)._evaluate_visible(Munch()) == (None, error)
    (record,) = caplog.records
    assert (record.name, record.levelno, record.getMessage()) == ("hadrel.views", logging.ERROR, "")
    assert record.exc_info[1] is error and record.exc_info[2] is not None


def test_an_interrupt_from_the_callback_is_not_caught():
    def visible(**kwargs):
        raise KeyboardInterrupt

    with pytest.raises(KeyboardInterrupt):
        DataView("Data", visible=visible)._evaluate_visible(Munch())


def test_a_visibility_that_cannot_be_called_fails_softly():
    visibility, error = DataView("Data", visible=None)._evaluate_visible(Munch())
    assert visibility is None and isinstance(error, TypeError)
