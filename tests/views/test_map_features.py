"""The map feature base: the GeoJSON Feature layout, entity links and the
shared style checks."""
import json
import math

import pytest

import hadrel.views as views
from hadrel.core import Color
from hadrel.views import MapEntityLink, MapFeature


class Marker(MapFeature):
    @property
    def _geojson_properties(self):
        return {"marker-size": "small"}

    @property
    def _geojson_geometry(self):
        return {"type": "Point", "coordinates": [5, 52]}


def test_a_full_feature():
    feature = Marker(title="Site", description="Test pit", entity_links=(MapEntityLink("Pit", 3),
                                                                          MapEntityLink("Pit again", 3)),
                     identifier=5)
    assert json.dumps(feature._geojson) == json.dumps({
        "type": "Feature",
        "properties": {"title": "Site", "description": "Test pit",
                       "entity-links": [{"id": 3, "name": "Pit"}, {"id": 3, "name": "Pit again"}],
                       "marker-size": "small"},
        "geometry": {"type": "Point", "coordinates": [5, 52]},
        "id": 5,
    })


@pytest.mark.parametrize("arguments, properties, identifier", [
    (dict(), ["marker-size"], None),
    (dict(title="", description="", entity_links=[], identifier=0), ["marker-size"], None),
    (dict(title=" ", identifier="0"), ["title", "marker-size"], "0"),
])
def test_falsy_values_are_left_out(arguments, properties, identifier):
    feature = Marker(**arguments)._geojson
    assert list(feature["properties"]) == properties
    assert feature.get("id") == identifier and ("id" in feature) == (identifier is not None)


def test_the_feature_keeps_its_own_links_and_builds_anew():
    links = [MapEntityLink("A", 1)]
    feature = Marker(entity_links=links)
    links.append(MapEntityLink("B", 2))
    first, second = feature._geojson, feature._geojson
    assert first == second and first is not second
    assert first["properties"]["entity-links"] == [{"id": 1, "name": "A"}]


def test_the_default_colour_is_one_shared_preset():
    assert Marker()._color is Marker()._color
    assert Marker()._color == Color.hadrel_black()


def test_the_base_is_abstract_and_takes_keywords_only():
    with pytest.raises(TypeError):
        MapFeature()
    with pytest.raises(TypeError):
        Marker("title")
    with pytest.raises(TypeError):
        Marker(colour=Color.black())
    with pytest.raises(NotImplementedError):
        MapFeature._geojson_geometry.fget(Marker())


def test_a_link_without_a_serializer_fails_when_the_feature_is_built():
    feature = Marker(entity_links=["not a link"])
    with pytest.raises(AttributeError):
        feature._geojson


@pytest.mark.parametrize("value", [None, 0.0, 1.0, 0, 1, 0.5])
def test_opacities_that_pass(value):
    views._validate_opacity(value, "stroke_opacity")


@pytest.mark.parametrize("value", [1.01, -0.1, math.nan, math.inf, -math.inf])
def test_opacities_that_fail(value):
    with pytest.raises(ValueError, match="^'fill_opacity' must be a number between 0.0 and 1.0$"):
        views._validate_opacity(value, "fill_opacity")


@pytest.mark.parametrize("value", [None, 0, 0.0, 3, 1e300])
def test_non_negative_values_that_pass(value):
    views._validate_non_negative(value, "stroke_width")


@pytest.mark.parametrize("value", [-1, -0.001, -math.inf, math.nan, math.inf])
def test_non_negative_values_that_fail(value):
    with pytest.raises(ValueError, match="^'gap_size' must be a number greater than or equal to 0$"):
        views._validate_non_negative(value, "gap_size")


def test_a_value_that_cannot_be_compared_raises_the_comparison_error():
    with pytest.raises(TypeError):
        views._validate_non_negative("3", "stroke_width")


def test_style_properties_keep_their_order_and_leave_out_none():
    assert views._geojson_style_properties() == {}
    assert views._geojson_style_properties(stroke_width=0) == {"stroke-width": 0}
    assert list(views._geojson_style_properties(gap_size=2, stroke_opacity=0.5).items()) == [
        ("stroke-opacity", 0.5), ("gap-size", 2)]
    with pytest.raises(TypeError):
        views._geojson_style_properties(0.5)
