import pytest
from hadrel_test_geo import layout, polyline, soil, xy

from hadrel.geo import PositionalSoilLayout, SoilLayer, SoilLayout, SoilLayout2D, _check_soil_layouts

GROUND = polyline((0, 20), (5, 22), (10, 20))


def positional(x, *layers):
    return PositionalSoilLayout(x, layout(*layers).layers)


def two_layers(x, middle=10):
    return positional(x, ("Sand", middle, 0), ("Clay", 18, middle))


@pytest.mark.parametrize(
    "layouts, message",
    [
        ([two_layers(0)], "A SoilLayout2D needs at least 2 positional soil layouts."),
        ([two_layers(5), positional(0, ("Sand", 1, 0))], "X locations of positional soil layouts are not ascending."),
        ([two_layers(0), positional(5, ("Clay", 18, 10), ("Sand", 10, 0))],
         "SoilLayout is not ordered from bottom to top or not continuous"),
        ([two_layers(0), positional(5, ("Sand", 10, 0), ("Clay", 18, 10.5))], "not ordered from bottom to top"),
        ([two_layers(0), two_layers(5), positional(10.0, ("Sand", 1, 0))],
         "Number of soil layers is not identical in all soil layouts for soil layout at 10.0"),
        ([two_layers(0), positional(5, ("Sand", 10, 0), ("Clay", 18, 10, {"k": 1}))],
         "Soil layer 1 is not identical in all soil layouts"),
        ([two_layers(0), positional(5, ("Sand", 10, 0), ("Peat", 18, 10))],
         "The soil in layer 1 is not identical in all soil layouts"),
    ],
)
def test_check_soil_layouts(layouts, message):
    with pytest.raises(ValueError, match=message):
        _check_soil_layouts(layouts)


def test_check_passes_equal_x_small_gaps_and_other_colours():
    other_colour = positional(5, ("Sand", 10 + 1e-10, 0), ("Clay", 18, 10))
    other_colour.layers[0].soil = soil("Peat")
    other_colour.layers[0].soil.name = "Sand"
    assert _check_soil_layouts([two_layers(0), two_layers(0), other_colour]) is None


def test_layers_run_straight_between_locations_capped_by_the_ground():
    layout2d = SoilLayout2D.from_positional_soil_layouts([two_layers(0, 10), two_layers(10, 21)], GROUND)
    sand, clay = layout2d.layers
    assert clay.top_profile is GROUND
    assert sand.top_profile.is_equal_to(polyline((0, 10), (28 / 3, 10 + 1.1 * 28 / 3), (10, 20)))  # capped
    assert sand.top_y_coordinate(5) == 15.5
    assert clay.bottom_profile.is_equal_to(sand.top_profile) and sand.soil.name == "Sand"
    assert xy(sand.bottom_profile)[0] == (0, 0) and layout2d.piezo_lines == []


def test_a_layer_above_the_ground_keeps_zero_thickness_along_it():
    above = [positional(x, ("Sand", 10, 0), ("Clay", 30, 10), ("Peat", 40, 30)) for x in (0, 10)]
    layout2d = SoilLayout2D.from_positional_soil_layouts(above, GROUND)
    assert [layer.soil.name for layer in layout2d.layers] == ["Sand", "Clay", "Peat"]
    assert layout2d.layers[2].bottom_profile.is_equal_to(GROUND) and layout2d.layers[2].polygons() == []


def test_ground_profile_must_ascend_after_the_layouts_pass():
    with pytest.raises(ValueError, match="X values of top profile points are not ascending"):
        SoilLayout2D.from_positional_soil_layouts([two_layers(0), two_layers(10)], polyline((0, 20), (10, 20), (5, 20)))
    with pytest.raises(ValueError, match="soil layers are empty"):
        SoilLayout2D.from_positional_soil_layouts([PositionalSoilLayout(0, []), PositionalSoilLayout(10, [])], GROUND)


def test_from_single_soil_layout():
    single = layout(("Sand", 10, 0), ("Clay", 18, 10))
    layout2d = SoilLayout2D.from_single_soil_layout(single, 0, 10, GROUND)
    assert [(layer.left_boundary, layer.right_boundary) for layer in layout2d.layers] == [(0, 10), (0, 10)]
    assert layout2d.layers[0].top_profile.is_equal_to(polyline((0, 10), (10, 10)))
    with pytest.raises(ValueError, match="X locations of positional soil layouts are not ascending."):
        SoilLayout2D.from_single_soil_layout(single, 10, 0, GROUND)
    with pytest.raises(ValueError, match="not ordered from bottom to top"):
        SoilLayout2D.from_single_soil_layout(SoilLayout(list(reversed(single.layers))), 0, 10, GROUND)
