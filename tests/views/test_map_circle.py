"""Map circles: the ring on a spherical Earth, and the circle's checks."""
import math

import pytest

from hadrel.views import MapCircle, MapPoint

AMSTERDAM = MapPoint(52.373922404495474, 5.2459716796875)


def test_the_ring_of_a_circle_of_500_metres():
    ring = MapCircle(AMSTERDAM, 500)._geojson_geometry["coordinates"][0]
    expected = {0: [5.2459716796875, 52.378413980916065], 16: [5.253328820465484, 52.3739221761003],
                32: [5.2459716796875, 52.369430828074876], 48: [5.238614538909515, 52.3739221761003]}
    assert len(ring) == 65
    for index, position in expected.items():
        assert ring[index] == pytest.approx(position, rel=1e-15, abs=0)
    assert ring[64] == pytest.approx(ring[0], rel=1e-15)


def test_the_closing_position_is_computed_not_copied():
    ring = MapCircle(MapPoint(0, 0), 1000, num_edges=4)._geojson_geometry["coordinates"][0]
    assert len(ring) == 5 and ring[0] == [0.0, 0.008983152841195215]
    assert ring[4][0] != 0.0 and abs(ring[4][0]) < 1e-15


def test_longitudes_are_not_wrapped():
    ring = MapCircle(MapPoint(10, 179.99), 5000, num_edges=4)._geojson_geometry["coordinates"][0]
    assert ring[1][0] == pytest.approx(180.0356, abs=1e-4)


def test_an_integer_radius_gives_the_same_ring():
    assert MapCircle(AMSTERDAM, 500)._geojson == MapCircle(AMSTERDAM, 500.0)._geojson


def test_style_and_feature():
    circle = MapCircle(AMSTERDAM, 500, stroke_width=0, title="Zone")
    assert list(circle._geojson["properties"]) == ["title", "stroke", "fill", "stroke-width"]
    assert list(MapCircle(AMSTERDAM, 1)._geojson_properties) == ["stroke", "fill"]


@pytest.mark.parametrize("radius, arguments, message", [
    (0, dict(num_edges=2), "^MapCircle radius must be larger than 0$"),
    (-1, {}, "^MapCircle radius must be larger than 0$"),
    (math.nan, {}, "^MapCircle radius must be larger than 0$"),
    (math.inf, {}, "^MapCircle radius must be larger than 0$"),
    (1, dict(num_edges=2), "^MapCircle should have at least 3 edges$"),
    (1, dict(fill_opacity=2, stroke_width=-1), "'fill_opacity'"),
    (1, dict(stroke_width=math.nan), "'stroke_width'"),
])
def test_checks_in_order(radius, arguments, message):
    with pytest.raises(ValueError, match=message):
        MapCircle(AMSTERDAM, radius, **arguments)


def test_a_bad_keyword_is_refused_first():
    with pytest.raises(TypeError):
        MapCircle(AMSTERDAM, 0, colour=None)
    with pytest.raises(TypeError):
        MapCircle(AMSTERDAM, 1, 64)


def test_centre_and_radius_are_read_when_the_geometry_is():
    circle = MapCircle(object(), 100)
    with pytest.raises(AttributeError):
        circle._geojson_geometry
    circle.center, circle.radius = AMSTERDAM, 500
    assert circle._geojson_geometry == MapCircle(AMSTERDAM, 500)._geojson_geometry
