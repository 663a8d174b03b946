import pytest

from hadrel.geometry import Line, Point, Polyline


def test_polyline_holds_its_points_and_reads_back_its_serialized_form():
    points = [Point(0, 1), Point(2.5, -1, 3), Point(4, 0)]
    polyline = Polyline(points)
    assert polyline.points == points and polyline.points is not points
    assert (polyline.start_point, polyline.end_point) == (points[0], points[-1])
    polyline.points.append(Point(5, 5))
    assert polyline.end_point == Point(5, 5)
    serialized = polyline.serialize()
    assert serialized[1] == {"x": 2.5, "y": -1, "z": 3}
    assert Polyline._deserialize(serialized).points == polyline.points


def test_empty_polyline_has_no_ends():
    polyline = Polyline([])
    assert polyline.points == [] and polyline.serialize() == []
    with pytest.raises(IndexError):
        polyline.start_point


@pytest.mark.parametrize("make", [lambda: Polyline([Point(0, 0), (1, 1)]), lambda: Line(Point(0, 0), (1, 1))])
def test_points_are_required(make):
    with pytest.raises(TypeError, match=r"takes Points, not \(1, 1\)"):
        make()


def test_line():
    line = Line(Point(0, 0), Point(3, 4))
    assert (line.start_point, line.end_point) == (Point(0, 0), Point(3, 4))
