import pytest

from hadrel.geometry import Point, Polygon, Polyline


def line(*xy) -> Polyline:
    return Polyline([Point(x, y) for x, y in xy])


def xy(polyline_or_points) -> list[tuple]:
    points = getattr(polyline_or_points, "points", polyline_or_points)
    return [(p.x, p.y) for p in points]


@pytest.mark.parametrize(
    "first, second, expected",
    [
        ([(0, 0), (1, 0)], [(1, 0), (2, 1)], [(0, 0), (1, 0), (2, 1)]),  # end to start
        ([], [(1, 0), (2, 1)], [(1, 0), (2, 1)]),  # empty start of a chain
        ([(0, 0), (2, 0)], [(1, 0), (2, 0), (2, 3)], [(0, 0), (2, 0), (2, 3)]),  # runs along the end first
        ([(0, 0), (4, 0)], [(1, 0), (3, 0)], [(0, 0), (4, 0)]),  # lies wholly on the receiver
        ([(0, 0), (1, 0)], [(5, 5), (6, 6)], [(0, 0), (1, 0), (5, 5), (6, 6)]),  # apart: straight on
    ],
)
def test_combine_with_joins_where_the_paths_meet(first, second, expected):
    a, b = line(*first), line(*second)
    assert xy(a.combine_with(b)) == expected
    assert xy(Polyline._concatenate(a, b)) == expected
    assert (xy(a), xy(b)) == (first, second)


def test_split_and_reverse():
    profile = line((0, 0), (2, 2), (4, 0))
    before, after = profile.split(Point(1, 1))
    assert (xy(before), xy(after)) == ([(0, 0), (1, 1)], [(1, 1), (2, 2), (4, 0)])
    assert xy(profile.split(Point(2, 2))[0]) == [(0, 0), (2, 2)]
    assert xy(profile.get_reversed_polyline()) == [(4, 0), (2, 2), (0, 0)]
    with pytest.raises(ValueError, match="does not lie on the polyline"):
        profile.split(Point(1, 0))


@pytest.mark.parametrize("inclusive, expected", [(True, [(1, 1), (2, 2), (3, 1)]), (False, [(2, 2)])])
def test_polyline_between_is_a_new_list_that_the_caller_may_extend(inclusive, expected):
    profile = line((0, 0), (2, 2), (4, 0))
    stretch = profile.get_polyline_between(Point(1, 1), Point(3, 1), inclusive=inclusive)
    assert xy(stretch) == expected
    stretch.points.append(Point(9, 9))
    assert xy(profile) == [(0, 0), (2, 2), (4, 0)]
    whole = profile.get_polyline_between(profile.start_point, profile.end_point, True)
    assert whole.points is not profile.points and xy(whole) == xy(profile)


@pytest.mark.parametrize(
    "other, expected",
    [
        ([(1, 0), (3, 0)], [[(1, 0), (2, 0), (3, 0)]]),
        ([(-1, 5), (1, 0), (5, 0)], [[(1, 0), (2, 0), (4, 0)]]),
        ([(0, 1), (2, 0), (4, 1)], []),  # touches at one point only
        ([(0, 0), (1, 0), (1, 1), (3, 1), (3, 0), (4, 0)], [[(0, 0), (1, 0)], [(3, 0), (4, 0)]]),
        ([(4, 0), (0, 0)], [[(0, 0), (2, 0), (4, 0)]]),  # other runs the opposite way
    ],
)
def test_find_overlaps_gives_one_polyline_per_connected_stretch(other, expected):
    assert [xy(found) for found in line((0, 0), (2, 0), (4, 0)).find_overlaps(line(*other))] == expected


@pytest.mark.parametrize(
    "other, expected",
    [
        ([(0, -1), (4, 3)], [(1, 0)]),
        ([(0, 1), (2, -1), (4, 1)], [(1, 0), (3, 0)]),
        ([(1, 0), (3, 0)], [(1, 0), (2, 0), (3, 0)]),  # a shared stretch: its ends and vertices
        ([(0, 5), (4, 5)], []),
        ([(2, 0), (2, 9)], [(2, 0)]),  # meets at a vertex
    ],
)
def test_intersections_with_polyline_in_order_along_the_receiver(other, expected):
    assert xy(line((0, 0), (2, 0), (4, 0)).intersections_with_polyline(line(*other))) == expected


@pytest.mark.parametrize(
    "x, expected",
    [(1, [(1, 1)]), (2, [(2, 2), (2, 5)]), (3, [(3, 5)]), (0, [(0, 0)]), (5, []), (-1, [])],
)
def test_intersections_with_x_location(x, expected):
    profile = line((0, 0), (2, 2), (2, 5), (4, 5))
    assert xy(profile.intersections_with_x_location(x)) == expected


def test_point_on_polyline_within_the_tolerance():
    profile = line((0, 0), (10, 0))
    assert profile.point_is_on_polyline(Point(5, 0.0000005))
    assert not profile.point_is_on_polyline(Point(5, 0.00001))
    assert not profile.point_is_on_polyline(Point(10.1, 0))


@pytest.mark.parametrize(
    "first, second, equal",
    [
        ([(0, 0), (10, 0)], [(0, 0), (4, 0), (10, 0)], True),  # extra vertex on the line
        ([(0, 0), (5, 0), (5, 2), (10, 2)], [(0, 0), (5, 0), (5, 1), (5, 2), (10, 2)], True),
        ([(0, 0), (10, 0)], [(0, 0), (5, 1), (10, 0)], False),
        ([(0, 0), (10, 0)], [(4, 0), (20, 0)], True),  # the same line over the shared x range
        ([(0, 0), (10, 0)], [(20, 0), (30, 0)], False),  # no shared x range
        ([], [], True),
    ],
)
def test_is_equal_to_compares_lines_over_the_shared_x_range(first, second, equal):
    assert line(*first).is_equal_to(line(*second)) is equal
    assert line(*second).is_equal_to(line(*first)) is equal


@pytest.mark.parametrize(
    "points, loose, strict",
    [([(0, 0), (1, 1), (2, 0)], True, True), ([(0, 0), (1, 0), (1, 5), (2, 0)], True, False),
     ([(0, 0), (2, 0), (1, 1)], False, False)],
)
def test_is_monotonic_ascending_x(points, loose, strict):
    assert line(*points).is_monotonic_ascending_x(False) is loose
    assert line(*points).is_monotonic_ascending_x() is strict


@pytest.mark.parametrize(
    "a, b, lowest, expected",
    [
        ([(0, 0), (10, 10)], [(0, 5), (10, 5)], True, [(0, 0), (5, 5), (10, 5)]),
        ([(0, 0), (10, 10)], [(0, 5), (10, 5)], False, [(0, 5), (5, 5), (10, 10)]),
        # different x ranges: the envelope covers the range both profiles share
        ([(0, 0), (10, 0)], [(-5, 3), (5, -2), (20, -2)], True, [(0, 0), (1, 0), (5, -2), (10, -2)]),
        # a vertical section of the chosen profile is kept
        ([(0, 0), (5, 0), (5, 4), (10, 4)], [(0, 2), (10, 2)], True, [(0, 0), (5, 0), (5, 2), (10, 2)]),
        ([(0, 1), (10, 1)], [(0, 1), (10, 1)], True, [(0, 1), (10, 1)]),
    ],
)
def test_lowest_or_highest_profile(a, b, lowest, expected):
    result = Polyline.get_lowest_or_highest_profile_x(line(*a), line(*b), lowest=lowest)
    assert type(result) is Polyline
    assert result.is_equal_to(line(*expected)) and (xy(result)[0], xy(result)[-1]) == (expected[0], expected[-1])


def test_polygon_takes_an_open_ring_with_an_area():
    polygon = Polygon([Point(0, 0), Point(4, 0), Point(4, 2), Point(0, 2)])
    assert polygon.centroid == (2, 1, 0) and polygon.material is None
    polygon.material = "m"
    assert polygon.material == "m"


@pytest.mark.parametrize(
    "points",
    [[(0, 0), (1, 0)], [(0, 0), (1, 0), (2, 0)], [(0, 0), (1, 0), (1, 1), (0, 0)]],
    ids=["two points", "no area", "closed"],
)
def test_polygon_rejects_a_ring(points):
    with pytest.raises(ValueError):
        Polygon([Point(x, y) for x, y in points])
