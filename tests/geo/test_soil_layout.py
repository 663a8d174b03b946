import math

import pandas as pd
import pytest
from munch import Munch

from hadrel.errors import GEFParsingError
from hadrel.geo import PositionalSoilLayout, SoilLayer, SoilLayout

from hadrel_test_geo import layout, soil


def test_empty_layout():
    empty = SoilLayout([])
    assert empty.number_of_layers == 0 and empty.serialize() == {"layers": []}
    assert repr(empty) == "SoilLayout(layers=[[]])" and empty.filter_unique_soils() == []
    empty.update_soil_properties(None)  # the table is not read
    for level in ("top", "bottom"):
        with pytest.raises(IndexError):
            getattr(empty, level)


def test_layout_json_text_and_levels():
    made = layout(("Sand", 0, -2, {"phi": 30}), ("Clay", -2, -5.5))
    assert (made.top, made.bottom, made.number_of_layers) == (0, -5.5, 2)
    serialized = made.serialize()
    assert SoilLayout.from_dict(serialized).serialize() == serialized
    assert repr(made) == f'SoilLayout(layers=[["{made.layers[0]!r}", "{made.layers[1]!r}"]])'
    with pytest.raises(KeyError, match="layers"):
        SoilLayout.from_dict({})


def test_from_dict_reads_layers_with_the_layer_class_into_the_class_called():
    class Mine(SoilLayout):
        pass

    serialized = Munch(layers=[layout(("Sand", 0, -1)).layers[0].serialize()])
    read = Mine.from_dict(serialized)
    assert type(read) is Mine and type(read.layers[0]) is SoilLayer and read.layers[0].soil.name == "Sand"


def test_append_checks_the_type_and_shares_the_callers_list():
    layers = []
    made = SoilLayout(layers)
    made.append(SoilLayer(soil("Sand"), 0, -1))
    assert layers == made.layers and len(layers) == 1
    with pytest.raises(GEFParsingError) as raised:
        made.append({"soil": "Sand"})
    assert str(raised.value) == ("SoilClassification.append: Appended object should be an instance of SoilLayer "
                                 "but is dict")
    assert len(layers) == 1


def test_unique_soils_keep_the_first_object_of_each_name():
    first_sand = soil("Sand")
    layers = [SoilLayer(first_sand, 0, -1), SoilLayer(soil("Clay"), -1, -2), SoilLayer(soil("Sand"), -2, -3)]
    unique = SoilLayout(layers).filter_unique_soils()
    assert [s.name for s in unique] == ["Sand", "Clay"] and unique[0] is first_sand


def test_soil_properties_from_a_table():
    shared_clay = soil("Clay", old=1)
    made = SoilLayout([SoilLayer(soil("Sand", old=1), 0, -1), SoilLayer(shared_clay, -1, -2),
                       SoilLayer(shared_clay, -2, -3), SoilLayer(soil("Peat", old=1), -3, -4)])
    table = pd.DataFrame({"name": ["Sand", "Clay", "Sand"], "gamma": [18.0, None, 20.0], "code": ["S", "C", "X"]})
    made.update_soil_properties(table)
    sand, clay, _, peat = (layer.soil.properties for layer in made.layers)
    assert sand == {"gamma": 18.0, "code": "S"} and list(sand) == ["gamma", "code"]
    assert math.isnan(clay["gamma"]) and clay["code"] == "C"
    assert peat == {"old": 1}
    made.update_soil_properties(pd.DataFrame({"name": ["Peat"]}))
    assert made.layers[3].soil.properties == {}
    with pytest.raises(KeyError):
        made.update_soil_properties(pd.DataFrame({"soil": ["Peat"]}))


def test_positional_layout():
    layers = layout(("Sand", 0, -2), ("Clay", -2, -4)).layers
    placed = PositionalSoilLayout(12.5, layers)
    serialized = placed.serialize()
    assert list(serialized) == ["layers", "x"] and serialized["x"] == 12.5
    assert repr(placed).startswith("SoilLayout(layers=[") and "12.5" not in repr(placed)
    SoilLayout(layers).append(SoilLayer(soil("Peat"), -4, -5))
    assert placed.number_of_layers == 3 and placed.bottom == -5

    stored = placed.serialize()
    read = PositionalSoilLayout.from_dict(dict(stored))
    assert isinstance(read, SoilLayout) and read.x == 12.5 and read.serialize() == stored and "x" in stored
    PositionalSoilLayout.from_dict(stored)
    assert "x" not in stored
    with pytest.raises(KeyError, match="x"):
        PositionalSoilLayout.from_dict(stored)
    without_layers = {"x": 1}
    with pytest.raises(KeyError, match="layers"):
        PositionalSoilLayout.from_dict(without_layers)
    assert without_layers == {}
