import pytest
from hadrel_test_geo import layout_2d, polyline, soil, xy

from hadrel.geo import PiezoLine, SoilLayer2D, SoilLayout2D
from hadrel.geometry import Point


def layer(top, bottom, name="Sand"):
    return SoilLayer2D(soil(name), polyline(*top), polyline(*bottom))


@pytest.mark.parametrize(
    "layers, message",
    [
        ([], "soil layers are empty"),
        ((), "soil layers are empty"),
        ([layer([(0, 1), (10, 1)], [(0, 0), (10, 0)]), layer([(1, 2), (10, 2)], [(1, 1), (10, 1)])],
         "Left boundary of SoilLayer2D does not match with the SoilLayout2D"),
        ([layer([(0, 1), (10, 1)], [(0, 0), (10, 0)]), layer([(0, 2), (9, 2)], [(0, 1), (9, 1)])],
         "Right boundary of SoilLayer2D does not match with the SoilLayout2D"),
        ([layer([(0, 1), (10, 1)], [(0, 0), (10, 0)]), layer([(0, 2), (10, 2)], [(0, 1), (10, 1)]),
          layer([(0, 4), (10, 4)], [(0, 3), (10, 3)])],
         "Bottom profile of layer 2 does not coincide with top profile of previous layer"),
        ([layer([(0, 2), (10, 2)], [(0, 1), (10, 1)]), layer([(0, 1), (10, 1)], [(0, 0), (10, 0)]),
          layer([(1, 3), (10, 3)], [(1, 2), (10, 2)])],  # top down; the wrong boundary comes later
         "Bottom profile of layer 1 does not coincide"),
    ],
)
def test_layout_checks(layers, message):
    with pytest.raises(ValueError, match=message):
        SoilLayout2D(layers)


def test_layout_takes_close_boundaries_and_matching_profiles_with_other_vertices():
    bottom = layer([(0, 1), (10, 1)], [(0, 0), (10, 0)])
    upper = layer([(1e-10, 2), (10, 2)], [(1e-10, 1), (4, 1), (10, 1)])
    layout = SoilLayout2D([bottom, upper])
    assert (layout.left_boundary, layout.right_boundary) == (0, 10) and layout.piezo_lines == []
    assert layout.top_profile is upper.top_profile and layout.bottom_profile is bottom.bottom_profile


def test_piezo_lines_must_span_the_layout():
    layers = [layer([(0, 1), (10, 1)], [(0, 0), (10, 0)])]
    lines = [PiezoLine([Point(0, 0.5), Point(10, 0.5)])]
    assert SoilLayout2D(layers, lines).piezo_lines is lines
    empty = []
    assert SoilLayout2D(layers, empty).piezo_lines is not empty
    with pytest.raises(ValueError, match="Not all pl lines span the entire soil layout from left to right boundary."):
        SoilLayout2D(layers, lines + [PiezoLine([Point(0, 0.5), Point(9, 0.5)])])


def test_layout_serializes_its_layers_only():
    layout = SoilLayout2D(layout_2d(0, 10, [0, 1, 3]).layers, [PiezoLine([Point(0, 0.5), Point(10, 0.5)])])
    data = layout.serialize()
    assert list(data) == ["layers"] and len(data["layers"]) == 2
    back = SoilLayout2D.from_dict(data)
    assert back.piezo_lines == [] and [one.serialize() for one in back.layers] == data["layers"]
    with pytest.raises(KeyError):
        SoilLayout2D.from_dict({})


@pytest.mark.parametrize(
    "levels_left, left_expected, right_expected",
    [([0, 1, 3], [(0, 0), (0, 1), (0, 3)], [(10, 0), (10, 1), (10, 3)]),
     ([0, 1, 1, 3], [(0, 0), (0, 1), (0, 3)], [(10, 0), (10, 1), (10, 3)]),  # zero thickness at the side
     ([0, 0], [(0, 0)], [(10, 0)])],
)
def test_boundary_polylines(levels_left, left_expected, right_expected):
    layout = layout_2d(0, 10, levels_left)
    assert xy(layout.get_left_boundary_polyline()) == left_expected
    assert xy(layout.get_right_boundary_polyline()) == right_expected
