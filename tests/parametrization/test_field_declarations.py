"""Constructors of the declared form classes: every argument lands in its own
attribute, and the field kinds take part in the form through the field base."""
import inspect
import re
import warnings

import pytest

import hadrel.parametrization as form

# The least that builds each reference field kind.
FIELD_KINDS = {
    "EntityOptionField": ("Entity", ["Type"]), "ChildEntityOptionField": ("Child",),
    "SiblingEntityOptionField": ("Sibling",), "EntityMultiSelectField": ("Entities", ["Type"]),
    "ChildEntityMultiSelectField": ("Children",), "SiblingEntityMultiSelectField": ("Siblings",),
    "ChildEntityManager": ("Type",), "FileField": ("File",), "MultiFileField": ("Files",),
    "AutodeskFileField": ("Model", "integration"), "GeometrySelectField": ("Object",),
    "GeometryMultiSelectField": ("Objects",), "GeoPointField": ("Point",), "GeoPolylineField": ("Line",),
    "GeoPolygonField": ("Area",), "_GeoMultiPointField": ("Points",), "_GeoMultiPolylineField": ("Lines",),
    "_GeoMultiPolygonField": ("Areas",),
}

# Where a constructor keeps an argument when not under `_<argument>`; None: it keeps nothing.
KEPT_ELSEWHERE = {
    ("BooleanField", "always_available"): None,
    ("Chat", "first_message"): "first_message",
    ("Chat", "placeholder"): "placeholder",
}
for button in ("DownloadButton", "ActionButton", "OptimizationButton", "SetParamsButton"):
    KEPT_ELSEWHERE[(button, "always_available")] = None

# Values that a constructor fixes whatever the caller gives.
FIXED = {
    "IntegerField": {"_num_decimals": 0, "_variant": None},
    "Chat": {"_longpoll": True, "_description": None, "_interaction": None},
    "Text": {"_name": None, "_description": None, "_prefix": None, "_suffix": None, "_default": None},
}

CONSTRUCTED = ["MapSelectInteraction", "DownloadButton", "ActionButton", "OptimizationButton", "SetParamsButton",
               "ColorField", "DateField", "NumberField", "IntegerField", "TextField", "OutputField", "BooleanField",
               "EntityOptionField", "ChildEntityOptionField", "EntityMultiSelectField", "ChildEntityManager",
               "SiblingEntityMultiSelectField", "FileField", "MultiFileField", "GeometrySelectField",
               "GeometryMultiSelectField", "GeoPointField", "_GeoMultiPolygonField", "TextAreaField", "Text", "Image",
               "Chat", "AutodeskFileField", "HiddenField"]


def marker(parameter):
    # Values that the constructors check or copy: give them values they accept.
    return {"visible": False, "description": "tip", "variant": "standard", "file_types": [".a", ".b"],
            "min_select": 2, "max_select": 3}.get(parameter, f"<{parameter}>")


@pytest.mark.parametrize("class_name", CONSTRUCTED)
def test_every_argument_is_kept_under_its_own_name(class_name):
    cls = getattr(form, class_name)
    parameters = list(inspect.signature(cls.__init__).parameters)[1:]
    arguments = {parameter: marker(parameter) for parameter in parameters}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        element = cls(**arguments)
    for parameter, value in arguments.items():
        attribute = KEPT_ELSEWHERE.get((class_name, parameter), "_" + parameter)
        if attribute is None:
            assert all(value != stored for stored in vars(element).values())
        else:
            assert getattr(element, attribute) == value, parameter
    for attribute, value in FIXED.get(class_name, {}).items():
        assert getattr(element, attribute) == value


@pytest.mark.parametrize("class_name, argument, label", [
    ("Text", "short text", "Text ('short text')"),
    ("Text", "exactly twenty chars", "Text ('exactly twenty chars')"),
    ("Text", "twenty-one characters", "Text ('twenty-one character...')"),
    ("Image", "assets/logo.png", "Image ('assets/logo.png')"),
    ("ChildEntityManager", "Floor", "ChildEntityManager ('Floor')"),
])
def test_elements_without_label_make_one_for_messages(class_name, argument, label):
    element = getattr(form, class_name)(argument)
    assert element._ui_name == label


@pytest.mark.parametrize("class_name, arguments", [
    ("DownloadButton", ("Label", "method")), ("ActionButton", ("Label", "method")),
    ("OptimizationButton", ("Label", "method")), ("SetParamsButton", ("Label", "method")),
    ("BooleanField", ("Label",))])
def test_removed_argument_is_accepted_with_a_deprecation_warning(class_name, arguments):
    cls = getattr(form, class_name)
    with pytest.warns(DeprecationWarning, match="always_available"):
        element = cls(*arguments, always_available=True)
    assert element._ui_name == "Label"
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        cls(*arguments)


def test_buttons_share_the_documentation_of_the_button_base():
    shared = form._ActionButton.__init__.__doc__
    assert "always_available" in shared
    for button in (form.DownloadButton, form.ActionButton, form.OptimizationButton, form.SetParamsButton):
        assert button.__init__.__doc__ == shared
    assert form.Chat.__init__.__doc__ != shared and not hasattr(form.Chat.__init__, "__wrapped__")


# Every class that the form module defines.
MODULE_CLASSES = [name for name, value in vars(form).items()
                  if inspect.isclass(value) and value.__module__ == form.__name__]


@pytest.mark.parametrize("class_name", MODULE_CLASSES)
def test_a_constructor_documents_only_parameters_it_takes(class_name):
    """A documented parameter begins its own line: "name: meaning"."""
    constructor = getattr(form, class_name).__init__
    documented = re.findall(r"^(\w+):", constructor.__doc__ or "", re.MULTILINE)
    taken = inspect.signature(constructor).parameters
    assert [name for name in documented if name not in taken] == []


@pytest.mark.parametrize("stored, expected", [(None, "page.field"), ("", "page.field"), ("depth", "depth")])
def test_definition_entry_names_the_stored_name_when_given(stored, expected):
    entry = form.NumberField("Depth", name=stored)._generate_entity_type("page.field")
    assert (entry["name"], entry["parametrization_path"]) == (expected, "page.field")


@pytest.mark.parametrize("class_name", FIELD_KINDS)
def test_evaluation_is_the_field_base_common_evaluation(class_name, monkeypatch):
    field = getattr(form, class_name)(*FIELD_KINDS[class_name])
    calls = []
    monkeypatch.setattr(field, "_default_generate", lambda *args, **kwargs: calls.append((args, kwargs)) or "done",
                        raising=False)
    params = {"x": 1}
    result = field._generate("row_field", params, entity_id=3, entity_name="Entity", workspace_id=7,
                             dynamic_array_name="array")
    assert result == "done"
    assert calls == [(("row_field", params), {"entity_id": 3, "entity_name": "Entity", "workspace_id": 7,
                                              "dynamic_array_name": "array"})]


def test_evaluation_fills_in_the_visibility():
    evaluated = form.TextField("Text", visible=False)._generate("text", {}, entity_id=1, entity_name="e",
                                                                workspace_id=1)
    assert evaluated["parametrization"]["visible"] is False
    assert evaluated["parametrization"]["type"] == "text" and evaluated["callback_exceptions"] == []
