import math

import numpy
import pytest

from hadrel.geometry import Vector


def test_components_equality_and_repr():
    vector = Vector(1, 2.5, numpy.float64(-3))
    assert (vector.x, vector.y, vector.z) == (1, 2.5, -3)
    assert vector == Vector(1.0, 2.5, -3) and vector != Vector(1, 2.5, 3)
    assert Vector(0, 0.0, -0.0) == Vector(0, 0, 0)
    assert vector != (1, 2.5, -3)
    assert repr(Vector(1, 2, 3)) == "Vector(x=1, y=2, z=3)"


@pytest.mark.parametrize("a, b, product", [
    ((0, 0, 1), (1, 0, 0), (0, 1, 0)),
    ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
    ((1, 0, 0), (1, 0, 0), (0, 0, 0)),
    ((2, 3, 4), (5, 6, 7), (-3, 6, -3)),
])
def test_cross_product_in_order(a, b, product):
    assert Vector(*a).cross(Vector(*b)) == Vector(*product)


def test_whole_numbers_stay_whole():
    assert type(Vector(2, 3, 4).cross(Vector(5, 6, 7)).x) is int
    assert type((Vector(1, 2, 3) * 2).x) is int


def test_normalize_and_scale():
    unit = Vector(0, 3, -4).normalize()
    assert (unit.x, unit.y, unit.z) == (0.0, 0.6, -0.8)
    diagonal = Vector(1, 1, 1).normalize()
    assert math.isclose(math.hypot(diagonal.x, diagonal.y, diagonal.z), 1.0)
    assert unit * 1.5 == Vector(0, 0.8999999999999999, -1.2000000000000002) == 1.5 * unit
    source = Vector(1, 2, 3)
    assert source * 2 is not source and source == Vector(1, 2, 3)


def test_errors():
    with pytest.raises(ValueError, match="^A vector of length 0 has no direction$"):
        Vector(0, 0, 0).normalize()
    with pytest.raises(TypeError, match="^Vector component 'y' must be a number, not 'str'$"):
        Vector(1, "2", 3)
    with pytest.raises(TypeError):
        Vector(1, 2, 3) * Vector(1, 2, 3)
    with pytest.raises(TypeError):
        Vector(1, 2)
