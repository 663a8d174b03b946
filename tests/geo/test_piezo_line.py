import pytest

from hadrel.geo import PiezoLine
from hadrel.geometry import Line, Point, Polyline

A, B, C, D, M = Point(0, 0), Point(5, -1), Point(10, -1.5), Point(20, -1), Point(2, 3)


def test_piezo_line_json():
    line = PiezoLine([A, B, C])
    assert isinstance(line, Polyline) and line.phreatic is False and line.points == [A, B, C]
    serialized = line.serialize()
    assert list(serialized) == ["points", "phreatic"]
    assert serialized == {"points": Polyline([A, B, C]).serialize(), "phreatic": False}
    back = PiezoLine.from_dict(PiezoLine([A, B], phreatic=True).serialize())
    assert type(back) is PiezoLine and back.points == [A, B] and back.phreatic is True
    with pytest.raises(KeyError, match="phreatic"):
        PiezoLine.from_dict({"points": serialized["points"]})


@pytest.mark.parametrize("lines, points", [
    ([Line(A, B), Line(B, C), Line(C, D)], [A, B, C, D]),
    ([Line(A, B)], [A, B]),
    ([Polyline([A, M, B]), Line(B, C)], [A, B, C]),
    ([], []),
])
def test_from_lines_chains_the_end_points(lines, points):
    line = PiezoLine.from_lines(iter(lines), phreatic=True)
    assert line.points == points and line.phreatic is True


@pytest.mark.parametrize("lines, broken", [([Line(A, B), Line(C, D)], 1), ([Line(A, B), Line(B, C), Line(D, A)], 2)])
def test_from_lines_refuses_a_broken_chain(lines, broken):
    with pytest.raises(ValueError) as raised:
        PiezoLine.from_lines(lines)
    assert str(raised.value) == f"Start point of line {broken} does not coincide with end point of previous line."
