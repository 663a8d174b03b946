"""GeoJSON and map results: the GeoJSON with labels, legend and interaction groups, map features
as one FeatureCollection, and reading back."""
import pytest

from hadrel.core import Color
from hadrel.views import (DataGroup, GeoJSONAndDataResult, GeoJSONResult, MapAndDataResult, MapLabel, MapLegend,
                          MapPoint, MapResult, _GeoJSONSubResult)

GEOJSON = {"type": "FeatureCollection", "features": [
    {"type": "Feature", "id": 3, "properties": {"marker-color": "#a00"},
     "geometry": {"type": "Point", "coordinates": [5.1, 52.1]}}]}


def test_only_geojson():
    payload = GeoJSONResult(GEOJSON)._serialize()["geojson"]
    assert payload == {"geojson": GEOJSON, "labels": [], "legend": [], "interaction_groups": {}}
    assert payload["geojson"] is GEOJSON and list(payload) == ["geojson", "labels", "legend", "interaction_groups"]


def test_labels_legend_and_groups():
    point = MapPoint(52.1, 5.1, identifier="a")
    result = GeoJSONResult(GEOJSON, [MapLabel(52.1, 5.1, "Site", 12)], MapLegend([(Color(255, 0, 0), "Pile")]),
                           interaction_groups={"piles": [point, 3, "b"], "none": []})
    payload = result._serialize()["geojson"]
    assert payload["labels"] == [{"lat": 52.1, "lon": 5.1, "text": "Site", "scale": 12, "fixed_size": False}]
    assert payload["legend"] == [{"color": "#ff0000", "label": "Pile"}]
    assert payload["interaction_groups"] == {"piles": ["a", 3, "b"], "none": []}


@pytest.mark.parametrize("identifier", [None, 0, ""])
def test_a_feature_without_identifier_in_a_group_stops_serialization(identifier):
    result = GeoJSONResult(GEOJSON, interaction_groups={"pts": [MapPoint(52.0, 5.0, identifier=identifier)]})
    with pytest.raises(ValueError, match=r"^MapFeature added to interaction group 'pts' does not have its "
                                         r"identifier set\.$"):
        result._serialize()


def test_geojson_can_be_replaced_and_data_follows_it():
    result = GeoJSONAndDataResult({}, DataGroup())
    result.geojson = GEOJSON
    serialized = result._serialize()
    assert list(serialized) == ["geojson", "data"] and serialized["geojson"]["geojson"] is GEOJSON


def test_reading_back(read_back):
    stored = GeoJSONResult(GEOJSON, [MapLabel(52.1, 5.1, "Site", 12, fixed_size=True)],
                           MapLegend([(Color(0, 128, 0), "OK")]), interaction_groups={"g": [1]})._serialize()
    read = read_back(stored)["geojson"]
    assert read["geojson"] == GEOJSON and read["interaction_groups"] == {"g": [1]}
    (label,) = read["labels"]
    assert (label._lat, label._lon, label._text, label._scale, label._fixed_size) == (52.1, 5.1, "Site", 12, True)
    assert read["legend"]._entries == [(Color(0, 128, 0), "OK")]
    payload = {"geojson": {}, "labels": [], "legend": [], "interaction_groups": {}}
    assert _GeoJSONSubResult._deserialize(payload, api=None, workspace_id=1) is payload
    assert isinstance(payload["legend"], MapLegend) and payload["legend"]._entries == []


def test_a_map_of_features_is_a_snapshot_taken_when_features_are_given():
    first, second = MapPoint(52.0, 5.0, identifier="p1"), MapPoint(52.1, 5.1)
    features = [first, second]
    result = MapResult(features)
    assert result.geojson == {"type": "FeatureCollection", "features": [first._geojson, second._geojson]}
    assert "id" in result.geojson["features"][0] and "id" not in result.geojson["features"][1]
    assert result._serialize()["geojson"]["geojson"] is result.geojson
    features.append(MapPoint(53.0, 5.0))
    assert len(result.geojson["features"]) == 2
    result.features = features
    assert result.features is features and len(result.geojson["features"]) == 3
    # The platform reads the collection's keys in this order, as it reads each feature's.
    for collection in (result.geojson, MapAndDataResult(features, DataGroup()).geojson,
                       MapResult._features_to_geojson([])):
        assert list(collection) == ["type", "features"]


def test_a_maps_geojson_cannot_be_assigned():
    result = MapAndDataResult([], DataGroup())
    before = result.geojson
    with pytest.raises(NotImplementedError):
        result.geojson = {}
    assert result.geojson is before == {"type": "FeatureCollection", "features": []}
    assert list(result._serialize()) == ["geojson", "data"]
    assert (MapResult._view_type_name, MapAndDataResult._view_type_name) == ("geojson", "geojson_and_data")


def test_a_map_group_with_a_feature_without_identifier_fails():
    point = MapPoint(52.0, 5.0)
    with pytest.raises(ValueError, match="interaction group 'g'"):
        MapResult([point], interaction_groups={"g": [point]})._serialize()
