"""The map-selection interaction that an action button carries into its definition."""
import pytest

from hadrel.parametrization import Interaction, MapSelectInteraction


@pytest.mark.parametrize("arguments, serialized", [
    ({}, {"type": "map_select", "view": "map_view", "include": None, "min_select": 1, "max_select": None}),
    ({"selection": []}, {"type": "map_select", "view": "map_view", "include": None, "min_select": 1,
                         "max_select": None}),
    ({"selection": ["b", "a"], "min_select": 2, "max_select": 5},
     {"type": "map_select", "view": "map_view", "include": ["b", "a"], "min_select": 2, "max_select": 5}),
])
def test_map_selection_serializes_with_its_keys_in_order(arguments, serialized):
    interaction = MapSelectInteraction("map_view", **arguments)
    result = interaction._serialize()
    assert list(result.items()) == list(serialized.items())
    assert result is not interaction._serialize()
    if arguments.get("selection"):
        assert result["include"] is arguments["selection"]


def test_a_subclass_of_the_interaction_base_serializes_through_it():
    class LineSelect(Interaction):
        _type = "line_select"

        def __init__(self, view):
            super().__init__(view, ["lines"])

        def _serialize(self):
            return super()._serialize()

    assert LineSelect("plan")._serialize() == {"type": "line_select", "view": "plan", "include": ["lines"]}


@pytest.mark.parametrize("arguments, message", [
    ({"min_select": 0}, "min_select must be >= 1"),
    ({"min_select": 0, "max_select": -1}, "min_select must be >= 1"),
    ({"min_select": 3, "max_select": 2}, "max_select must be >= min_select"),
])
def test_selection_limits_are_checked(arguments, message):
    with pytest.raises(ValueError) as raised:
        MapSelectInteraction("map_view", **arguments)
    assert str(raised.value) == message


@pytest.mark.parametrize("arguments", [{"min_select": 1, "max_select": 1}, {"min_select": 1.5}, {"min_select": True},
                                       {"min_select": 4, "max_select": None}])
def test_selection_limits_accepted(arguments):
    serialized = MapSelectInteraction("map_view", **arguments)._serialize()
    assert serialized["min_select"] is arguments["min_select"]


def test_options_are_keyword_only_and_the_base_is_abstract():
    with pytest.raises(TypeError):
        MapSelectInteraction("map_view", ["a"])
    with pytest.raises(TypeError, match="abstract"):
        Interaction("map_view")
