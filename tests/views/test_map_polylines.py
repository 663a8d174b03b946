"""Map polylines and lines: LineString geometry, line style and its checks."""
import json
import math

import pytest

from hadrel.core import Color
from hadrel.geometry import GeoPoint, GeoPolyline
from hadrel.views import MapLine, MapPoint, MapPolyline

P1, P2, P3 = MapPoint(52.0, 4.0), MapPoint(52.1, 4.2), MapPoint(52.3, 4.1)


def test_a_polyline_through_three_points():
    line = MapPolyline(P1, P2, P3, stroke_width=3, color=Color(0, 0, 255))
    assert json.dumps(line._geojson) == json.dumps({
        "type": "Feature",
        "properties": {"stroke": "#0000ff", "stroke-width": 3},
        "geometry": {"type": "LineString", "coordinates": [[4.0, 52.0], [4.2, 52.1], [4.1, 52.3]]},
    })


def test_style_keys_keep_their_order_whatever_the_call():
    line = MapPolyline(P1, P2, gap_size=2, dash_size=1, stroke_width=0, stroke_opacity=0.0)
    assert list(line._geojson_properties.items()) == [
        ("stroke", Color.hadrel_black().hex), ("stroke-opacity", 0.0), ("stroke-width", 0), ("dash-size", 1),
        ("gap-size", 2)]
    assert list(MapPolyline(P1, P2)._geojson_properties) == ["stroke"]


@pytest.mark.parametrize("points, arguments, error, message", [
    ((), {}, ValueError, "^MapPolyline should have at least two points.$"),
    ((P1,), dict(stroke_width=-1), ValueError, "at least two points"),
    (([P1, P2, P3],), {}, ValueError, "at least two points"),
    ((P1, P2), dict(stroke_opacity=2, stroke_width=-1), ValueError, "'stroke_opacity'"),
    ((P1, P2), dict(dash_size=-0.5), ValueError, "'dash_size'"),
    ((P1, P2), dict(gap_size=math.nan), ValueError, "'gap_size'"),
    ((P1, P2), dict(stroke_width=math.inf), ValueError, "'stroke_width'"),
    ((P1,), dict(colour=Color(1, 1, 1)), TypeError, "colour"),
    ((P1, P2), dict(points=[P3]), TypeError, "points"),
])
def test_checks_in_order(points, arguments, error, message):
    with pytest.raises(error, match=message):
        MapPolyline(*points, **arguments)


def test_geometry_is_exactly_the_points_given():
    altitude = MapPoint(1, 2, 300)
    line = MapPolyline(altitude, altitude, MapPoint(3, 4), altitude)
    assert line._geojson_geometry["coordinates"] == [[2, 1], [2, 1], [4, 3], [2, 1]]


def test_points_are_a_new_list_each_time():
    line = MapPolyline(P1, P2)
    line.points.append(P3)
    assert line.points == [P1, P2] and len(line._geojson_geometry["coordinates"]) == 2


def test_a_line_has_a_start_and_an_end():
    line = MapLine(P1, P2, stroke_opacity=0.5, title="Route")
    assert (line.start_point, line.end_point, line.points) == (P1, P2, [P1, P2])
    assert line._geojson["properties"]["title"] == "Route" and line._stroke_opacity == 0.5
    with pytest.raises(TypeError):
        MapLine(P1, P2, P3)


def test_from_a_geographic_polyline():
    geo = GeoPolyline(GeoPoint(52.0, 4.0), GeoPoint(52.1, 4.2), GeoPoint(52.3, 4.1))
    line = MapPolyline.from_geo_polyline(geo, stroke_width=3)
    assert line._geojson == MapPolyline(P1, P2, P3, stroke_width=3)._geojson
    assert type(MapLine.from_geo_polyline(GeoPolyline(GeoPoint(1, 2), GeoPoint(3, 4)))) is MapLine
    with pytest.raises(TypeError):
        MapLine.from_geo_polyline(geo)
