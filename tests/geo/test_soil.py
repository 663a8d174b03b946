import pytest
from munch import Munch

from hadrel.core import Color
from hadrel.geo import Soil, SoilLayer, UndefinedSoil

from hadrel_test_geo import soil


@pytest.mark.parametrize("a, b, equal", [
    (Soil("Sand", Color(1, 2, 3), {"a": 1}), Soil("Sand", Color(9, 9, 9), {"b": 2}), True),
    (Soil("Sand", Color(1, 2, 3)), Soil("Clay", Color(1, 2, 3)), False),
    (Soil("Undefined soil layer", Color(5, 5, 5)), UndefinedSoil(), True),
    (Soil("Sand", Color(1, 2, 3)), UndefinedSoil(), False)])
def test_soils_are_equal_by_name(a, b, equal):
    assert (a == b) is equal and (a != b) is not equal and (b == a) is equal


def test_soil_compares_with_anything_named_and_is_not_hashable():
    sand = soil("Sand")
    assert sand == Munch(name="Sand")
    with pytest.raises(AttributeError):
        sand == 3
    with pytest.raises(TypeError):
        hash(sand)


def test_soil_json_and_text():
    properties = {"a": {"b": [1, {"c": 2}]}}
    sand = Soil("Zand", Color(239, 255, 12), properties)
    properties["a"]["b"] = "changed"
    assert sand.properties.a.b[1].c == 2
    serialized = sand.serialize()
    assert list(serialized) == ["name", "color", "properties"]
    assert serialized == {"name": "Zand", "color": (239, 255, 12), "properties": {"a": {"b": [1, {"c": 2}]}}}
    assert type(serialized["properties"]["a"]) is dict
    back = Soil.from_dict(serialized)
    assert back == sand and back.color == Color(239, 255, 12) and back.serialize() == serialized
    assert repr(Soil("Zand", Color(1, 2, 3))) == f"Soil(name=Zand, color={Color(1, 2, 3)}, properties={{}})"


@pytest.mark.parametrize("data, properties", [
    ({"name": "Klei", "color": [1, 2, 3]}, {}),
    ({"name": "Klei", "color": (1, 2, 3), "properties": None}, {}),
    (Munch(name="Klei", color=[1, 2, 3], properties={"x": 1}), {"x": 1})])
def test_soil_from_dict(data, properties):
    made = Soil.from_dict(data)
    assert (made.name, made.color, made.properties) == ("Klei", Color(1, 2, 3), properties)


@pytest.mark.parametrize("data, error", [
    ({"color": [1, 2, 3]}, KeyError), ({"name": "Klei"}, KeyError), ({"name": "Klei", "color": 7}, TypeError),
    ({"name": "Klei", "color": [1, 2]}, TypeError)])
def test_soil_from_dict_refuses(data, error):
    with pytest.raises(error):
        Soil.from_dict(data)


def test_soil_update_properties_replaces_them_and_color_is_fixed():
    sand = soil("Sand", a=1)
    new = {"b": 2}
    sand.update_properties(new)
    new["b"] = 3
    assert sand.properties == {"b": 2} and sand.properties.b == 2
    with pytest.raises(AttributeError):
        sand.color = Color(0, 0, 0)
    undefined = UndefinedSoil()
    assert (undefined.name, undefined.color, undefined.properties) == ("Undefined soil layer", Color(0, 0, 0), {})
    assert isinstance(undefined, Soil) and repr(undefined).startswith("Soil(name=Undefined soil layer")


def test_layer_json_and_text():
    layer = SoilLayer(soil("Sand"), 0, -2.5)
    assert layer.properties == {} and layer.thickness == 2.5
    serialized = layer.serialize()
    assert list(serialized) == ["soil", "top_of_layer", "bottom_of_layer", "properties"]
    assert serialized["top_of_layer"] == 0 and type(serialized["top_of_layer"]) is int
    assert SoilLayer.from_dict(serialized).serialize() == serialized
    assert repr(layer) == f"SoilLayer(soil='{layer.soil!r}', top_of_layer=0, bottom_of_layer=-2.5, properties={{}})"
    with_properties = SoilLayer(soil("Sand"), 1.0, 0.0, {"gamma": {"dry": 18}})
    assert with_properties.properties.gamma.dry == 18
    assert repr(with_properties).endswith("top_of_layer=1.0, bottom_of_layer=0.0, properties={'gamma': {'dry': 18}})")


@pytest.mark.parametrize("top, bottom, thickness", [(0, -2.5, 2.5), (-2.5, 0, 2.5), (3, 1, 2), (1.5, 1.5, 0.0)])
def test_layer_thickness(top, bottom, thickness):
    measured = SoilLayer(soil("Sand"), top, bottom).thickness
    assert measured == thickness and type(measured) is type(thickness)


def test_layer_from_dict_reads_every_key():
    serialized = SoilLayer(soil("Sand"), 0, -1).serialize()
    assert SoilLayer.from_dict({**serialized, "properties": None}).properties == {}
    for key in ["soil", "top_of_layer", "bottom_of_layer", "properties"]:
        with pytest.raises(KeyError, match=key):
            SoilLayer.from_dict({name: value for name, value in serialized.items() if name != key})


def test_layer_property_updates():
    shared = soil("Sand", a=1)
    upper, lower = SoilLayer(shared, 0, -1, {"x": 1}), SoilLayer(shared, -1, -2)
    upper.update_soil_properties({"b": 2})
    assert lower.soil.properties == {"b": 2}
    upper.update_properties({"y": 2})
    assert upper.properties == {"y": 2} and upper.properties.y == 2
