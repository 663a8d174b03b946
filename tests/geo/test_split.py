import pytest
from hadrel_test_geo import layout_2d, polyline, xy

import hadrel.geo
from hadrel.geo import PiezoLine, SoilLayer2D, SoilLayout2D
from hadrel.geometry import Point, Polyline

# Sand from 0 to 5, Clay from 5 to 10, between x = 0 and x = 10.
LAYOUT = layout_2d(0, 10, [0, 5, 10])


def outline(layout):
    """(left, right, names bottom up) of a layout."""
    return layout.left_boundary, layout.right_boundary, [layer.soil.name for layer in layout.layers]


@pytest.mark.parametrize(
    "line, expected",
    [
        # descending: from the left side down to the bottom profile
        ([(-1, 7), (1, 7), (6, -2)], [(0, 1 + 35 / 9, ["Sand", "Clay"]), (0, 10, ["Sand", "Clay"])]),
        # ascending, crossing from the bottom up through the top
        ([(2, -1), (8, 11)], [(2.5, 10, ["Sand", "Clay"]), (0, 7.5, ["Sand", "Clay"])]),
        # straight across: parts below and above
        ([(-1, 3), (11, 3)], [(0, 10, ["Sand"]), (0, 10, ["Sand", "Clay"])]),
        # pocket from above, only in clay
        ([(2, 11), (4, 8), (6, 8), (8, 11)], [(0, 10, ["Sand", "Clay"]), (8 / 3, 22 / 3, ["Clay"])]),
        # pocket from below, only in sand
        ([(2, -1), (4, 2), (6, 2), (8, -1)], [(2 + 2 / 3, 7 + 1 / 3, ["Sand"]), (0, 10, ["Sand", "Clay"])]),
    ],
    ids=["descending", "ascending", "across", "pocket from above", "pocket from below"],
)
def test_split_cuts_below_and_above_the_line(line, expected):
    lower, upper = LAYOUT.split(polyline(*line))
    assert [outline(part)[2] for part in (lower, upper)] == [names for *_, names in expected]
    for part, (left, right, _) in zip((lower, upper), expected):
        assert (part.left_boundary, part.right_boundary) == pytest.approx((left, right))
    assert outline(LAYOUT) == (0, 10, ["Sand", "Clay"])


def test_descending_cut_parts_meet_along_the_line():
    lower, upper = LAYOUT.split(polyline((-1, 12), (11, -2)))
    assert (lower.left_boundary, upper.right_boundary) == (0, 10)
    assert (lower.right_boundary, upper.left_boundary) == pytest.approx((65 / 7, 5 / 7))
    assert lower.top_profile.is_equal_to(upper.bottom_profile)
    assert lower.top_profile.point_is_on_polyline(Point(5, 5)) and upper.bottom_profile.point_is_on_polyline(Point(5, 5))
    assert xy(lower.top_profile)[0] == (0, 10) and xy(upper.bottom_profile)[-1] == (10, 0)


def test_tent_line_is_cut_between_its_first_and_last_crossing():
    lower, upper = LAYOUT.split(polyline((1, -1), (2, 12), (8, 12), (9, -1)))
    assert outline(lower)[2] == ["Sand", "Clay"] and lower.left_boundary == pytest.approx(1 + 1 / 13)
    assert outline(upper)[2] == ["Sand", "Clay"] and (upper.left_boundary, upper.right_boundary) == (0, 10)


@pytest.mark.parametrize(
    "line, message",
    [
        ([(0, 0), (5, 5), (4, 12)], "A SoilLayout2D can only be split by a polyline that is monotonic ascending in x direction"),
        ([(5, 3), (12, 3)], "Start point or end point of split line lies within the soil_layout to split"),
        ([(-5, 3), (-5, 9), (5, 20), (8, 3)], "Start point or end point of split line lies within"),
        ([(-5, 5), (0, 10), (5, 15)],
         "A SoilLayout2D can only be split by a polyline that has at least 2 intersections with its boundary; "
         "1 intersections found."),
        ([(-5, 30), (15, 30)], "at least 2 intersections with its boundary; 0 intersections found."),
    ],
)
def test_lines_that_cannot_cut(line, message):
    with pytest.raises(ValueError, match=message):
        LAYOUT._split_into_top_and_bottom(polyline(*line))
    assert LAYOUT.split(polyline(*line)) == [LAYOUT]


def test_split_without_lines_returns_the_layout_whole():
    assert LAYOUT.split() == [LAYOUT]


def test_two_crossing_lines_give_four_parts_in_order():
    parts = LAYOUT.split(polyline((-1, 2), (11, 8)), polyline((-1, 8), (11, 2)))
    assert len(parts) == 4
    lowest, left, right, highest = parts
    assert lowest.top_profile.point_is_on_polyline(Point(5, 5))
    assert [(part.left_boundary, part.right_boundary) for part in (left, right)] == [(5, 10), (0, 5)]
    assert highest.top_profile is not LAYOUT.top_profile and highest.top_profile.is_equal_to(LAYOUT.top_profile)


def test_a_side_left_without_layers_keeps_the_layout_whole():
    assert LAYOUT.split(polyline((-1, 0), (11, 0))) == [LAYOUT]


def test_parts_keep_soils_and_layer_piezo_lines_but_not_the_layout_lines():
    line = PiezoLine([Point(0, 1), Point(10, 1)])
    layout = layout_2d(0, 10, [0, 5, 10])
    layout.layers[0].piezo_line_top = line
    layout = SoilLayout2D(layout.layers, [line])
    lower, upper = layout.split(polyline((-1, 3), (11, 3)))
    assert lower.layers[0].piezo_line_top is line and upper.layers[0].soil is layout.layers[0].soil
    assert lower.piezo_lines == [] == upper.piezo_lines


def test_a_line_from_the_side_gets_no_extension_on_that_side():
    lower, upper = LAYOUT.split(polyline((-1, 7), (1, 7), (6, -2)))
    assert xy(lower.top_profile)[:2] == [(0, 7), (1, 7)] and xy(upper.bottom_profile)[:2] == [(0, 7), (1, 7)]


def test_the_layout_and_its_polylines_are_asked_in_python_s_order(monkeypatch):
    calls = []

    class Noted(Polyline):
        def __init__(self, points, label=None):
            super().__init__(points)
            self.label = label

        def get_reversed_polyline(self):
            calls.append((self.label, "reversed"))
            return super().get_reversed_polyline()

        def split(self, point):
            calls.append((self.label, "split", point.x))
            return super().split(point)

    class Outlined(SoilLayout2D):
        def get_left_boundary_polyline(self):
            return Noted(super().get_left_boundary_polyline().points, "left")

    class Made(SoilLayout2D):
        def __init__(self, layers, *args, **kwargs):
            calls.append(("made", [layer.soil.name for layer in layers]))
            super().__init__(layers, *args, **kwargs)

    sand, clay = LAYOUT.layers
    layout = Outlined([sand, SoilLayer2D(clay.soil, Noted(clay.top_profile.points, "top"), clay.bottom_profile)])
    monkeypatch.setattr(hadrel.geo, "SoilLayout2D", Made)
    layout._split_into_top_and_bottom(polyline((2, 11), (4, 8), (6, 8), (8, 11)))  # a pocket from above
    assert calls == [("top", "reversed"), ("left", "reversed"), ("top", "split", pytest.approx(8 / 3)),
                     ("top", "split", pytest.approx(22 / 3)), ("made", ["Sand", "Clay"]), ("made", ["Clay"])]
