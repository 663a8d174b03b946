"""Map legends and map labels: their JSON and rebuilding them from it."""
import json

import pytest

from hadrel.core import Color
from hadrel.views import MapLabel, MapLegend


def test_a_legend_and_its_round_trip():
    legend = MapLegend([(Color.from_hex("#0016FF"), "I'm blue"), (Color.from_hex("#FF0000"), 7)])
    assert json.dumps(legend._serialize()) == json.dumps([{"color": "#0016ff", "label": "I'm blue"},
                                                          {"color": "#ff0000", "label": 7}])
    rebuilt = MapLegend._from_data(legend._serialize())
    assert rebuilt._serialize() == legend._serialize()
    assert MapLegend._from_data([])._serialize() == []


@pytest.mark.parametrize("entry", [(Color(0, 0, 0), "a", "b"), [Color(0, 0, 0), "a", "b"], (Color(0, 0, 0),)])
def test_a_malformed_entry_fails_when_serialized_as_python_unpacking_does(entry):
    with pytest.raises(ValueError) as unpacked:
        color, label = entry
    legend = MapLegend([entry])
    with pytest.raises(ValueError) as raised:
        legend._serialize()
    assert str(raised.value) == str(unpacked.value)


@pytest.mark.parametrize("data, missing", [([{"label": "a"}], "color"), ([{"color": "#000000"}], "label")])
def test_a_legend_element_without_a_key(data, missing):
    with pytest.raises(KeyError, match=missing):
        MapLegend._from_data(data)


def test_a_label_and_its_round_trip():
    label = MapLabel(52.1, 200, "Utrecht", 25)
    assert json.dumps(label._serialize()) == json.dumps({"lat": 52.1, "lon": 200, "text": "Utrecht", "scale": 25,
                                                         "fixed_size": False})
    fixed = MapLabel._from_data({**label._serialize(), "fixed_size": True})
    assert fixed._serialize() == {**label._serialize(), "fixed_size": True}


def test_a_label_needs_fixed_size_when_read_back():
    with pytest.raises(KeyError, match="fixed_size"):
        MapLabel._from_data({"lat": 1, "lon": 2, "text": "t", "scale": 3})


@pytest.mark.parametrize("cls, data", [(MapLegend, []), (MapLabel, {"lat": 1, "lon": 2, "text": "t", "scale": 3,
                                                                     "fixed_size": False})])
def test_subclasses_rebuild_themselves(cls, data):
    subclass = type("Sub", (cls,), {})
    assert type(subclass._from_data(data)) is subclass
