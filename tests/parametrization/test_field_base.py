import inspect

import pytest
from munch import Munch
from hadrel_test_form_support import raising, returning

from hadrel.errors import UserError
from hadrel.parametrization import Field, RowLookup, _Field


# Stand-in for a concrete field kind until the declared kinds are merged: it
# sets `_type` and implements the two protocol methods, as every kind does.
class KindField(Field):
    _type = "kind"

    def _generate_entity_type(self, name, *, view_methods=None, settings=None):
        return {
            "name": self._name or name,
            "parametrization_path": name,
            "type": self._type,
            "ui_name": self._ui_name,
            "visible": None,
            "callback_exceptions": [],
            "default": self._default,
        }

    def _generate(self, name, params, *, entity_id, entity_name, workspace_id, dynamic_array_name=None):
        return self._default_generate(name, params, entity_id=entity_id, entity_name=entity_name,
                                      workspace_id=workspace_id, dynamic_array_name=dynamic_array_name)


def test_field_and_root_are_abstract():
    with pytest.raises(TypeError, match="abstract"):
        Field(ui_name="a")
    with pytest.raises(TypeError, match="abstract"):
        _Field("a", True, None, None)
    assert Field.__abstractmethods__ == {"_type", "_generate_entity_type", "_generate"}
    assert _Field.__abstractmethods__ == {"_type"}
    assert Field.__doc__ is None


def test_constructor_signatures():
    assert str(inspect.signature(_Field.__init__)) == (
        "(self, ui_name: 'str', visible: 'VisibleType', flex: 'Optional[int]', description: 'Optional[str]')")
    assert str(inspect.signature(Field.__init__)) == (
        "(self, *, ui_name: 'str', name: 'str' = None, prefix: 'str' = None, suffix: 'str' = None, "
        "default: 'Any' = None, flex: 'int' = None, visible: 'VisibleType' = True, description: 'str' = None)")


def test_constructor_stores_arguments_unchanged_in_order():
    default = {"rows": []}
    field = KindField(ui_name="Width", name="w", prefix="€", suffix="mm", default=default, flex=40,
                      visible=False, description="tip")
    assert list(vars(field)) == ["_ui_name", "_visible", "_description", "_flex", "_name", "_prefix", "_suffix",
                                 "_default"]
    assert vars(field) == {"_ui_name": "Width", "_visible": False, "_description": "tip", "_flex": 40,
                           "_name": "w", "_prefix": "€", "_suffix": "mm", "_default": default}
    assert field._default is default


def test_constructor_is_keyword_only_and_needs_ui_name():
    with pytest.raises(TypeError):
        KindField("Width")
    with pytest.raises(TypeError):
        KindField()


def test_root_constructor_needs_all_four_arguments():
    class Root(_Field):
        _type = "root"

    root = Root("label", True, 50, "tip")
    assert vars(root) == {"_ui_name": "label", "_visible": True, "_description": "tip", "_flex": 50}
    with pytest.raises(TypeError):
        Root("label", True, 50)


def test_type_getters_of_the_bases():
    field = KindField(ui_name="a")
    assert _Field._type.fget(field) is None
    with pytest.raises(NotImplementedError) as raised:
        Field._type.fget(field)
    assert raised.value.args == ()


def test_description_limit():
    KindField(ui_name="a", description="x" * 200)
    with pytest.raises(ValueError) as raised:
        KindField(ui_name="Width", description="x" * 201)
    assert str(raised.value) == (
        "The 'description' in field 'Width' exceeds the maximum number of characters (201 / 200)")


def test_description_is_checked_before_the_callback_signature():
    with pytest.raises(ValueError):
        KindField(ui_name="a", description="x" * 201, visible=lambda params: True)


def accepts_kwargs(params, **kwargs):
    return True


def other_catch_all(params, **options):
    return True


def no_catch_all(params):
    return True


def test_visibility_callback_must_show_kwargs():
    assert KindField(ui_name="a", visible=accepts_kwargs)._visible is accepts_kwargs
    for callback in (other_catch_all, no_catch_all):
        with pytest.raises(TypeError) as raised:
            KindField(ui_name="Width", visible=callback)
        assert str(raised.value) == (f"Signature of callback function '{callback.__name__}' in field 'Width' "
                                     "should be of format func(..., **kwargs)")


def test_subclass_can_pass_arguments_by_keyword():
    class Narrow(KindField):
        def __init__(self, ui_name, *, visible=True):
            super().__init__(ui_name=ui_name, visible=visible)

    assert vars(Narrow("n")) == {"_ui_name": "n", "_visible": True, "_description": None, "_flex": None,
                                 "_name": None, "_prefix": None, "_suffix": None, "_default": None}


# ---- The common evaluation --------------------------------------------------------------

CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}


def generate(field, params=None, name="group.width", dynamic_array_name=None):
    return field._generate(name, Munch(params or {}), dynamic_array_name=dynamic_array_name, **CONTEXT)


def test_default_visibility(warned, caplog):
    result = generate(KindField(ui_name="Width", default=3))
    assert result == {
        "parametrization": {"name": "group.width", "parametrization_path": "group.width", "type": "kind",
                            "ui_name": "Width", "visible": True, "callback_exceptions": [], "default": 3},
        "callback_exceptions": [],
    }
    assert list(result) == ["parametrization", "callback_exceptions"]
    # The kind's key order is kept: visible and callback_exceptions stay where the kind put them.
    assert list(result["parametrization"])[4:] == ["visible", "callback_exceptions", "default"]
    assert warned == [] and caplog.records == []


@pytest.mark.parametrize("error, message", [(UserError("Width needs a height"), "Width needs a height"),
                                            (KeyError("k"), None)])
def test_failing_callback(error, message, caplog):
    field = KindField(ui_name="Width", name="stored_width", visible=raising(error))
    result = generate(field)
    assert result["parametrization"]["visible"] is None
    assert result["parametrization"]["callback_exceptions"] == [{"origin": "visible", "message": message}]
    # The summary names the label and the evaluated path, not the storage name.
    assert result["callback_exceptions"] == [{"label": "Width", "parametrization_path": "group.width",
                                              "message": message}]
    assert list(result["callback_exceptions"][0]) == ["label", "parametrization_path", "message"]
    [record] = caplog.records
    assert record.levelname == "ERROR" and record.exc_info[1] is error


def test_failure_inside_a_dynamic_array_stays_in_the_entry():
    field = KindField(ui_name="Width", visible=raising(UserError("x")))
    result = generate(field, {"array": [{}, {}]}, dynamic_array_name="array")
    assert result["parametrization"]["callback_exceptions"] == [{"origin": "visible", "message": "x"}]
    assert result["callback_exceptions"] == []


def test_visible_none_is_a_failure_not_a_hidden_field():
    field = KindField(ui_name="Width")
    field._visible = None
    result = generate(field)
    assert result["parametrization"]["visible"] is None
    assert result["callback_exceptions"] == [{"label": "Width", "parametrization_path": "group.width",
                                              "message": None}]


@pytest.mark.parametrize("value, visible, warnings_issued", [
    (1, True, 1), ([True, 1], [True, True], 1), ([False, True], [False, True], 0)])
def test_results_are_checked(value, visible, warnings_issued, warned):
    result = generate(KindField(ui_name="Width", visible=returning(value)))
    assert repr(result["parametrization"]["visible"]) == repr(visible)  # True, not 1
    assert len(warned) == warnings_issued
    assert result["callback_exceptions"] == []


def test_inside_a_dynamic_array_visibility_is_per_row():
    field = KindField(ui_name="Width", visible=RowLookup("on"))
    result = generate(field, {"array": [{"on": True}, {"on": False}]}, name="width", dynamic_array_name="array")
    assert result["parametrization"]["visible"] == [True, False]


def test_missing_keys_are_added_at_the_end():
    class Bare(KindField):
        def _generate_entity_type(self, name, *, view_methods=None, settings=None):
            return {"type": "bare"}

    entry = generate(Bare(ui_name="b"))["parametrization"]
    assert list(entry.items()) == [("type", "bare"), ("visible", True), ("callback_exceptions", [])]


def test_entry_is_made_without_view_methods_or_settings():
    calls = []

    class Recording(KindField):
        def _generate_entity_type(self, *args, **kwargs):
            calls.append((args, kwargs))
            return {}

    generate(Recording(ui_name="r"), name="path")
    assert calls == [(("path",), {})]


def test_errors_of_the_definition_entry_propagate(caplog):
    class Broken(KindField):
        def _generate_entity_type(self, name, *, view_methods=None, settings=None):
            raise RuntimeError("no entry")

    with pytest.raises(RuntimeError, match="no entry"):
        generate(Broken(ui_name="b"))
    assert caplog.records == []


def test_the_kinds_own_handler_is_used():
    class Custom(KindField):
        @classmethod
        def _handle_visible_constraint(cls, constraint, params, dynamic_array_name=None, **context):
            return "custom", {"origin": "visible", "message": "m"}

    result = generate(Custom(ui_name="c"))
    assert result["parametrization"]["visible"] == "custom"
    assert result["callback_exceptions"] == [{"label": "c", "parametrization_path": "group.width", "message": "m"}]


@pytest.mark.parametrize("answer, error", [(None, TypeError), ((True,), ValueError), ((True, None, 1), ValueError)])
def test_handler_result_that_is_not_a_pair_propagates(answer, error):
    class Odd(KindField):
        @classmethod
        def _handle_visible_constraint(cls, *args, **kwargs):
            return answer

    with pytest.raises(error):
        generate(Odd(ui_name="o"))


def test_nothing_is_cached_between_evaluations():
    field = KindField(ui_name="Width", visible=raising(UserError("x")))
    first = generate(field)
    field._ui_name = "Renamed"
    second = generate(field)
    assert first["callback_exceptions"][0]["label"] == "Width"
    assert second["callback_exceptions"][0]["label"] == "Renamed"
    assert first["parametrization"] is not second["parametrization"]
