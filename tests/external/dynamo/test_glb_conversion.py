import base64
import binascii
import io
import json
import logging
import struct

import numpy as np
import pytest
import trimesh

from hadrel.core import File
from hadrel.external.dynamo import convert_geometry_to_glb


def floats(*values: float) -> str:
    return base64.b64encode(struct.pack(f"<{len(values)}f", *values)).decode()


def words(*values: int) -> str:
    return base64.b64encode(struct.pack(f"<{len(values)}I", *values)).decode()


def rgba(red: int, green: int, blue: int, alpha: int) -> int:
    return red | green << 8 | blue << 16 | alpha << 24


ORANGE, TRANSLUCENT, RED, GREEN = (255, 128, 0, 255), (10, 20, 30, 254), (200, 0, 0, 255), (0, 90, 0, 255)

# Three triangles (orange, translucent, orange) with corners that no two share.
TRIANGLES = [[0, 0, 0], [1, 0, 0], [0, 1, 0], [5, 5, 5], [6, 5, 5], [5, 6, 5], [0, 0, 2], [2, 0, 2], [0, 2, 2.5]]
LINES = [[0, 0, 9], [1, 0, 9], [2, 0, 9], [3, 0, 9], [4, 0, 9]]


def package(**changes) -> dict:
    """A render package as a run writes it: triangles, line strips 2, 0, 3 and two points."""
    normals = [[0, 0, 1], [0, 0, 1], [0, 0, 1], [0, 1, 0], [0, 1, 0], [0, 1, 0], [1, 0, 0], [1, 0, 0], [1, 0, 0]]
    content = {
        "TriangleVertices": floats(*np.ravel(TRIANGLES)),
        "TriangleNormals": floats(*np.ravel(normals)),
        "TriangleVertexColors": words(*[rgba(*c) for c in [ORANGE] * 3 + [TRANSLUCENT] * 3 + [ORANGE] * 3]),
        "LineStripVertices": floats(*np.ravel(LINES)),
        "LineStripCounts": words(2, 0, 3),
        "LineStripColors": words(*[rgba(*c) for c in [RED, GREEN, GREEN, RED, RED]]),
        "PointVertices": floats(7, 8, 9, -1.5, 0.25, 1e6),
        "PointVertexColors": words(rgba(1, 2, 3, 4), rgba(250, 251, 252, 253)),
        "Unused": 17,
    }
    content.update(changes)
    return {key: value for key, value in content.items() if value is not None}


def empty_package(**changes) -> dict:
    return {"TriangleVertices": "", "LineStripVertices": "", "PointVertices": "", **changes}


@pytest.fixture
def geometry_file(tmp_path):
    """Writes a geometry file of the given nodes and returns it as a File."""
    def write(nodes) -> File:
        path = tmp_path / "geometry.json"
        path.write_text(json.dumps(nodes))
        return File.from_path(str(path))

    return write


class Glb:
    """A GLB read back: trimesh's scene of it, and its glTF JSON with the accessors' data."""

    def __init__(self, file: File) -> None:
        data = file.getvalue_binary()
        assert struct.unpack_from("<4sII", data) == (b"glTF", 2, len(data))
        (json_length,) = struct.unpack_from("<I", data, 12)
        self.gltf = json.loads(data[20:20 + json_length])
        self.binary = data[28 + json_length:]
        self.scene = trimesh.load(io.BytesIO(data), file_type="glb")

    def accessor(self, index: int) -> np.ndarray:
        accessor = self.gltf["accessors"][index]
        view = self.gltf["bufferViews"][accessor["bufferView"]]
        dtype = {5121: np.uint8, 5125: np.uint32, 5126: np.float32}[accessor["componentType"]]
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[accessor["type"]]
        offset = view.get("byteOffset", 0) + accessor.get("byteOffset", 0)
        return np.frombuffer(self.binary, dtype, accessor["count"] * width, offset).reshape(-1, width)

    def primitives(self, mode: int) -> list[dict]:
        """Primitives drawn as triangles (4), lines (1) or points (0), in the order of the meshes."""
        found = []
        for mesh in self.gltf.get("meshes", []):
            for primitive in mesh["primitives"]:
                if primitive["mode"] == mode:
                    found.append({name: self.accessor(index) for name, index in primitive["attributes"].items()}
                                 | {"indices": self.accessor(primitive["indices"]).ravel() if "indices" in primitive else None,
                                    "material": self.gltf["materials"][primitive["material"]]})
        return found


def test_one_package_as_meshes_path_and_points(geometry_file):
    glb = Glb(convert_geometry_to_glb(geometry_file([{"Id": "n1", "GeometryEntries": [package()]}])))
    meshes = sorted(glb.primitives(4), key=lambda m: len(m["POSITION"]))
    assert [len(m["POSITION"]) for m in meshes] == [3, 6]
    translucent, orange = meshes
    # One mesh per face colour: the corners of its faces, face after face, never shared.
    assert orange["POSITION"].tolist() == TRIANGLES[:3] + TRIANGLES[6:]
    assert orange["indices"].tolist() == [0, 1, 2, 3, 4, 5]
    assert orange["NORMAL"].tolist() == [[0, 0, 1]] * 3 + [[1, 0, 0]] * 3
    assert translucent["POSITION"].tolist() == TRIANGLES[3:6] and translucent["NORMAL"].tolist() == [[0, 1, 0]] * 3
    assert orange["material"] == {"pbrMetallicRoughness": {"baseColorFactor": [1.0, 0.5019607843137255, 0.0, 1.0]},
                                  "alphaMode": "OPAQUE", "doubleSided": True}
    assert translucent["material"]["alphaMode"] == "BLEND"
    assert translucent["material"]["pbrMetallicRoughness"]["baseColorFactor"] == [c / 255 for c in TRANSLUCENT]
    assert (orange["TEXCOORD_0"][:, 0] == 0).all() and "COLOR_0" not in orange
    # Strips of 2 and 3 vertices (the empty one between them is skipped), each in the colour of its first vertex.
    (path,) = glb.primitives(1)
    assert path["POSITION"].tolist() == [LINES[0], LINES[1], LINES[2], LINES[3], LINES[3], LINES[4]]
    assert path["COLOR_0"].tolist() == [list(RED)] * 2 + [list(GREEN)] * 4
    (points,) = glb.primitives(0)
    assert points["POSITION"].tolist() == [[7, 8, 9], [-1.5, 0.25, 1e6]]
    assert points["COLOR_0"].tolist() == [[1, 2, 3, 4], [250, 251, 252, 253]]
    assert sorted(type(g).__name__ for g in glb.scene.geometry.values()) == \
        ["Path3D", "PointCloud", "Trimesh", "Trimesh"]


def test_nodes_and_packages_in_order(geometry_file):
    def points(z):
        return empty_package(PointVertices=floats(0, 0, z), PointVertexColors=words(rgba(*RED)))

    nodes = [{"Id": "a", "GeometryEntries": [points(1), points(2)]}, {"Id": "b", "GeometryEntries": []},
             {"GeometryEntries": [points(3)], "Extra": None}]
    glb = Glb(convert_geometry_to_glb(geometry_file(nodes)))
    assert [p["POSITION"].tolist() for p in glb.primitives(0)] == [[[0, 0, 1]], [[0, 0, 2]], [[0, 0, 3]]]


@pytest.mark.parametrize("changes, faces", [
    # A seventh corner belongs to no face.
    ({"TriangleVertices": floats(*np.ravel(TRIANGLES[:7]))}, 2),
    # One or two corners make no face, so no mesh.
    ({"TriangleVertices": floats(*np.ravel(TRIANGLES[:2]))}, 0),
])
def test_corners_that_make_no_face(geometry_file, changes, faces):
    glb = Glb(convert_geometry_to_glb(geometry_file([{"Id": "n", "GeometryEntries": [package(**changes)]}])))
    assert sum(len(m["indices"]) for m in glb.primitives(4)) == 3 * faces


def test_empty_buffers_add_nothing(geometry_file):
    glb = Glb(convert_geometry_to_glb(geometry_file([{"Id": "n", "GeometryEntries": [empty_package()]}])))
    assert glb.gltf.get("meshes", []) == [] and glb.scene.geometry == {}


def test_a_path_whose_strips_are_all_empty(geometry_file):
    glb = Glb(convert_geometry_to_glb(geometry_file([{"Id": "n", "GeometryEntries": [
        empty_package(LineStripVertices=floats(*np.ravel(LINES)), LineStripCounts=words(0, 0),
                      LineStripColors=words(rgba(*RED)))]}])))
    assert glb.primitives(1) == [] and len(glb.gltf["nodes"]) == 1


@pytest.mark.parametrize("data, points", [
    (struct.pack("<4f", 1, 2, 3, 4), [[1, 2, 3]]),  # the fourth float is dropped
    (struct.pack("<5f", 1, 2, 3, 4, 5), [[1, 2, 3]]),
    (b"", []),
])
def test_vertex_buffer_lengths(geometry_file, data, points):
    colors = words(*[rgba(*RED)] * len(points))
    glb = Glb(convert_geometry_to_glb(geometry_file([{"Id": "n", "GeometryEntries": [
        empty_package(PointVertices=base64.b64encode(data).decode(), PointVertexColors=colors)]}])))
    assert [p["POSITION"].tolist() for p in glb.primitives(0)] == ([points] if points else [])


def test_colour_bytes_in_buffer_order(geometry_file):
    glb = Glb(convert_geometry_to_glb(geometry_file([{"Id": "n", "GeometryEntries": [empty_package(
        PointVertices=floats(1, 1, 1), PointVertexColors=base64.b64encode(bytes([0x10, 0x20, 0x30, 0xFF])).decode())]}])))
    assert glb.primitives(0)[0]["COLOR_0"].tolist() == [[16, 32, 48, 255]]


@pytest.mark.parametrize("filter_, kept", [
    (None, [1, 2, 3]),
    ([], [1, 2, 3]),
    (["ab12", "ff"], [1]),
    (("ab12", "EF"), [1]),
    ({"ab-12"}, []),  # only the file's ids lose their dashes
    (["AB12"], []),
    ("ab12", []),  # a text acts as the set of its characters
    ("x", [3]),
    (iter(["ef", "ab12"]), [1, 2]),
])
def test_filters(geometry_file, filter_, kept):
    def node(id_, z):
        return {"Id": id_, "GeometryEntries": [
            empty_package(PointVertices=floats(0, 0, z), PointVertexColors=words(rgba(*RED)))]}

    # A node that no non-empty filter keeps is skipped without its entries being read.
    unread = {"Id": "zz", "GeometryEntries": None}
    nodes = [node("a-b-12", 1), node("ef", 2), node("x", 3)] + ([unread] if kept != [1, 2, 3] else [])
    glb = Glb(convert_geometry_to_glb(geometry_file(nodes), filter_))
    assert [p["POSITION"][0][2] for p in glb.primitives(0)] == kept


@pytest.mark.parametrize("nodes, error, text", [
    ([{"Id": "n", "GeometryEntries": [package(LineStripCounts=words(3, 0xFFFFFFFF))]}], ValueError,
     "LineStripCounts entry 1 asks for 4294967295 vertices from vertex 3, past the 5 line-strip vertices"),
    ([{"Id": "n", "GeometryEntries": [package(LineStripCounts=words(2, 4))]}], ValueError,
     "LineStripCounts entry 1 asks for 4 vertices from vertex 2, past the 5 line-strip vertices"),
    ([{"Id": "n", "GeometryEntries": [package(LineStripColors=words(rgba(*RED)))]}], IndexError,
     "list index out of range"),
    ([{"Id": "n", "GeometryEntries": [package(TriangleNormals=floats(*[0, 0, 1] * 8))]}], IndexError,
     "list index out of range"),
    ([{"Id": "n", "GeometryEntries": [package(TriangleVertexColors=words(rgba(*RED)))]}], IndexError, None),
    ([{"Id": "n", "GeometryEntries": [package(TriangleNormals=None)]}], KeyError, "TriangleNormals"),
    ([{"Id": "n", "GeometryEntries": [package(TriangleVertices=floats(*np.ravel(TRIANGLES[:7])),
                                              TriangleVertexColors=None)]}], KeyError, "TriangleVertexColors"),
    ([{"Id": "n", "GeometryEntries": [package(PointVertexColors=None)]}], KeyError, "PointVertexColors"),
    ([{"Id": "n", "GeometryEntries": [{"TriangleVertices": ""}]}], KeyError, "LineStripVertices"),
    ([{"Id": "n"}], KeyError, "GeometryEntries"),
    ({"Id": "n", "GeometryEntries": []}, TypeError, None),
    ([{"Id": "n", "GeometryEntries": [package(PointVertices=base64.b64encode(b"\0" * 14).decode())]}],
     struct.error, "unpack requires a buffer of 4 bytes"),
    ([{"Id": "n", "GeometryEntries": [package(PointVertices=12)]}], TypeError, None),
    ([{"Id": "n", "GeometryEntries": [package(PointVertices="AAAA\u00e9AAA")]}], ValueError,
     "string argument should contain only ASCII characters"),
    ([{"Id": "n", "GeometryEntries": [package(PointVertices="AAAAAA")]}], binascii.Error, None),
])
def test_failures(geometry_file, nodes, error, text):
    with pytest.raises(error) as caught:
        convert_geometry_to_glb(geometry_file(nodes))
    if text is not None:
        assert caught.value.args == (text,)


@pytest.mark.parametrize("content, filter_, error", [
    (b"{not json", None, json.JSONDecodeError),
    (json.dumps([{"GeometryEntries": []}]).encode(), ["n"], KeyError),
])
def test_content_failures(content, filter_, error):
    with pytest.raises(error):
        convert_geometry_to_glb(File.from_data(content), filter=filter_)


class ObservedFile(File):
    """A geometry file that notes whether trimesh's logger is off when its content is read."""

    seen = []

    def getvalue_binary(self):
        self.seen.append(logging.getLogger("trimesh").disabled)
        return super().getvalue_binary()


@pytest.mark.parametrize("content", [b"[]", b"{"])
@pytest.mark.parametrize("disabled_before", [False, True])
def test_the_trimesh_logger_is_off_only_while_converting(monkeypatch, content, disabled_before):
    logger = logging.getLogger("trimesh")
    monkeypatch.setattr(logger, "disabled", disabled_before)
    monkeypatch.setattr(ObservedFile, "seen", [])
    file = ObservedFile.from_data(content)
    try:
        glb = convert_geometry_to_glb(file)
    except json.JSONDecodeError:
        assert content == b"{"
    else:
        assert isinstance(glb, File) and glb.getvalue_binary()[:4] == b"glTF"
    assert ObservedFile.seen == [True] and logger.disabled is False
