"""Free loads placed by XY coordinates: the checks of the surface load and the entries of the three kinds."""
import pytest

import hadrel.external.scia.object as scia

Free = scia.FreeLoad
Surface = scia.FreeSurfaceLoad
Distribution = Surface.Distribution
SQUARE = [(0, 0), (4, 0), (4, 4), (0, 4)]


@pytest.fixture
def case():
    group = scia.LoadGroup(1, "G", scia.LoadGroup.LoadOption.VARIABLE, scia.LoadGroup.RelationOption.STANDARD,
                           scia.LoadGroup.LoadTypeOption.CAT_B)
    return scia.VariableLoadCase(3, "LC3", "live", group, scia.LoadCase.VariableLoadType.STATIC,
                                 scia.LoadCase.Specification.SNOW)


def body(load):
    return {key: value for key, value in load._serialize()[type(load).__name__].items()
            if key not in ("object_id", "name")}


def test_a_free_line_load_writes_its_defaults(case, written):
    load = scia.FreeLineLoad(1, "l", case, (0, 0), (5, 0.5), Free.Direction.Z, -1.0, -2.0)
    assert list(written(load)["FreeLineLoad"].items())[2:] == [
        ("point_1", [0, 0]), ("point_2", [5, 0.5]), ("load_case", 3), ("direction", 2), ("distribution", 1),
        ("magnitude_1", -1.0), ("magnitude_2", -2.0), ("select", 0), ("location", 0), ("load_type", 0),
        ("validity", 0), ("c_sys", 0)]
    assert load.load_case is case and (load.point_1, load.magnitude_2) == ((0, 0), -2.0)
    explicit = scia.FreeLineLoad(1, "l", case, (0, 0), (5, 0.5), Free.Direction.Z, -1.0, -2.0,
                                 scia.FreeLineLoad.Distribution.TRAPEZOIDAL, Free.Validity.ALL, Free.Type.FORCE,
                                 Free.Select.AUTO, Free.CSys.GLOBAL, Free.Location.LENGTH)
    assert body(explicit) == body(load)


def test_a_free_line_load_passes_its_system_on_as_the_coordinate_system(case):
    load = scia.FreeLineLoad(1, "l", case, (0, 0), (1, 0), Free.Direction.X, 1.0, 1.0,
                             scia.FreeLineLoad.Distribution.UNIFORM, None, select=Free.Select.SELECT,
                             system=Free.CSys.LOAD_LCS, location=Free.Location.PROJECTION)
    written = body(load)
    assert (written["distribution"], written["select"], written["c_sys"], written["location"]) == (0, 1, 2, 1)
    assert "validity" not in written and written["load_type"] == 0


def test_a_free_point_load_writes_its_keys_in_order(case, written):
    load = scia.FreePointLoad(2, "p", case, Free.Direction.Y, 1000.0, (1.5, 2.5))
    assert list(written(load)["FreePointLoad"].items())[2:] == [
        ("load_case", 3), ("direction", 1), ("select", 0), ("magnitude", 1000.0), ("position", [1.5, 2.5]),
        ("load_type", 0), ("validity", 0), ("c_sys", 0)]
    explicit = scia.FreePointLoad(2, "p", case, Free.Direction.Y, 1000.0, (1.5, 2.5), Free.Type.FORCE,
                                  Free.Validity.ALL, Free.Select.AUTO, Free.CSys.GLOBAL)
    assert body(explicit) == body(load)
    assert "validity" not in body(scia.FreePointLoad(2, "p", case, Free.Direction.Y, 1.0, (0, 0), validity=None))


@pytest.mark.parametrize("points", [None, [], SQUARE[:2]], ids=["none", "empty", "two"])
def test_a_free_surface_needs_a_polygon_before_anything_else(case, points):
    with pytest.raises(ValueError, match="^Polygon must have at least 3 points$"):
        Surface(1, "s", case, Free.Direction.Z, -5.0, points=points)


@pytest.mark.parametrize(
    ("distribution", "q2", "q3", "message"),
    [
        (Distribution.DIR_X, None, None, "q2 should be defined with distribution = Distribution.DIR_X."),
        (Distribution.DIR_Y, None, 1.0, "q2 should be defined with distribution = Distribution.DIR_Y."),
        (None, None, None, "q2 should be defined with distribution = None."),
        (None, 1.0, None, "q3 should be defined with distribution = None."),
        (Distribution.POINTS, 1.0, None, "q3 should be defined with distribution = Distribution.POINTS."),
    ],
    ids=["dir-x", "dir-y", "points-by-default-q2", "points-by-default-q3", "points-q3"],
)
def test_a_free_surface_needs_the_magnitudes_of_its_distribution(case, distribution, q2, q3, message):
    with pytest.raises(ValueError) as raised:
        Surface(1, "s", case, Free.Direction.Z, -5.0, q2, q3, SQUARE[:3], distribution)
    assert str(raised.value) == message


@pytest.mark.parametrize(
    ("distribution", "q2", "q3", "expected"),
    [
        (Distribution.UNIFORM, None, None, {"distribution": 0}),
        (Distribution.DIR_X, -1.0, None, {"q2": -1.0, "distribution": 1}),
        (Distribution.DIR_Y, 0, None, {"q2": 0, "distribution": 2}),
        (None, -1.0, -2.0, {"q2": -1.0, "q3": -2.0}),
    ],
    ids=["uniform", "dir-x", "dir-y-at-zero", "points-by-default"],
)
def test_a_free_surface_writes_the_magnitudes_given(case, written, distribution, q2, q3, expected):
    load = Surface(1, "s", case, Free.Direction.Z, -5.0, q2, q3, SQUARE, distribution)
    assert list(written(load)["FreeSurfaceLoad"].items())[2:] == [
        ("load_case", 3), ("direction", 2), ("q1", -5.0), ("points", [list(p) for p in SQUARE]), *expected.items()]
    assert load.distribution is (distribution or Distribution.POINTS)
    assert (load.q1, load.q2, load.q3) == (-5.0, q2, q3)


def test_a_free_surface_on_selected_planes(model, case, written):
    other = scia.Plane(41, "p2", 0.2, model.concrete)
    load = Surface(1, "s", case, Free.Direction.X, 1.0, None, None, SQUARE, Distribution.UNIFORM, Free.Type.FORCE,
                   Free.Validity.FROM_TO, Free.CSys.MEMBER_LCS, Free.Location.PROJECTION, [other, model.plane])
    assert load._select is Free.Select.SELECT
    assert list(written(load)["FreeSurfaceLoad"].items())[6:] == [
        ("load_type", 0), ("distribution", 0), ("validity", 3), ("selection", [41, 40]), ("c_sys", 1),
        ("location", 1)]
    assert load.selection == [other, model.plane]


@pytest.mark.parametrize("selection", [None, []], ids=["none", "empty"])
def test_a_free_surface_without_selection_is_placed_automatically(case, selection):
    load = Surface(1, "s", case, Free.Direction.X, 1.0, points=SQUARE, distribution=Distribution.UNIFORM,
                   selection=selection)
    assert load._select is Free.Select.AUTO and load.selection == []
    assert "selection" not in body(load) and "select" not in body(load)


def test_lists_read_from_a_free_surface_are_copies(model, case):
    points, selection = list(SQUARE), [model.plane]
    load = Surface(1, "s", case, Free.Direction.Z, 1.0, 1.0, 1.0, points, selection=selection)
    load.points.append((9, 9))
    load.selection.clear()
    assert load.points == SQUARE and load.points is not points
    assert load.selection == [model.plane]
