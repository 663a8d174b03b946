"""Geometry selection fields: definition entries, the check of the connected
view, evaluation and the bounds of a multiple selection."""
import pytest

from hadrel.parametrization import GeometryMultiSelectField, GeometrySelectField, _deserialize_params

VIEWS = {"model_view": object(), "ifc_view": object()}


def golden(type_name, default=None, view=None, flex=None):
    return [("name", "g.pick"), ("description", None), ("parametrization_path", "g.pick"), ("type", type_name),
            ("ui_name", "Pick"), ("default", default), ("flex", flex), ("view", view), ("visible", None),
            ("callback_exceptions", [])]


GOLDEN = [
    (lambda: GeometrySelectField("Pick"), golden("geometry_select")),
    (lambda: GeometrySelectField("Pick", default="beam-1", view="model_view", flex=40),
     golden("geometry_select", "beam-1", "model_view", 40)),
    (lambda: GeometryMultiSelectField("Pick", view="ifc_view", default=["a", "b"]),
     golden("geometry_multi_select", ["a", "b"], "ifc_view") + [("min_select", 1), ("max_select", None)]),
    (lambda: GeometryMultiSelectField("Pick", min_select=2, max_select=2, view=""),
     golden("geometry_multi_select", view="") + [("min_select", 2), ("max_select", 2)]),
]


@pytest.mark.parametrize("make, golden", GOLDEN)
@pytest.mark.parametrize("view_methods", [None, VIEWS])
def test_definition_entry_and_evaluation(check_entries, make, golden, view_methods):
    check_entries(make(), "g.pick", golden, view_methods=view_methods)


@pytest.mark.parametrize("cls", [GeometrySelectField, GeometryMultiSelectField])
def test_a_view_the_controller_lacks_fails_the_definition(cls):
    field = cls("Pick", view="plan_view")
    message = (f"View method 'plan_view' is defined in {cls.__name__} 'g.pick', but could not be found in "
               "controller.")
    with pytest.raises(ValueError) as raised:
        field._generate_entity_type("g.pick", view_methods=VIEWS)
    assert str(raised.value) == message
    with pytest.raises(ValueError, match="could not be found"):
        field._validate("g.pick", view_methods={})
    assert field._generate_entity_type("g.pick")["view"] == "plan_view"
    assert field._validate("g.pick", view_methods={"plan_view": None}) is None
    with pytest.raises(TypeError):
        field._validate("g.pick")


@pytest.mark.parametrize("arguments, message", [
    ({"min_select": 0}, "min_select must be >= 1"),
    ({"min_select": 3, "max_select": 2}, "max_select must be >= min_select"),
    ({"min_select": 0, "description": "x" * 201}, "The 'description' in field 'Pick' exceeds"),
])
def test_selection_bounds(arguments, message):
    with pytest.raises(ValueError, match=f"^{message}"):
        GeometryMultiSelectField("Pick", **arguments)


def test_stored_selections_reach_the_app_unchanged():
    types = {"one": {"type": "geometry_select"}, "many": {"type": "geometry_multi_select"}}
    stored = {"one": "beam-1", "many": ["beam-1", "column-2"]}
    assert _deserialize_params(types, stored, workspace_id=1, entity_id=2) == stored
