"""Map points: marker JSON, icon and size checks, and geographic points."""
import json

import pytest

from hadrel.core import Color
from hadrel.geometry import GeoPoint
from hadrel.views import MapPoint


def test_a_plain_point():
    point = MapPoint(51.99, 4.39)
    assert json.dumps(point._geojson) == json.dumps({
        "type": "Feature",
        "properties": {"marker-color": Color.hadrel_black().hex, "marker-size": "medium", "icon": None},
        "geometry": {"type": "Point", "coordinates": [4.39, 51.99]},
    })
    assert (point.lat, point.lon, point.alt) == (51.99, 4.39, 0)


def test_the_altitude_is_kept_but_not_written():
    point = MapPoint(1, 2, 30)
    assert point.alt == 30 and point._geojson_geometry == {"type": "Point", "coordinates": [2, 1]}
    with pytest.raises(TypeError):
        MapPoint(1, 2, 3, 4)


def test_feature_arguments_reach_the_base():
    feature = MapPoint(1, 2, title="A", identifier=7, color=Color(255, 0, 0), icon="pin-add", size="large")._geojson
    assert list(feature) == ["type", "properties", "geometry", "id"] and feature["id"] == 7
    assert list(feature["properties"].items()) == [("title", "A"), ("marker-color", "#ff0000"),
                                                   ("marker-size", "large"), ("icon", "pin-add")]
    with pytest.raises(TypeError):
        MapPoint(1, 2, colour=Color(255, 0, 0))


@pytest.mark.parametrize("icon", ["Pin", "bogus"])
def test_an_unknown_icon_warns_and_shows_the_pin(warned, icon):
    assert MapPoint(1, 2, icon=icon)._icon == "pin"
    assert [str(w.message) for w in warned] == [
        f"'{icon}' is not a valid icon (see docstring for all available icons). Icon is set to default ('pin')."]


def test_an_empty_icon_stays_empty(warned):
    assert MapPoint(1, 2, icon="")._geojson_properties["icon"] == ""
    assert len(warned) == 0


@pytest.mark.parametrize("size", ["Large", "huge", None])
def test_sizes_outside_the_three_are_refused(size):
    with pytest.raises(ValueError, match="^Marker size should be one of 'small', 'medium', 'large'$"):
        MapPoint(1, 2, size=size)


def test_a_bad_icon_warns_before_a_bad_size_raises(warned):
    with pytest.raises(ValueError):
        MapPoint(1, 2, icon="bogus", size="huge")
    assert len(warned) == 1


def test_from_a_geographic_point():
    point = MapPoint.from_geo_point(GeoPoint(52, 5), size="small", title="T", alt=3)
    assert point._geojson == MapPoint(52, 5, size="small", title="T")._geojson and point.alt == 3

    class Marker(MapPoint):
        pass

    assert type(Marker.from_geo_point(GeoPoint(52, 5))) is Marker
    with pytest.raises(TypeError, match="multiple values for keyword argument 'lat'"):
        MapPoint.from_geo_point(GeoPoint(52, 5), lat=1)


def test_position_is_read_only():
    with pytest.raises(AttributeError):
        MapPoint(1, 2).lat = 3
