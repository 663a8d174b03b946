"""Interaction events, as the platform builds them from its event mapping."""
import types

import pytest

from hadrel.parametrization import MapSelectInteraction
from hadrel.views import InteractionEvent


def test_a_map_selection_keeps_its_identifiers_unchanged():
    selected = ["feature-1", 2]
    event = InteractionEvent._from_dict(types.MappingProxyType({"type": MapSelectInteraction._type,
                                                                "value": selected, "extra": 0}))
    assert (event.type, event.value) == ("map_select", selected)
    assert event.value is selected
    assert vars(event) == {"type": "map_select", "value": selected}


@pytest.mark.parametrize("event, missing", [({"type": "map_select"}, "value"), ({}, "type")])
def test_a_missing_key_is_named(event, missing):
    with pytest.raises(KeyError, match=missing):
        InteractionEvent._from_dict(event)


def test_a_subclass_builds_itself_and_any_type_is_kept():
    class Event(InteractionEvent):
        pass

    event = Event._from_dict({"type": "other", "value": None})
    assert type(event) is Event and event.type == "other"


@pytest.mark.parametrize("args, kwargs", [(("map_select",), {}), (("a", 1, 2), {}), (("a", 1), {"extra": 0})])
def test_the_constructor_takes_exactly_two_arguments(args, kwargs):
    with pytest.raises(TypeError):
        InteractionEvent(*args, **kwargs)
