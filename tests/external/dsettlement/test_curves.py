"""Points, curves and chains of curves of a 2-D cross-section: value objects
compared and hashed exactly."""
import sys

import pytest
import hadrel_test_child_process as child_process

from hadrel.errors import ModelError
from hadrel.external.dsettlement import _Boundary, _Curve, _CurveList, _PlLine, _Point


def chain(*coordinates, kind=_CurveList):
    points = [_Point(x, y) for x, y in coordinates]
    return kind([_Curve(a, b) for a, b in zip(points, points[1:])])


def test_points_are_equal_by_value_and_written_in_their_own_number_form():
    assert _Point(1, 2) == _Point(1.0, 2.0) and hash(_Point(1, 2)) == hash(_Point(1.0, 2.0))
    assert (repr(_Point(1, 2)), repr(_Point(1.0, -2.5)), repr(_Point(1e16, 1e-05))) == \
        ("_Point(1, 2)", "_Point(1.0, -2.5)", "_Point(1e+16, 1e-05)")
    assert _Point(1.0, 2.0) != (1.0, 2.0) and _Point(1.0, 2.0) != _Point(1.0, 2.5)
    assert {_Point(0, 0): "a"}[_Point(0.0, 0.0)] == "a"


def test_a_curve_holds_its_points_from_left_to_right():
    left, right = _Point(0, 0), _Point(5, 0)
    curve = _Curve(right, left)
    assert curve.p1 is left and curve.p2 is right
    assert curve == _Curve(left, right) and hash(curve) == hash(_Curve(left, right))
    assert repr(_Curve(_Point(3, 0), _Point(1.0, -2.5))) == "_Curve(_Point(1.0, -2.5), _Point(3, 0))"
    assert curve != (left, right)


def test_a_vertical_curve_keeps_the_order_of_its_points():
    low, high = _Point(2, 0), _Point(2, 3)
    assert _Curve(low, high).p1 is low and _Curve(high, low).p1 is high
    assert _Curve(low, high) != _Curve(high, low)


@pytest.mark.parametrize("p1, p2", [(_Point(1, 1), _Point(1, 1)), (_Point(1, 1), _Point(1.0, 1.0))])
def test_a_curve_cannot_join_a_point_to_itself(p1, p2):
    with pytest.raises(ModelError, match="^Curve cannot consist of duplicate points$"):
        _Curve(p1, p2)


@pytest.mark.parametrize("coordinates, y, area", [
    ([(0, 1), (10, 3)], 0.0, 20.0),
    ([(0, 1), (10, 3)], 2, 0.0),
    ([(0, 1), (10, 3)], 5, -30.0),
    ([(0, 0), (5, 2), (10, 0)], 0.0, 10.0),
    ([(0, 0), (5, 2), (10, 0)], 2, -10.0),
    ([(0, 0), (3, 0), (3, 4), (10, 4)], 0.0, 28.0),  # the vertical curve adds nothing
])
def test_the_signed_area_above_a_horizontal_line(coordinates, y, area):
    measured = chain(*coordinates).area_above_horizontal(y)
    assert measured == area and isinstance(measured, float)


def test_a_chain_hands_out_its_points_and_copies_of_its_curves():
    line = chain((0, 0), (5, 2), (10, 0))
    assert [(p.x, p.y) for p in line.points] == [(0, 0), (5, 2), (10, 0)]
    line.curves.pop()
    assert len(line.curves) == 2 and line.curves is not line.curves


def test_an_empty_chain_has_no_area_and_no_points():
    empty = _CurveList([])
    assert empty.curves == [] and empty.area_above_horizontal() == 0.0 and empty == _PlLine([])
    with pytest.raises(IndexError):
        empty.points


def test_chains_are_equal_by_their_curves_whatever_their_kind():
    boundary = chain((0, 0), (10, 0), kind=_Boundary)
    pl_line = chain((0.0, 0.0), (10.0, 0.0), kind=_PlLine)
    assert boundary == pl_line and hash(boundary) == hash(pl_line)
    assert boundary != boundary.curves and boundary != chain((0, 0), (10, 1))


def test_a_broken_chain_is_refused():
    first, second = _Curve(_Point(0, 0), _Point(10, 0)), _Curve(_Point(10, 0), _Point(5, 1))
    with pytest.raises(AssertionError, match="^Curves must be connected$"):
        _Boundary([first, second])


def test_a_broken_chain_is_refused_also_without_assertions():
    script = ("from hadrel.external.dsettlement import _Curve, _CurveList, _Point\n"
              "try:\n"
              "    _CurveList([_Curve(_Point(0, 0), _Point(10, 0)), _Curve(_Point(10, 0), _Point(5, 1))])\n"
              "except AssertionError as error:\n"
              "    print(error)\n")
    run = child_process.run([sys.executable, "-O", "-c", script], capture_output=True, text=True)
    assert run.stdout == "Curves must be connected\n", run.stderr
