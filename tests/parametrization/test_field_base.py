import inspect

import pytest

from hadrel.parametrization import Field, _Field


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
    assert str(raised.value) == "The 'description' in field 'Width' exceeds the maximum number of characters (201 / 200)"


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
