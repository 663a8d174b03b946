import pytest
from hadrel_test_geo import layout_2d, polyline, xy

from hadrel.geo import (PiezoLine, SoilLayout2D, _follow_left_portion_of_top_profile, _follow_old_layer_profiles,
                        _follow_right_portion_of_bottom_profile, _follow_right_portion_of_top_profile)
from hadrel.geometry import Point

WIDE = layout_2d(0, 10, [0, 5, 10], names=("Sand", "Clay"))
NARROW_ON_TOP = layout_2d(3, 6, [10, 12, 15], names=("Peat", "Sand"))


def names(layout):
    return [layer.soil.name for layer in layout.layers]


def spans(layout):
    return {(layer.left_boundary, layer.right_boundary) for layer in layout.layers}


@pytest.mark.parametrize(
    "layouts, expected_names, expected_span",
    [
        ((WIDE, NARROW_ON_TOP), ["Sand", "Clay", "Peat", "Sand"], (0, 10)),  # narrow on wide
        ((NARROW_ON_TOP, WIDE), ["Sand", "Clay", "Peat", "Sand"], (0, 10)),  # either order
        ((WIDE, layout_2d(10, 20, [0, 3, 10], names=("Peat", "Peat"))), ["Sand", "Clay", "Peat", "Peat"], (0, 20)),
        ((WIDE, layout_2d(-8, 0, [2, 7, 9], names=("Peat", "Peat"))), ["Sand", "Clay", "Peat", "Peat"], (-8, 10)),
        # three in a row: the third meets only the first
        ((WIDE, layout_2d(10, 20, [0, 10], names=("Peat",)), layout_2d(-5, 0, [0, 10], names=("Clay",))),
         ["Sand", "Clay", "Peat", "Clay"], (-5, 20)),
        ((WIDE, NARROW_ON_TOP, layout_2d(10, 14, [0, 10], names=("Peat",))),
         ["Sand", "Clay", "Peat", "Sand", "Peat"], (0, 14)),
    ],
    ids=["narrow on wide", "wide given second", "side by side right", "side by side left", "three in a row",
         "stacked then beside"],
)
def test_combine_keeps_every_layer_spanning_the_new_boundaries(layouts, expected_names, expected_span):
    combined = SoilLayout2D.combine_soil_layouts_2d(*layouts)
    assert names(combined) == expected_names
    assert spans(combined) == {expected_span}
    assert len(combined.layers) == sum(len(layout.layers) for layout in layouts)
    for layout in layouts:  # nothing of the inputs changes
        assert all(layer.left_boundary == layout.left_boundary for layer in layout.layers)


def test_narrow_layers_continue_with_zero_thickness_along_the_wide_top():
    combined = SoilLayout2D.combine_soil_layouts_2d(WIDE, NARROW_ON_TOP)
    wide_top, *_, narrow_top = combined.layers[1], combined.layers[2], combined.layers[3]
    assert wide_top.top_profile.is_equal_to(WIDE.top_profile) and combined.layers[0].bottom_profile is not None
    assert narrow_top.height_at_x(1) == 0 and narrow_top.height_at_x(4) == 3 and narrow_top.height_at_x(8) == 0
    assert xy(narrow_top.bottom_profile)[:3] == [(0, 10), (3, 10), (3, 12)]


def test_combined_result_keeps_layer_piezo_lines_but_not_layout_lines():
    line = PiezoLine([Point(3, 11), Point(6, 11)])
    narrow = layout_2d(3, 6, [10, 12, 15])
    narrow.layers[0].piezo_line_bottom = line
    narrow = SoilLayout2D(narrow.layers, [line])
    combined = SoilLayout2D.combine_soil_layouts_2d(WIDE, narrow)
    assert combined.piezo_lines == [] and combined.layers[2].piezo_line_bottom is line
    assert combined.layers[2].soil is narrow.layers[0].soil


@pytest.mark.parametrize(
    "layouts, message",
    [
        ((), "Combine soil_layouts_2d needs at least 2 SoilLayout2D instances"),
        (([WIDE, NARROW_ON_TOP],), "Combine soil_layouts_2d needs at least 2 SoilLayout2D instances"),
        ((WIDE, layout_2d(20, 30, [0, 10])), "Combined soil layout 2d's have no intersection"),
        ((WIDE, layout_2d(10, 20, [20, 30])), "Two soil layouts to combine should have exactly one intersection."),
    ],
)
def test_combine_errors(layouts, message):
    with pytest.raises(ValueError, match=message):
        SoilLayout2D.combine_soil_layouts_2d(*layouts)


def test_the_seam_is_found_from_each_layout_s_sides_left_then_right():
    calls = []

    class Noted(SoilLayout2D):
        def get_left_boundary_polyline(self):
            calls.append((names(self)[0], "left"))
            return super().get_left_boundary_polyline()

        def get_right_boundary_polyline(self):
            calls.append((names(self)[0], "right"))
            return super().get_right_boundary_polyline()

    bottom, top = Noted(WIDE.layers), Noted(NARROW_ON_TOP.layers)
    SoilLayout2D._combine_top_bottom_layouts(top, bottom)
    assert calls[:4] == [("Sand", "left"), ("Sand", "right"), ("Peat", "left"), ("Peat", "right")]


def seam_of(bottom, top):
    bottom_half = (bottom.get_left_boundary_polyline().combine_with(bottom.top_profile)
                   .combine_with(bottom.get_right_boundary_polyline().get_reversed_polyline()))
    top_half = (top.get_left_boundary_polyline().get_reversed_polyline().combine_with(top.bottom_profile)
                .combine_with(top.get_right_boundary_polyline()))
    (seam,) = bottom_half.find_overlaps(top_half)
    return seam


def test_left_extension_of_a_bottom_layout_under_a_wider_top():
    bottom = layout_2d(3, 6, [0, 4, 10])
    top = layout_2d(0, 10, [10, 15])
    seam = seam_of(bottom, top)
    assert xy(seam) == [(3, 10), (6, 10)]
    upper_bottom, upper_top = _follow_left_portion_of_top_profile(bottom.get_left_boundary_polyline(), top,
                                                                  bottom.layers[1], seam)
    assert xy(upper_top) == [(0, 10), (3, 10)]  # the followed stretch alone
    assert xy(upper_bottom) == [(0, 10), (3, 10), (3, 4)]
    lower_bottom, lower_top = _follow_left_portion_of_top_profile(bottom.get_left_boundary_polyline(), top,
                                                                  bottom.layers[0], seam)
    assert (xy(lower_bottom), xy(lower_top)) == ([(0, 10), (3, 10), (3, 0)], [(0, 10), (3, 10), (3, 4)])


def test_right_extensions_at_the_seam_end_are_two_new_polylines():
    bottom = layout_2d(3, 6, [0, 10])
    top = layout_2d(0, 10, [10, 15])
    seam = seam_of(bottom, top)
    flat = layout_2d(3, 6, [10, 10]).layers[0]  # both right corners at the seam's right end
    first, second = _follow_right_portion_of_top_profile(bottom.get_right_boundary_polyline(), top, flat, seam)
    assert first is not second and xy(first) == xy(second) == [(6, 10), (10, 10)]
    narrow_top = layout_2d(3, 6, [10, 12])
    wide_bottom = layout_2d(0, 10, [0, 10])
    bottom_line, top_line = _follow_right_portion_of_bottom_profile(
        narrow_top.get_right_boundary_polyline(), wide_bottom, narrow_top.layers[0], seam_of(wide_bottom, narrow_top))
    assert (xy(bottom_line), xy(top_line)) == ([(6, 10), (10, 10)], [(6, 12), (6, 10), (10, 10)])


def test_old_layer_profiles_take_the_one_overlap_with_the_seam():
    layer = WIDE.layers[1]
    seam = polyline((3, 10), (6, 10))
    bottom, top = _follow_old_layer_profiles(layer, seam)
    assert bottom is layer.bottom_profile and top is not layer.top_profile and top.is_equal_to(layer.top_profile)
    two_stretches = polyline((1, 10), (2, 10), (2, 11), (4, 11), (4, 10), (5, 10))
    assert _follow_old_layer_profiles(layer, two_stretches)[1] is layer.top_profile
