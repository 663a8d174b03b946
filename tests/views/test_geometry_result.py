"""Geometry results: geometry objects converted to one glTF scene, or a file as given,
uploaded to the loopback platform's temporary storage with the view's labels."""
import io

import pytest
import requests
import trimesh

from hadrel.core import Color, File
from hadrel.geo import Soil, SoilLayer2D, SoilLayout2D
from hadrel.geometry import CircularExtrusion, Line, Material, Point, Polygon, Polyline, TransformableObject
from hadrel.views import (DataGroup, DataItem, GeometryAndDataResult, GeometryResult, Label, Summary, SummaryItem,
                          _GeometrySubResult)


class Box(TransformableObject):
    def __init__(self, size):
        self.size = size

    def _to_trimesh(self):
        return trimesh.creation.box(extents=(self.size, self.size, self.size))


def meshes_of(content):
    scene = trimesh.load(io.BytesIO(content), file_type="glb")
    return sorted(round(float(geometry.extents[0]), 3) for geometry in scene.geometry.values())


def test_one_object_is_uploaded_as_a_gltf_scene(in_a_job, uploads):
    serialized = GeometryResult(Box(2.0))._serialize()
    assert list(serialized) == ["geometry"]
    payload = serialized["geometry"]
    assert payload == {"geometry": payload["geometry"], "geometry_type": "gltf", "labels": []}
    ((name, view_type, content),) = uploads()
    assert (name, view_type) == ("hadrel.gltf", None) and meshes_of(content) == [2.0]
    assert requests.get(payload["geometry"], timeout=10).content == content


@pytest.mark.parametrize("geometry", [[Box(1.0), Box(2.0), Box(3.0)], (Box(1.0), Box(2.0), Box(3.0))])
def test_a_sequence_of_objects_is_one_scene(in_a_job, uploads, geometry):
    GeometryResult(geometry)._serialize()
    ((_, _, content),) = uploads()
    assert meshes_of(content) == [1.0, 2.0, 3.0]


def tube(length):
    return CircularExtrusion(0.3, Line(Point(0, 0, 0), Point(length, 0, 0)))


@pytest.mark.parametrize("geometry, extents", [
    (tube(6), [6.0]),
    ([tube(6), tube(2)], [2.0, 6.0]),
    ((Polygon([Point(0, 0), Point(4, 0), Point(4, 2)]), tube(1)), [1.0, 4.0]),
], ids=["one shape", "a list", "a tuple"])
def test_shapes_of_the_geometry_module_are_uploaded_as_meshes(in_a_job, uploads, geometry, extents):
    GeometryResult(geometry)._serialize()
    ((_, _, content),) = uploads()
    assert meshes_of(content) == extents


def test_a_2d_soil_layout_view_uploads_its_polygons_and_borders_with_its_labels(in_a_job, uploads):
    def level(y):
        return Polyline([Point(0, y), Point(10, y)])

    colors = [Color(239, 255, 12), Color(125, 180, 116), Color(166, 42, 42)]
    layout = SoilLayout2D([SoilLayer2D(Soil(f"soil {i}", color), level(i + 1), level(i)) for i, color in enumerate(colors)])
    view = layout.visualize_geometry(visualize_border=True, opacity=0.5)
    payload = GeometryResult(*view)._serialize()["geometry"]
    assert payload["labels"] == [label.serialize() for label in view[1]] and len(view[1]) == 3
    ((_, _, content),) = uploads()
    meshes = list(trimesh.load(io.BytesIO(content), file_type="glb").geometry.values())
    faces, borders = meshes[::5], [mesh for i, mesh in enumerate(meshes) if i % 5]
    assert len(meshes) == 15 and len(borders) == 12
    assert [face.bounds.tolist() for face in faces] == [[[0, i, 0], [10, i + 1, 0]] for i in range(3)]
    assert [face.visual.material.baseColorFactor.tolist() for face in faces] == [
        [color.r, color.g, color.b, 128] for color in colors]
    assert all(border.visual.material.baseColorFactor.tolist() == [255, 0, 0, 255] for border in borders)
    assert all(border.bounds[:, 2].tolist() == pytest.approx([0.975, 1.025]) for border in borders)


@pytest.mark.parametrize("geometry_type, shown, file_name", [("GLTF", "gltf", "hadrel.gltf"), ("3dm", "3dm", "hadrel.3dm")])
def test_a_file_is_uploaded_as_given_under_the_loader_name(in_a_job, uploads, geometry_type, shown, file_name):
    payload = GeometryResult(File.from_data(b"not a model"), geometry_type=geometry_type)._serialize()["geometry"]
    assert payload["geometry_type"] == shown
    assert uploads() == [(file_name, None, b"not a model")]


@pytest.mark.parametrize("geometry_type, shown", [("a b", "a b"), ("G.LB", "g.lb"), ("my_type", "my_type"), ("", "")])
def test_a_loader_name_that_is_no_extension_uploads_nothing(in_a_job, uploads, geometry_type, shown):
    with pytest.raises(ValueError, match=rf"^geometry_type '{shown}' is not a valid file extension$"):
        GeometryResult(Box(1.0), geometry_type=geometry_type)._serialize()
    assert uploads() == []


def test_labels_are_written_and_read_back(in_a_job, uploads, read_back):
    labels = [Label(Point(1, 2, 3), "Pier", size_factor=2, color=Color(255, 0, 0))]
    stored = GeometryResult(File.from_data(b"model"), labels)._serialize()
    assert stored["geometry"]["labels"] == [label.serialize() for label in labels]
    (read,) = read_back(stored).values()
    assert read["geometry"].getvalue_binary() == b"model" and read["geometry_type"] == "gltf"
    (label,) = read["labels"]
    assert isinstance(label, Label) and label.serialize() == labels[0].serialize()


def test_deserialize_changes_the_payload_in_place():
    payload = {"geometry": "https://example.org/m.glb", "geometry_type": "gltf", "labels": []}
    assert _GeometrySubResult._deserialize(payload, api=None, workspace_id=1) is payload
    assert isinstance(payload["geometry"], File) and payload["labels"] == []


@pytest.mark.parametrize("labels", [None, []])
def test_no_labels_are_an_empty_list(in_a_job, labels):
    assert GeometryResult(File.from_data(b"m"), labels)._serialize()["geometry"]["labels"] == []


def test_every_serialization_converts_and_uploads_anew(in_a_job, uploads):
    result = GeometryResult(Box(1.0))
    first, second = (result._serialize()["geometry"]["geometry"] for _ in range(2))
    assert first != second and len(uploads()) == 2


def test_geometry_and_data(in_a_job, uploads):
    too_deep = DataGroup(a=DataItem("A", 1, subgroup=DataGroup(b=DataItem("B", 1, subgroup=DataGroup(
        c=DataItem("C", 1, subgroup=DataGroup(d=DataItem("D", 1))))))))
    result = GeometryAndDataResult(Box(1.0), DataGroup(total=DataItem("Total", 3)))
    assert list(result._serialize()) == ["geometry", "data"]
    result._validate(Summary(total=SummaryItem("Total", float, "view", "total")), "view")
    assert len(uploads()) == 1  # validation uploads nothing
    with pytest.raises(ValueError, match="Currently: 4"):
        GeometryAndDataResult(Box(1.0), too_deep)._serialize()
    assert len(uploads()) == 2  # the geometry went first


def test_outside_a_job_the_client_cannot_be_made(rest):
    with pytest.raises(EnvironmentError, match="^Token is not set$"):
        GeometryResult(File.from_data(b"m"))._serialize()
