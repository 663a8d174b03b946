import pytest
from hadrel_test_geo import polyline, soil, xy

from hadrel.geo import PiezoLine, SoilLayer2D
from hadrel.geometry import Point
from munch import Munch


def flat_layer(**keywords):
    return SoilLayer2D(soil("Clay", c=5), polyline((0, 2), (10, 2)), polyline((0, 0), (10, 0)), **keywords)


@pytest.mark.parametrize(
    "top, bottom, message",
    [
        ([(0.0, 1), (5, 1)], [(1e-12, 0), (5, 0)],
         "identical start points. top_profile.start_point.x: 0.0, bottom_profile.start_point.x: 1e-12"),
        ([(0, 1), (5.0, 1)], [(0, 0), (6.0, 0)],
         "identical end points. top_profile.end_point.x: 5.0, bottom_profile.end_point.x: 6.0"),
        ([(0, 1), (5, -1), (10, 1)], [(0, 0), (10, 0)], "Top profile lies \\(partly\\) below bottom profile of layer"),
        ([(0, 0), (10, 0)], [(0, 0), (5, 0.5), (10, 0)], "Top profile lies \\(partly\\) below bottom profile"),
        ([(0, 0), (5, 5), (10, 0)], [(0, 0), (5, 1), (10.5, 0)], "identical end points"),  # boundaries first
    ],
)
def test_layer_checks(top, bottom, message):
    with pytest.raises(ValueError, match=message):
        SoilLayer2D(soil("Sand"), polyline(*top), polyline(*bottom))


@pytest.mark.parametrize(
    "top, bottom",
    [([(1000.0, 1), (2000, 1)], [(1000.0000005, 0), (2000, 0)]),  # within 1e-9 relative
     ([(0, 0), (10, 0)], [(0, 0), (10, 0)]),  # zero thickness everywhere
     ([(0, 1), (4, 0), (6, 0), (10, 1)], [(0, 0), (10, 0)])],  # touching
)
def test_layer_accepts(top, bottom):
    layer = SoilLayer2D(soil("Sand"), polyline(*top), polyline(*bottom))
    assert layer.left_boundary == bottom[0][0] and layer.right_boundary == 10 * (bottom[-1][0] // 10)


def test_layer_fields_serialize_and_read_back():
    line = PiezoLine([Point(0, 1), Point(10, 1)], phreatic=True)
    layer = flat_layer(properties={"a": {"b": 1}}, piezo_line_bottom=line)
    assert isinstance(layer.properties, Munch) and layer.properties.a.b == 1 and layer.piezo_line_top is None
    data = layer.serialize()
    assert list(data) == ["soil", "top_profile", "bottom_profile", "properties", "piezo_line_bottom"]
    assert data["properties"] == {"a": {"b": 1}} and type(data["properties"]["a"]) is dict
    back = SoilLayer2D.from_dict(Munch(data))
    assert (back.piezo_line_top, back.piezo_line_bottom.phreatic) == (None, True)
    assert back.serialize() == data
    plain = flat_layer().serialize()
    assert list(plain) == ["soil", "top_profile", "bottom_profile", "properties"] and plain["properties"] == {}
    del plain["properties"]
    assert SoilLayer2D.from_dict(plain).properties == {}
    plain["top_profile"] = polyline((0, -1), (10, -1)).serialize()
    with pytest.raises(ValueError, match="below bottom profile"):
        SoilLayer2D.from_dict(plain)


def test_layer_repr_and_updates():
    shared = soil("Clay")
    one = SoilLayer2D(shared, polyline((0, 1), (1, 1)), polyline((0, 0), (1, 0)))
    two = SoilLayer2D(shared, polyline((0, 2), (1, 2)), polyline((0, 1), (1, 1)), properties={"k": 1})
    assert repr(one) == "<SoilLayer type='Clay'>"
    one.update_soil_properties({"gamma": 18})
    assert two.soil.properties == {"gamma": 18}
    one.update_properties({"own": True})
    assert (one.properties.own, two.properties) == (True, {"k": 1})


def test_heights_at_x():
    layer = SoilLayer2D(soil("Sand"), polyline((0, 5), (4, 5), (4, 8), (10, 8)),
                        polyline((0, 0), (4, 0), (4, 2), (10, 2)))
    assert layer.height_at_x(0) == 5 and layer.height_at_x(7) == 6
    assert (layer.top_y_coordinate(4), layer.bottom_y_coordinate(4)) == (5, 2)  # first of top, last of bottom
    with pytest.raises(IndexError):
        layer.height_at_x(11)


@pytest.mark.parametrize(
    "top, expected",
    [
        ([(0, 2), (10, 2)], [[(0, 2), (10, 2), (10, 0), (0, 0)]]),
        ([(0, 2), (5, 0), (10, 2)], [[(0, 2), (5, 0), (0, 0)], [(5, 0), (10, 2), (10, 0)]]),
        ([(0, 2), (3, 0), (7, 0), (10, 2)], [[(0, 2), (3, 0), (0, 0)], [(7, 0), (10, 2), (10, 0)]]),
        ([(0, 0), (10, 0)], []),
    ],
    ids=["one polygon", "touch in the middle", "shared stretch", "zero thickness"],
)
def test_polygons_one_per_stretch_of_thickness(top, expected):
    layer = SoilLayer2D(soil("Sand"), polyline(*top), polyline((0, 0), (10, 0)))
    assert [xy(polygon) for polygon in layer.polygons()] == expected
