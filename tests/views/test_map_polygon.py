"""Map polygons: closed rings, holes, area style and its checks."""
import json

import pytest

from hadrel.core import Color
from hadrel.geometry import GeoPoint, GeoPolygon
from hadrel.views import MapPoint, MapPolygon

OUTLINE = [MapPoint(52.0, 5.0), MapPoint(52.2, 5.4), MapPoint(52.0, 5.8)]
HOLE = [MapPoint(52.05, 5.3), MapPoint(52.1, 5.4), MapPoint(52.05, 5.5)]


def test_a_polygon_with_a_hole():
    polygon = MapPolygon(OUTLINE, holes=[MapPolygon(HOLE, color=Color(255, 0, 0), stroke_width=9)], fill_opacity=0.3,
                         color=Color(0, 128, 0))
    assert json.dumps(polygon._geojson) == json.dumps({
        "type": "Feature",
        "properties": {"stroke": "#008000", "fill": "#008000", "fill-opacity": 0.3},
        "geometry": {"type": "Polygon", "coordinates": [
            [[5.0, 52.0], [5.4, 52.2], [5.8, 52.0], [5.0, 52.0]],
            [[5.3, 52.05], [5.4, 52.1], [5.5, 52.05], [5.3, 52.05]],
        ]},
    })


def test_style_keys_keep_their_order_whatever_the_call():
    polygon = MapPolygon(OUTLINE, gap_size=2, dash_size=1, fill_opacity=1, stroke_width=0, stroke_opacity=0.5)
    assert list(polygon._geojson_properties)[2:] == ["stroke-opacity", "stroke-width", "fill-opacity", "dash-size",
                                                    "gap-size"]
    assert list(MapPolygon(OUTLINE)._geojson_properties) == ["stroke", "fill"]


def test_a_ring_is_always_closed_once_more():
    closed = MapPolygon(OUTLINE + OUTLINE[:1])._geojson_geometry["coordinates"][0]
    assert closed[-2:] == [[5.0, 52.0], [5.0, 52.0]] and len(closed) == 5


@pytest.mark.parametrize("args, arguments, error, message", [
    ((OUTLINE[:2],), {}, ValueError, "^MapPolygon should have at least three points$"),
    ((OUTLINE[:2],), dict(fill_opacity=2), ValueError, "at least three points"),
    ((OUTLINE,), dict(fill_opacity=2, stroke_opacity=2), ValueError, "'fill_opacity'"),
    ((OUTLINE,), dict(stroke_opacity=-1), ValueError, "'stroke_opacity'"),
    ((OUTLINE,), dict(gap_size=float("nan")), ValueError, "'gap_size'"),
    (tuple(OUTLINE), {}, TypeError, "positional"),
    ((iter(OUTLINE),), {}, TypeError, "len"),
    ((OUTLINE[:2],), dict(fill=1), TypeError, "fill"),
])
def test_checks_in_order(args, arguments, error, message):
    with pytest.raises(error, match=message):
        MapPolygon(*args, **arguments)


def test_holes_default_to_an_empty_list():
    for holes in (None, []):
        polygon = MapPolygon(OUTLINE, holes=holes)
        assert polygon.holes == [] and len(polygon._geojson_geometry["coordinates"]) == 1


def test_a_nested_hole_warns_once_and_adds_no_ring(warned):
    nested = MapPolygon(HOLE, holes=[MapPolygon(HOLE)])
    with pytest.raises(ValueError, match="stroke_width"):
        MapPolygon(OUTLINE, holes=[nested, nested], stroke_width=-1)
    polygon = MapPolygon(OUTLINE, holes=[nested, MapPolygon(HOLE)])
    assert [str(w.message) for w in warned] == [
        "The keyword argument 'holes' should not be used on a MapPolygon which is already a hole itself."] * 2
    assert len(polygon._geojson_geometry["coordinates"]) == 3


def test_the_outline_is_the_caller_s_list_but_the_accessors_copy():
    points = list(OUTLINE)
    polygon = MapPolygon(points)
    polygon.points.append(HOLE[0])
    polygon.holes.append(MapPolygon(HOLE))
    assert len(polygon._geojson_geometry["coordinates"]) == 1
    points.append(MapPoint(51.9, 5.2))
    assert polygon._geojson_geometry["coordinates"][0][3] == [5.2, 51.9]


def test_from_a_geographic_polygon():
    geo = GeoPolygon(GeoPoint(52.0, 5.0), GeoPoint(52.2, 5.4), GeoPoint(52.0, 5.8))
    polygon = MapPolygon.from_geo_polygon(geo, holes=[MapPolygon(HOLE)], fill_opacity=0.3)
    assert polygon._geojson == MapPolygon(OUTLINE, holes=[MapPolygon(HOLE)], fill_opacity=0.3)._geojson
