import pytest
from hadrel_test_geo import layout_2d, polyline, soil, xy

from hadrel.core import Color
from hadrel.geo import SoilLayer2D
from hadrel.geometry import CircularExtrusion, Group, Material, Polygon
from hadrel.views import Label

# Thickness on both sides of a touch at x = 5: two polygons.
TWO_POLYGONS = SoilLayer2D(soil("Clay"), polyline((0, 2), (5, 0), (10, 2)), polyline((0, 0), (10, 0)))


def test_layer_view_gives_coloured_polygons_and_soil_labels():
    group, labels = TWO_POLYGONS.visualize_geometry()
    assert isinstance(group, Group) and [type(child) for child in group.children] == [Polygon, Polygon]
    materials = {id(child.material) for child in group.children}
    material = group.children[0].material
    assert len(materials) == 1 and material.name == "soil_material" and material.opacity == 1
    assert material.color is TWO_POLYGONS.soil.color
    assert all(isinstance(label, Label) for label in labels)
    assert [(label.text, label.point.x, label.point.y) for label in labels] == [
        ("Clay", pytest.approx(5 / 3), pytest.approx(2 / 3)), ("Clay", pytest.approx(25 / 3), pytest.approx(2 / 3))]


def test_layer_borders_close_each_ring_at_z_1():
    layer = layout_2d(0, 10, [0, 2]).layers[0]
    group, _ = layer.visualize_geometry(True, 0.5)
    polygon, *borders = group.children
    assert len(borders) == 4 and all(isinstance(border, CircularExtrusion) for border in borders)
    assert {border.diameter for border in borders} == {0.05}
    ends = [(border.line.start_point, border.line.end_point) for border in borders]
    assert [(start.x, start.y, start.z) for start, _ in ends] == [(x, y, 1) for x, y in xy(polygon)]
    assert (ends[-1][1].x, ends[-1][1].y) == xy(polygon)[0]
    border = borders[0].material
    assert (border.name, border.metalness, border.roughness) == ("soil_border", 0, 1)
    assert (border.color.r, border.color.g, border.color.b) == (255, 0, 0)
    assert polygon.material.opacity == 0.5


def test_given_material_goes_on_every_polygon():
    mine = Material("mine", color=Color(1, 2, 3))
    group, _ = TWO_POLYGONS.visualize_geometry(material=mine, opacity=0.1)
    assert all(child.material is mine for child in group.children) and mine.opacity == 1


def test_layer_without_thickness_gives_an_empty_view():
    flat = SoilLayer2D(soil("Sand"), polyline((0, 0), (10, 0)), polyline((0, 0), (10, 0)))
    group, labels = flat.visualize_geometry(visualize_border=True)
    assert (group.children, labels) == ([], [])


def test_layout_view_is_a_group_per_layer_bottom_up():
    layout = layout_2d(0, 10, [0, 1, 3, 6], names=("Sand", "Clay", "Peat"))
    group, labels = layout.visualize_geometry()
    assert len(group.children) == 3 and all(isinstance(child, Group) for child in group.children)
    assert [label.text for label in labels] == ["Sand", "Clay", "Peat"]
    assert [xy(child.children[0])[0] for child in group.children] == [(0, 1), (0, 3), (0, 6)]
    first, second = layout.visualize_geometry(), layout.visualize_geometry()
    assert first[0].children[0].children[0].material is not second[0].children[0].children[0].material
