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
