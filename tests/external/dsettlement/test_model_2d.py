"""The 2-D settlement model: its cross-section of points, boundaries, PL-lines and
layers, its verticals and non-uniform loads, its checks and its document."""
import re
import time
from fractions import Fraction

import pytest

from hadrel.errors import ModelError
from hadrel.external.dsettlement import (CalculationModel, ConsolidationModel, DrainGrid, DrainType, Model2D,
                                         VerticalDrain, _NonUniformLoad)

KOPPEJAN, TERZAGHI = CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI
LIMITS_MESSAGE = "^First and last points must be on the left and right boundary limits respectively$"


def points(model, *coordinates):
    return [model.create_point(x, y) for x, y in coordinates]


def state(model):
    """What the model's operations may change, to compare before and after a refused call."""
    return (list(model._boundaries), list(model._pl_lines), model._phreatic_line, list(model._layers),
            list(model._verticals), dict(model._non_uniform_loads))


def test_a_new_model_holds_its_bottom_boundary_only(model_2d):
    assert model_2d._limits == (0.0, 100.0)
    document = model_2d._serialize()
    assert list(document)[18:] == ["model_type", "points", "curves", "boundaries", "pl_lines", "layers",
                                   "phreatic_line"]
    assert [document[key] for key in list(document)[18:]] == [
        1, [(0.0, 0.0, 0), (100.0, 0.0, 0)], [(1, 2)], [[1]], [], [], 0]
    assert model_2d.verticals == []


def point_unpacking_text(point):
    """What the running Python says when `x, z = point` fails, as a pattern."""
    try:
        x, z = point
    except ValueError as error:
        return f"^{re.escape(str(error))}$"
    raise AssertionError(f"{point!r} unpacks into two names")


@pytest.mark.parametrize("boundary_bottom, error, message", [
    ([(0.5, 0.0), (100.0, 0.0)], ModelError, LIMITS_MESSAGE),
    ([(0.0, 0.0), (0.0, 0.0), (100.0, 0.0)], ModelError, "^Curve cannot consist of duplicate points$"),
    ([(0.0, 0.0), (60.0, 5.0), (50.0, 6.0), (100.0, 6.0)], ModelError,
     "^Points of the boundary must be ascending in X-direction$"),
    ([(0.0, 0.0, 1.0), (100.0, 0.0)], ValueError, point_unpacking_text((0.0, 0.0, 1.0))),
    ([], IndexError, None),
])
def test_a_bottom_boundary_that_does_not_span_the_model_in_order_is_refused(boundary_bottom, error, message):
    with pytest.raises(error, match=message) as raised:
        Model2D(KOPPEJAN, TERZAGHI, boundary_bottom)
    assert raised.value.__cause__ is None


def test_a_vertical_step_in_a_boundary_is_accepted():
    model = Model2D(KOPPEJAN, TERZAGHI, [(0, 0), (50, 5), (50, 8), (100, 8)], limits=(0, 100))
    assert model._serialize_curves() == [(1, 2), (2, 3), (3, 4)]


def test_chains_share_the_curves_of_equal_segments(model_2d):
    first = points(model_2d, (0, 5), (50, 5), (100, 6))
    model_2d.create_layer(first, "Sand", 0, 0)
    second = points(model_2d, (0, 5), (50, 5), (100, 9))
    model_2d.create_layer(second, "Loam", 0, 0)
    shared = model_2d._boundaries[1].curves[0]
    assert model_2d._boundaries[2].curves[0] is shared and shared.p1 is first[0]
    assert model_2d._curves.count(shared) == 2
    # The second chain's new points are written, but every reference goes to the first equal point.
    assert model_2d._serialize_curves() == [(1, 2), (3, 4), (4, 5), (3, 4), (4, 8)]
    assert model_2d._serialize_boundaries() == [[1], [2, 3], [2, 5]]
    assert model_2d._create_curve(first[1], first[0]) is shared


def test_a_pl_line_along_a_boundary_consists_of_its_curves(model_2d):
    pl_line = model_2d.create_pl_line(points(model_2d, (0.0, 0.0), (100.0, 0.0)), is_phreatic=True)
    assert pl_line.curves[0] is model_2d._boundaries[0].curves[0] and pl_line == model_2d._boundaries[0]
    assert model_2d._serialize_curves() == [(1, 2), (1, 2)] and model_2d._serialize_pl_lines() == [[1]]
    assert model_2d._serialize()["phreatic_line"] == 1


def test_an_equal_boundary_is_the_one_the_model_holds(model_2d):
    model_2d.create_layer(points(model_2d, (0, 5), (100, 5)), "Sand", 0, 0)
    held = list(model_2d._boundaries)
    assert model_2d._create_boundary(points(model_2d, (0.0, 5.0), (100.0, 5.0))) is held[1]
    assert model_2d._boundaries == held and len(model_2d._points) == 6


def test_boundaries_are_kept_lowest_first(model_2d):
    top = model_2d._create_boundary(points(model_2d, (0, 5), (100, 5)))
    low = model_2d._create_boundary(points(model_2d, (0, -5), (100, -5)))
    level = model_2d._create_boundary(points(model_2d, (0, -10), (50, 0), (100, 0)))
    assert low.area_above_horizontal() == -500
    assert model_2d._boundaries == [low, level, model_2d._boundaries[2], top]
    assert model_2d._boundaries[2].points[0].y == 0.0  # the bottom boundary has the same area as `level`


@pytest.mark.parametrize("coordinates, message", [
    ([(0.0001, 0), (100, 0)], LIMITS_MESSAGE),
    ([(0, 0), (100, 0), (99.5, 1)], LIMITS_MESSAGE),
    ([(0, 4), (60, 5), (50, 6), (100, 6)], "^Points of the pl-line must be ascending in X-direction$"),
    ([(0, 4), (0, 4), (100, 6)], "^Curve cannot consist of duplicate points$"),
])
def test_a_refused_pl_line_leaves_the_model_unchanged(model_2d, coordinates, message):
    before = state(model_2d)
    with pytest.raises(ModelError, match=message) as raised:
        model_2d.create_pl_line(points(model_2d, *coordinates))
    assert raised.value.__cause__ is None and state(model_2d) == before


def test_a_second_phreatic_line_is_refused_before_it_joins_the_model(model_2d):
    phreatic = model_2d.create_pl_line(points(model_2d, (0, 4), (100, 4)), True)
    before = state(model_2d)
    with pytest.raises(ModelError, match="^Phreatic line is already set: 1$"):
        model_2d.create_pl_line(points(model_2d, (0, 3), (100, 3)), True)
    assert state(model_2d) == before
    # An equal PL-line is the one the model holds, whatever it asks for.
    assert model_2d.create_pl_line(points(model_2d, (0, 4.0), (100, 4.0)), True) is phreatic
    assert len(model_2d._pl_lines) == 1


def test_pl_line_99_would_read_as_interpolation_and_is_refused(model_2d):
    for level in range(98):
        model_2d.create_pl_line(points(model_2d, (0, level), (100, level)))
    before = state(model_2d)
    with pytest.raises(ModelError, match="^A model can hold at most 98 pl-lines: 99 stands for interpolation$"):
        model_2d.create_pl_line(points(model_2d, (0, 98), (100, 98)))
    assert state(model_2d) == before
    assert model_2d.create_pl_line(points(model_2d, (0, 97), (100, 97))) is model_2d._pl_lines[97]


# ---- Layers ------------------------------------------------------------------------------

@pytest.mark.parametrize("material, top, bottom, message", [
    ("Clay", 0, 0, "^Material with name 'Clay' does not exist$"),
    ("Sand", 5, 0, "^'pl_line_top' must be 0 or 99 or of type _PlLine created with 'create_pl_line'$"),
    ("Sand", 0, 5, "^'pl_line_bottom' must be 0 or 99 or of type _PlLine created with 'create_pl_line'$"),
    ("Sand", 5, 5, "^'pl_line_top' must be"),
    ("Sand", 0, 99, r"^Interpolation value for pl-line \(99\) cannot be assigned to bottom of geometry\.$"),
])
def test_a_layer_with_a_wrong_setting_is_refused_and_changes_nothing(model_2d, material, top, bottom, message):
    before = state(model_2d)
    with pytest.raises(ModelError, match=message):
        model_2d.create_layer(points(model_2d, (0, 5), (100, 5)), material, top, bottom)
    assert state(model_2d) == before


@pytest.mark.parametrize("coordinates", [
    [(0.0, 0.0), (100.0, 0.0)],  # the bottom boundary again
    [(0, -2), (100, -2)],  # below the bottom boundary: it would become the lowest
])
def test_a_first_layer_whose_top_is_its_bottom_is_refused_and_changes_nothing(model_2d, coordinates):
    before = state(model_2d)
    with pytest.raises(ModelError, match=r"^Boundary top is similar to boundary bottom\.$"):
        model_2d.create_layer(points(model_2d, *coordinates), "Sand", 0, 0)
    assert state(model_2d) == before and len(model_2d._boundaries) == 1


def test_layers_stack_from_the_bottom_up(model_2d):
    phreatic = model_2d.create_pl_line(points(model_2d, (0, 4), (100, 4)), True)
    lower = model_2d.create_layer(points(model_2d, (0, 5), (100, 5)), "Sand", 99, phreatic)
    upper = model_2d.create_layer(points(model_2d, (0, 8), (100, 8)), "Peat", 0, 99)
    assert upper.boundary_bottom is lower.boundary_top and lower.boundary_bottom is model_2d._boundaries[0]
    assert (upper.material, upper.pl_line_top, upper.pl_line_bottom) == ("Peat", 0, 99)
    assert model_2d._serialize_layers() == [
        {"material": "Sand", "boundary_top": 1, "boundary_bottom": 0, "pl_top": 99, "pl_bottom": 1},
        {"material": "Peat", "boundary_top": 2, "boundary_bottom": 1, "pl_top": 0, "pl_bottom": 99}]
    with pytest.raises(ModelError, match=r"^Boundary top is similar to boundary bottom\.$"):
        model_2d.create_layer(points(model_2d, (0, 8), (100, 8)), "Peat", 0, 0)


def test_a_lower_boundary_added_later_shifts_the_numbers_in_the_layers(model_2d):
    model_2d.create_layer(points(model_2d, (0, 5), (100, 5)), "Sand", 0, 0)
    model_2d._create_boundary(points(model_2d, (0, -5), (100, -5)))
    assert model_2d._serialize_layers()[0]["boundary_top"] == 2
    assert model_2d._serialize_layers()[0]["boundary_bottom"] == 1


# ---- Equal points and curves, found as list.index finds them ------------------------------

NAN = float("nan")


class Hashless(float):
    """A number of an app's own: equal as a float is, but not hashable."""
    __hash__ = None


@pytest.mark.parametrize("stray, middle, referenced", [
    ((50, 5), (50.0, 5.0), True),  # 1 equals 1.0
    ((True, 5.0), (1.0, 5.0), True),  # True equals 1
    (("50", "5"), (50, 5), False),  # a text equals no number
    ((Fraction(50), 5.0), (50.0, 5.0), True),
    ((Hashless(50.0), 5.0), (50.0, 5.0), True),
    ((NAN, 5.0), (NAN, 5.0), True),  # the very same NaN
    ((float("nan"), 5.0), (NAN, 5.0), False),  # another NaN
], ids=["int and float", "True and 1", "text", "Fraction", "unhashable", "same NaN", "other NaN"])
def test_each_curve_end_is_numbered_by_the_first_equal_point(model_2d, stray, middle, referenced):
    model_2d.create_point(*stray)
    model_2d.create_layer(points(model_2d, (0.0, 5.0), middle, (100.0, 5.0)), "Sand", 0, 0)
    middle_number = 3 if referenced else 5
    assert model_2d._serialize_curves() == [(1, 2), (4, middle_number), (middle_number, 6)]


@pytest.fixture
def zigzag(model_2d):
    """A layer whose top runs up, down and up again at x 50: its second and fourth curves are
    equal but two objects, and the second is the first equal one."""
    layer = model_2d.create_layer(points(model_2d, (0, 0), (50, 0), (50, 5), (50, 0), (50, 5), (100, 5)),
                                  "Sand", 0, 0)
    curves = layer.boundary_top.curves
    assert curves[1] == curves[3] and curves[1] is not curves[3]
    return curves


@pytest.mark.parametrize("p1, p2, found, numbers", [
    ((50.0, 0.0), (50.0, 5.0), 1, [2, 3, 9]),
    ((50, False), (Fraction(50), 5), 1, [2, 3, 9]),
    ((50, 5), (50, 0), 2, [7, 4, 9]),  # a vertical curve keeps the order of its points
])
def test_the_first_equal_curve_of_the_model_is_the_one_found(model_2d, zigzag, p1, p2, found, numbers):
    assert model_2d._create_curve(*points(model_2d, p1, p2)) is zigzag[found]
    upper = model_2d.create_layer(points(model_2d, (0, 0), p1, p2, (100, 8)), "Sand", 0, 0)
    assert upper.boundary_top.curves[1] is zigzag[found]
    # The curve list: the bottom boundary's curve, the zigzag's five, the upper layer's three.
    assert model_2d._serialize_boundaries() == [[1], [2, 3, 4, 3, 6], numbers]


def test_an_apps_own_curve_maker_makes_every_curve():
    made = []

    class Recorded(Model2D):
        def _create_curve(self, p1, p2):
            made.append(((p1.x, p1.y), (p2.x, p2.y)))
            return super()._create_curve(p1, p2)

    model = Recorded(KOPPEJAN, TERZAGHI, [(0.0, 0.0), (100.0, 0.0)])
    model.create_layer(points(model, (0, 5), (50, 5), (100, 5)), "Sand", 0, 0)
    assert made == [((0.0, 0.0), (100.0, 0.0)), ((0, 5), (50, 5)), ((50, 5), (100, 5))]


def test_a_large_cross_section_is_built_and_written_in_linear_time():
    """Boundaries of 1,000 points: each curve and each number is found through an index, where a walk
    over the model's curves and points for each took seconds."""
    xs = [i / 10 for i in range(1000)] + [100.0]
    started = time.process_time()
    model = Model2D(KOPPEJAN, TERZAGHI, [(x, 0.0) for x in xs])
    phreatic = model.create_pl_line(points(model, *((x, 4.0) for x in xs)), True)
    model.create_layer(points(model, *((x, 5.0) for x in xs)), "Sand", phreatic, phreatic)
    model.create_layer(points(model, *((x, 5.0 if x < 50 else 6.0) for x in xs)), "Sand", phreatic, 99)
    document = model._generate_input()
    assert time.process_time() - started < 2.0
    assert document["boundaries"][2][:499] == document["boundaries"][1][:499]
    assert len(document["curves"]) == 4 * 1000


# ---- Verticals ---------------------------------------------------------------------------

def test_verticals_are_unique_and_kept_in_ascending_x(model_2d):
    first = model_2d.create_vertical(50.0)
    model_2d.create_vertical(45.0)
    assert model_2d.create_vertical(50) is first
    assert [vertical.x for vertical in model_2d.verticals] == [45.0, 50.0]
    assert [vertical.x for vertical in (model_2d.create_vertical(0.0), model_2d.create_vertical(100.0))] == [0.0, 100.0]
    assert model_2d._serialize()["verticals"] == [{"x": 0.0}, {"x": 45.0}, {"x": 50.0}, {"x": 100.0}]


@pytest.mark.parametrize("x, message", [
    (-5.0, r"Vertical with x-coordinate -5.0 is smaller than left limit of geometry \(0.0\)\."),
    (101, r"Vertical with x-coordinate 101 is greater than right limit of geometry \(100.0\)\."),
])
def test_a_vertical_outside_the_limits_is_refused(model_2d, x, message):
    with pytest.raises(ModelError, match=f"^{message}$"):
        model_2d.create_vertical(x)
    assert model_2d.verticals == []


# ---- Non-uniform loads ---------------------------------------------------------------------

@pytest.fixture
def embankment():
    """A model whose boundaries hold the points (25, 10.0) and (75, 10.0)."""
    model = Model2D(KOPPEJAN, TERZAGHI, [(0, 0), (100, 0)])
    model.create_layer(points(model, (0, 10.0), (25, 10.0), (75, 10.0), (100, 10.0)), "Sand", 0, 0)
    return model


def test_a_non_uniform_load_starts_and_ends_on_points_of_the_model(embankment):
    outline = [(25, 10.0), (50.0, 12.0), (75, 10.0)]
    load = embankment.create_non_uniform_load("dike", outline)
    assert load.points is outline
    # A second load may start and end on points of the first one's outline.
    embankment.create_non_uniform_load("berm", [(50.0, 12), (60.0, 14.0), (60.0, 14.0), (75.0, 10.0)], -1)
    assert embankment._serialize()["non_uniform_loads"] == [
        {"name": "dike", "points": outline, "time": 0, "end_time": 0, "gamma_dry": 10.0, "gamma_wet": 10.0,
         "temporary": False},
        {"name": "berm", "points": [(50.0, 12), (60.0, 14.0), (60.0, 14.0), (75.0, 10.0)], "time": -1,
         "end_time": 0, "gamma_dry": 10.0, "gamma_wet": 10.0, "temporary": False}]
    assert load._serialize("another name")["name"] == "dike"


@pytest.mark.parametrize("name, outline, options, message", [
    ("x" * 26, [(24, 10.0), (75, 10.0)], {}, r"Name of non-uniform load can be max 25 characters long \(is 26 for "
                                             r"x{26}\)\."),
    ("dike", [(24, 10.0), (75, 10.0)], {}, r"First point of non-uniform load \(24, 10.0\) is not in points or in "
                                           r"points of non-uniform load\."),
    ("dike", [(25, 10.0), (76, 10.0)], {}, r"Last point of non-uniform load \(76, 10.0\) is not in points or in "
                                           r"points of non-uniform load\."),
    ("dike", [(25, 10.0), (75, 10.0)], {"time": 10}, r"time \(10\) cannot exceed end_time \(0\)\."),
    ("dike", [(25, 10.0), (80, 2), (50, 3), (75, 10.0)], {"time": 1, "end_time": 5, "temporary": True},
     r"Points not monotonic ascending for x-coordinate: \[\(25, 10.0\), \(80, 2\), \(50, 3\), \(75, 10.0\)\]"),
    ("dike", [(75, 10.0), (25, 10.0)], {"time": 3, "end_time": 2}, r"time \(3\) cannot exceed end_time \(2\)\."),
])
def test_a_refused_non_uniform_load_is_not_kept(embankment, name, outline, options, message):
    with pytest.raises(ModelError, match=f"^{message}$"):
        embankment.create_non_uniform_load(name, outline, **options)
    assert embankment._non_uniform_loads == {}


def test_non_uniform_load_names_are_unique_apart_from_uniform_loads(embankment):
    embankment.create_uniform_load("dike", 0, 1.0, 1.0, 0.0)
    name = "d" * 25
    embankment.create_non_uniform_load(name, [(25, 10.0), (75, 10.0)], 10, 10)
    with pytest.raises(ModelError, match=f"^Non-uniform load with name '{name}' already exists\\.$"):
        embankment.create_non_uniform_load(name, [(25, 10.0), (75, 10.0)])
    embankment.create_non_uniform_load("dike", [(25, 10.0), (75, 10.0)])
    assert list(embankment._non_uniform_loads) == [name, "dike"]


def test_the_x_order_is_read_one_point_at_a_time():
    with pytest.raises(ModelError, match="^Points not monotonic ascending"):
        _NonUniformLoad("dike", [(0, 0), (5, 2), (4, 2), (6, 1, 9)])
    with pytest.raises(ValueError, match="too many values to unpack"):
        _NonUniformLoad("dike", [(0, 0), (5, 2, 9)])


# ---- Checks and drain levels -----------------------------------------------------------------

def test_the_checks_of_a_complete_2d_model(model_2d):
    with pytest.raises(ModelError, match=r"^Model should have at least 1 layer\.$") as raised:
        model_2d._validate()
    assert raised.value.__cause__ is None
    model_2d.create_layer(points(model_2d, (0, 5), (100, 5)), "Sand", 0, 0)
    model_2d.create_layer(points(model_2d, (0, 7), (100, 7)), "Sand", 99, 99)
    with pytest.raises(ModelError, match=r"^pl_line_top for top layer cannot have interpolation value \(99\): 99$"):
        model_2d._validate()
    model_2d.create_layer(points(model_2d, (0, 9), (100, 9)), "Sand", 0, 99)
    with pytest.raises(ModelError, match=r"^No phreatic line is set for the model\.$"):
        model_2d._validate()
    model_2d.create_pl_line(points(model_2d, (0, 4), (100, 4)), True)
    model_2d._validate()


def test_the_drain_levels_are_the_highest_points_of_the_outer_boundaries():
    drain = VerticalDrain(DrainType.STRIP, 0.0, 100.0, 2.0, 1.0, 0.1, 0.003, grid=DrainGrid.TRIANGULAR,
                          start_of_drainage=0.0, phreatic_level_in_drain=0.0)
    model = Model2D(KOPPEJAN, TERZAGHI, [(0.0, 0.0), (100.0, 2.5)], vertical_drain=drain)
    for level in ("_min_vertical_drains", "_max_vertical_drains"):
        with pytest.raises(ModelError, match="^Create at least 1 layer$"):
            getattr(model, level)
    with pytest.raises(ModelError, match="^Create at least 1 layer$"):
        model._validate()
    model.create_layer(points(model, (0.0, 5.0), (100.0, 7.5)), "Sand", 0, 0)
    assert (model._min_vertical_drains, model._max_vertical_drains) == (2.5, 7.5)
    with pytest.raises(ModelError, match=r"'bottom_position' \(2.0\) must be between top and bottom limits "
                                         r"\(2.5 - 7.5\)$"):
        model._validate()
