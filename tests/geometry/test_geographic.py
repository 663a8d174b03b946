import pytest

from hadrel.geometry import GeoPoint, GeoPolygon, GeoPolyline, Point


@pytest.mark.parametrize("lat, lon", [(52.0, 4.3), (-90, 180), (90.0, -180.0), (0, 0)])
def test_point(lat, lon):
    point = GeoPoint(lat, lon)
    assert (point.lat, point.lon) == (lat, lon)
    assert point == GeoPoint(lat, lon) and point != GeoPoint(lat, 1.5)


@pytest.mark.parametrize("lat, lon, error", [
    (91, 0, ValueError), (0, -180.5, ValueError), (float("nan"), 0, ValueError),
    ("52", 4, TypeError), (True, 4, TypeError), (None, 4, TypeError)])
def test_point_refuses(lat, lon, error):
    with pytest.raises(error):
        GeoPoint(lat, lon)


@pytest.mark.parametrize("shape, minimum", [(GeoPolyline, 2), (GeoPolygon, 3)])
def test_point_chains(shape, minimum):
    points = [GeoPoint(index, index) for index in range(minimum)]
    made = shape(*points)
    assert made._points == points and made.points == points
    assert made == shape(*points)
    with pytest.raises(ValueError):
        shape(*points[:-1])
    with pytest.raises(ValueError):
        shape(*points, None)
    assert repr(made).startswith(shape.__name__ + "(GeoPoint(lat=0, lon=0)")


def test_model_space_point():
    assert (Point(1, 2).x, Point(1, 2).y, Point(1, 2).z) == (1, 2, 0)
    assert Point(1, 2, 3) == Point(1.0, 2, 3) and Point(1, 2, 3) != Point(1, 2, 4)
