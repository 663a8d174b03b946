"""The geometry module's own shapes in a glTF scene: a polygon as its flat triangulated face,
a circular extrusion as a tube along its line, a group as the meshes of its children, each
in its material's colour, read back from the binary glTF that the conversion writes."""
import io

import numpy as np
import pytest
import trimesh

from hadrel.core import Color
from hadrel.geometry import CircularExtrusion, Group, Line, Material, Point, Polygon, _GLTF


def scene_of(*objects):
    return trimesh.load(io.BytesIO(_GLTF.to_gltf(*objects).getvalue_binary()), file_type="glb")


def meshes_of(*objects):
    return list(scene_of(*objects).geometry.values())


L_SHAPE = [(0, 0), (3, 0), (3, 1), (1, 1), (1, 3), (0, 3)]  # concave, area 5


@pytest.mark.parametrize("ring", [L_SHAPE, L_SHAPE[::-1]], ids=["counter-clockwise", "clockwise"])
def test_polygon_is_its_flat_face(ring):
    (face,) = meshes_of(Polygon([Point(x, y, 2) for x, y in ring]))
    assert face.area == pytest.approx(5)
    assert face.bounds.tolist() == [[0, 0, 2], [3, 3, 2]]
    assert sorted(map(tuple, face.vertices[:, :2].tolist())) == sorted(ring)


def test_polygon_corners_keep_their_own_height():
    (face,) = meshes_of(Polygon([Point(0, 0, 0), Point(4, 0, 0), Point(4, 2, 1), Point(0, 2, 1)]))
    assert face.bounds.tolist() == [[0, 0, 0], [4, 2, 1]]
    assert face.area == pytest.approx(4 * np.hypot(2, 1))


@pytest.mark.parametrize("start, end", [((0, 0, 0), (6, 0, 0)), ((1, -2, 0.5), (4, 2, 12.5))])
def test_circular_extrusion_is_a_tube_of_its_diameter_along_its_line(start, end):
    (tube,) = meshes_of(CircularExtrusion(0.3, Line(Point(*start), Point(*end))))
    start, end = np.array(start, float), np.array(end, float)
    axis = (end - start) / np.linalg.norm(end - start)
    along = (tube.vertices - start) @ axis
    across = np.linalg.norm(tube.vertices - start - np.outer(along, axis), axis=1)
    # The binary glTF holds its coordinates as 32-bit floats.
    assert along.min() == pytest.approx(0, abs=1e-5) and along.max() == pytest.approx(np.linalg.norm(end - start))
    assert across.max() == pytest.approx(0.15, abs=1e-5)
    assert tube.is_watertight


def test_nested_groups_give_one_mesh_per_shape_in_order():
    square = Polygon([Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1)])
    tube = CircularExtrusion(0.1, Line(Point(0, 0, 1), Point(5, 0, 1)))
    wide = Polygon([Point(0, 0), Point(8, 0), Point(8, 1)])
    group = Group([square, Group([tube, Group([]), Group([wide])])])
    assert [mesh.bounds[1, 0] for mesh in meshes_of(group, square)] == pytest.approx([1, 5, 8, 1])


@pytest.mark.parametrize("material, factor, mode", [
    (Material("soil", color=Color(239, 255, 12), opacity=0.5, metalness=0, roughness=1), [239, 255, 12, 128], "BLEND"),
    (Material("border", color=Color(255, 0, 0)), [255, 0, 0, 255], "OPAQUE"),
    (Material("plain", opacity=0.25), [255, 255, 255, 64], "BLEND"),
])
def test_material_colour_and_opacity_read_back(material, factor, mode):
    shapes = [Polygon([Point(0, 0), Point(1, 0), Point(0, 1)], material=material),
              CircularExtrusion(0.1, Line(Point(0, 0), Point(1, 0)), material=material)]
    for mesh in meshes_of(*shapes):
        look = mesh.visual.material
        assert look.baseColorFactor.tolist() == factor and look.alphaMode == mode and look.name == material.name
        assert (look.metallicFactor, look.roughnessFactor) == (material.metalness, material.roughness)
        assert look.doubleSided


@pytest.mark.parametrize("points", [[(0, 0), (1, 1)], [(0, 0), (1, 1), (2, 2)], []],
                         ids=["two points", "no area", "no points"])
def test_polygon_that_lost_its_area_gives_an_empty_mesh_left_out_of_the_scene(points):
    polygon = Polygon([Point(0, 0), Point(1, 0), Point(0, 1)])
    polygon.points = [Point(x, y) for x, y in points]  # the constructor refuses such rings
    assert len(polygon._to_trimesh().faces) == 0
    (tube,) = meshes_of(polygon, CircularExtrusion(0.1, Line(Point(0, 0), Point(1, 0))))
    assert tube.bounds[1, 0] == pytest.approx(1)
