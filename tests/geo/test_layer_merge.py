import pytest

from hadrel.core import Color
from hadrel.geo import Soil, SoilLayer, SoilLayout

from hadrel_test_geo import layout, levels


def weighted(*pairs):
    """The thickness-weighted mean, joined pair by pair from the top as the merge does."""
    (t1, x), *rest = pairs
    for t2, y in rest:
        x, t1 = (t1 * x + t2 * y) / (t1 + t2), t1 + t2
    return x


@pytest.mark.parametrize("layers, merged_levels, merged_properties", [
    pytest.param([("Sand", 0, -10, {"A": 5}), ("Sand", -10, -50, {"A": 2})],
                 [("Sand", 0, -50)], [{"A": 2.6}], id="two layers"),
    pytest.param([("Sand", 0, -1, {"A": 2}), ("Sand", -1, -2, {"A": 2})],
                 [("Sand", 0, -2)], [{"A": 2.0}], id="integers become a float"),
    pytest.param([("Sand", 0, -1.5, {"A": 1.0, "B": 7}), ("Sand", -1.5, -4, {"A": 3.0, "B": 9}),
                  ("Sand", -4, -4.5, {"A": 2.5, "B": 1})],
                 [("Sand", 0, -4.5)],
                 [{"A": weighted((1.5, 1.0), (2.5, 3.0), (0.5, 2.5)), "B": weighted((1.5, 7), (2.5, 9), (0.5, 1))}],
                 id="three layers"),
    pytest.param([("Sand", 0, -1, {"A": 1}), ("Clay", -1, -2, {"A": 1}), ("Sand", -2, -3, {"A": 1})],
                 [("Sand", 0, -1), ("Clay", -1, -2), ("Sand", -2, -3)], [{"A": 1}] * 3, id="only neighbours"),
    pytest.param([("Sand", 0, -1, {"wet": True, "code": "S", "A": 1}), ("Sand", -1, -3, {"A": 4, "code": "S", "wet": True})],
                 [("Sand", 0, -3)], [{"wet": True, "code": "S", "A": 3.0}], id="equal booleans and texts, any key order"),
    pytest.param([("Sand", 0, -1, {}), ("Sand", -1, -2, {})], [("Sand", 0, -2)], [{}], id="empty properties"),
    pytest.param([("Sand", 0, 0, {"wet": False}), ("Sand", 0, 0, {"wet": False})], [("Sand", 0, 0)],
                 [{"wet": False}], id="zero thickness without numbers"),
    pytest.param([("Sand", 0, -1)], [("Sand", 0, -1)], [{}], id="one layer"),
    pytest.param([], [], [], id="no layer"),
])
def test_merge(layers, merged_levels, merged_properties):
    made = layout(*layers)
    listed, first = made.layers, made.layers[:1]
    made._merge_adjacent_same_soil_layers()
    assert made.layers is listed and made.layers[:1] == first
    assert levels(made) == merged_levels
    assert [layer.properties for layer in made.layers] == merged_properties
    for layer, expected in zip(made.layers, merged_properties):
        assert list(layer.properties) == list(expected)
        assert all(type(layer.properties[key]) is type(value) for key, value in expected.items())


def test_merge_keeps_the_upper_objects():
    sand, red_sand = Soil("Sand", Color(1, 1, 1)), Soil("Sand", Color(255, 0, 0))
    upper, lower = SoilLayer(sand, 0, -1, {"A": 1.0}), SoilLayer(red_sand, -1, -2, {"A": 2.0})
    properties = upper.properties
    made = SoilLayout([upper, lower])
    made._merge_adjacent_same_soil_layers()
    assert made.layers == [upper] and upper.soil is sand and upper.properties is properties
    assert (lower.bottom_of_layer, lower.properties) == (-2, {"A": 2.0})


def test_upper_layer_without_properties_drops_the_lower_ones():
    made = layout(("Sand", 0, -1), ("Sand", -1, -2, {"A": 1}))
    made.layers[0].properties = None
    made._merge_adjacent_same_soil_layers()
    assert levels(made) == [("Sand", 0, -2)] and made.layers[0].properties is None


@pytest.mark.parametrize("upper, lower, error, message", [
    ({"a": 1, "b": 2}, {"a": 1, "c": 2}, AttributeError,
     "Cannot merge layers: layers do not share all properties. First layer properties: \n['a', 'b'], \n"
     " second layer properties: \n['a', 'c']"),
    ({}, {"a": 1}, AttributeError, None),
    ({"a": 1.0, "wet": True}, {"a": 3.0, "wet": False}, ValueError,
     "Cannot merge layers: values for property 'wet' do not match ('True' != 'False')."),
    ({"a": 1.0, "code": "S"}, {"a": 3.0, "code": "C"}, ValueError,
     "Cannot merge layers: values for property 'code' do not match ('S' != 'C')."),
    ({"a": 1.0, "n": None}, {"a": 3.0, "n": None}, NotImplementedError,
     "Cannot merge layers: values of property 'n' are of type '<class 'NoneType'>', which is not supported."),
    ({"a": 1.0, "n": [1]}, {"a": 3.0, "n": [1]}, NotImplementedError, "are of type '<class 'list'>'"),
    ({"a": 1.0, "n": 2}, {"a": 3.0, "n": "two"}, TypeError, None),
])
def test_a_pair_that_cannot_merge_stays_as_it_was_after_earlier_merges(upper, lower, error, message):
    made = layout(("Clay", 0, -1, {"k": 1.0}), ("Clay", -1, -2, {"k": 3.0}),
                  ("Sand", -2, -3, upper), ("Sand", -3, -4, lower))
    with pytest.raises(error) as raised:
        made._merge_adjacent_same_soil_layers()
    if message:
        assert message in str(raised.value)
    assert levels(made) == [("Clay", 0, -2), ("Sand", -2, -3), ("Sand", -3, -4)]
    assert made.layers[0].properties == {"k": 2.0}
    assert (made.layers[1].properties, made.layers[2].properties) == (upper, lower)


def test_zero_thickness_numbers_fail_with_the_division_error():
    made = layout(("Sand", 0, 0, {"A": 1.0}), ("Sand", 0, 0, {"A": 2.0}))
    with pytest.raises(ZeroDivisionError):
        made._merge_adjacent_same_soil_layers()
    assert made.number_of_layers == 2 and made.layers[0].properties == {"A": 1.0}


@pytest.mark.parametrize("t1, x, t2, y", [
    (10**10, 3, 3 * 10**9, 10**9 + 7),  # integer products beyond 2**53
    (1, 2**60 + 1, 1, 1),  # an integer beyond 2**53
    (0.1, 0.7, 0.2, 0.3),
    (2, 1.5, 10**17, 7),  # an int level beyond 2**53
])
def test_weighted_means_are_exactly_pythons(t1, x, t2, y):
    made = layout(("Sand", 0, -t1, {"A": x}), ("Sand", -t1, -t1 - t2, {"A": y}))
    upper, lower = (layer.thickness for layer in made.layers)
    made._merge_adjacent_same_soil_layers()
    expected = (upper * x + lower * y) / (upper + lower)
    assert made.layers[0].properties.A == expected and type(made.layers[0].properties.A) is float


def test_a_bool_is_kept_not_averaged():
    made = layout(("Sand", 0, -1, {"A": True}), ("Sand", -1, -3, {"A": 1}))
    made._merge_adjacent_same_soil_layers()
    assert made.layers[0].properties.A is True


@pytest.mark.parametrize("bottoms_and_tops, expected_bottoms", [
    ([(0, -1.5), (-2, -3)], [-2, -3]),
    ([(0, -2), (-1.5, -3)], [-1.5, -3]),
    ([(0, -2 + 1e-12), (-2, -3)], [-2 + 1e-12, -3]),
    ([(0, -1), (-1.2, -2), (-2, -7)], [-1.2, -2, -7]),
])
def test_rechaining(bottoms_and_tops, expected_bottoms):
    made = layout(*[("Sand" if index % 2 else "Clay", top, bottom) for index, (top, bottom) in enumerate(bottoms_and_tops)])
    made._update_bottom_depth()
    assert [layer.bottom_of_layer for layer in made.layers] == expected_bottoms


def test_rechaining_needs_numbers():
    made = layout(("Sand", 0, "a"), ("Clay", -1, -2))
    with pytest.raises(TypeError, match="must be real number, not str"):
        made._update_bottom_depth()


def test_update_layers_merges_then_rechains():
    made = layout(("Sand", 0, -1, {"A": 1.0}), ("Sand", -1.5, -3, {"A": 2.0}), ("Clay", -3.5, -4))
    made.update_layers()
    assert levels(made) == [("Sand", 0, -3.5), ("Clay", -3.5, -4)]
    assert made.layers[0].properties.A == pytest.approx((1 * 1.0 + 1.5 * 2.0) / 2.5)


def test_subclasses_decide_equality_and_thickness():
    class CaselessSoil(Soil):
        def __eq__(self, other):
            return self.name.lower() == other.name.lower()

    class EvenLayer(SoilLayer):
        thickness = 1.0

    upper = EvenLayer(CaselessSoil("Sand", Color(1, 1, 1)), 0, -1, {"A": 1.0})
    lower = EvenLayer(Soil("sand", Color(1, 1, 1)), -1, -9, {"A": 3.0})
    made = SoilLayout([upper, lower])
    made._merge_adjacent_same_soil_layers()
    assert made.layers == [upper] and upper.properties.A == 2.0 and upper.bottom_of_layer == -9


def test_a_property_name_whose_comparison_empties_the_properties():
    """Finding a name in the lower layer's properties may call its __eq__, which may change the
    upper layer's; the merge works on the properties it read."""
    class Name(str):
        __hash__ = str.__hash__

        def __eq__(self, other):
            upper.properties.clear()
            return str.__eq__(self, other)

    sand = Soil("Sand", Color(1, 1, 1))
    upper = SoilLayer(sand, 0, -1, {Name("A"): float("1.5")})
    made = SoilLayout([upper, SoilLayer(sand, -1, -3, {"A": float("3.0")})])
    made._merge_adjacent_same_soil_layers()
    assert made.layers == [upper] and upper.properties == {"A": 2.5} and upper.bottom_of_layer == -3
