"""Conversions to binary glTF against trimesh building and exporting the same meshes itself.

Run: python benchmarks/glb_conversions.py [vertices, default 1000000]

convert_geometry_to_glb on a Dynamo geometry file of about 1,000,000 triangle vertices.
The geometry is a wavy tessellated surface, one render package of one colour, written as a
run writes it: every triangle with its own three corners, normals and colours, packed and
base64-encoded in JSON. The reference builds the same mesh (the same vertex, face and
normal arrays, the same material and texture coordinates) from numpy arrays already in
memory, and exports it with trimesh; the conversion starts from the JSON bytes in memory.
Each measurement runs in a fresh process, so that its peak memory is its own. Prints the
time and the peak memory that each call added, and their ratios.

_GLTF.to_gltf of the geometry view of a 2-D soil layout of 50 layers with wavy profiles,
borders shown: a group of 50 groups, each a polygon of about 80 corners followed by a tube
along every edge, some 4,150 shapes. The reference makes the same meshes (trimesh's
triangulation of each polygon and its tube along each edge, in the same materials) from
coordinates already in plain lists, and exports them with trimesh. Both are timed in this
process, the best of several runs.

It prints figures only; it never fails.
"""
import base64
import json
import math
import os
import sys
import tempfile

import numpy as np

import timing


# ---- a Dynamo geometry file --------------------------------------------------------------------


def surface(vertices: int) -> tuple[np.ndarray, np.ndarray]:
    """Corners and normals of a grid of quads, two triangles each, about `vertices` corners."""
    side = int(np.sqrt(vertices / 6))
    rows = max(1, vertices // (6 * side))
    x, y = np.meshgrid(np.linspace(0, 40, side + 1), np.linspace(0, 40, rows + 1), indexing="ij")
    z = np.sin(x / 3) * np.cos(y / 4)
    points = np.stack([x, y, z], axis=-1)
    a, b, c, d = points[:-1, :-1], points[1:, :-1], points[1:, 1:], points[:-1, 1:]
    corners = np.stack([a, b, c, a, c, d], axis=2).reshape(-1, 3)
    gradient_x, gradient_y = np.cos(corners[:, 0] / 3) * np.cos(corners[:, 1] / 4) / 3, \
        -np.sin(corners[:, 0] / 3) * np.sin(corners[:, 1] / 4) / 4
    normals = np.stack([-gradient_x, -gradient_y, np.ones(len(corners))], axis=1)
    normals /= np.linalg.norm(normals, axis=1, keepdims=True)
    return corners.astype(np.float32), normals.astype(np.float32)


def write_inputs(folder: str, vertices: int) -> int:
    corners, normals = surface(vertices)
    colors = np.tile(np.array([90, 140, 200, 255], np.uint8), (len(corners), 1))
    package = {"TriangleVertices": base64.b64encode(corners.tobytes()).decode(),
               "TriangleNormals": base64.b64encode(normals.tobytes()).decode(),
               "TriangleVertexColors": base64.b64encode(colors.tobytes()).decode(),
               "LineStripVertices": "", "PointVertices": ""}
    with open(os.path.join(folder, "geometry.json"), "w") as out:
        json.dump([{"Id": "0e9d8c7b6a5f4e3d2c1b0a9f8e7d6c5b", "GeometryEntries": [package]}], out)
    np.save(os.path.join(folder, "corners.npy"), corners.astype(np.float64))
    np.save(os.path.join(folder, "normals.npy"), normals.astype(np.float64))
    return len(corners)


def child(folder: str, what: str) -> None:
    import trimesh

    if what == "conversion":
        from hadrel.core import File
        from hadrel.external.dynamo import convert_geometry_to_glb

        with open(os.path.join(folder, "geometry.json"), "rb") as stream:
            geometry = File.from_data(stream.read())

        def convert():
            return convert_geometry_to_glb(geometry).getvalue_binary()
    else:
        corners = np.load(os.path.join(folder, "corners.npy"))
        normals = np.load(os.path.join(folder, "normals.npy"))

        def convert():
            material = trimesh.visual.material.PBRMaterial(alphaMode="OPAQUE", doubleSided=True,
                                                           baseColorFactor=[90 / 255, 140 / 255, 200 / 255, 1.0])
            visual = trimesh.visual.TextureVisuals(material=material)
            visual.uv = np.zeros((len(corners), 2))
            faces = np.arange(len(corners)).reshape(-1, 3)
            scene = trimesh.Scene()
            scene.add_geometry(trimesh.Trimesh(vertices=corners, faces=faces, vertex_normals=normals, visual=visual))
            return trimesh.exchange.gltf.export_glb(scene)
    seconds, grown, glb = timing.peak(convert)
    print(f"{seconds} {grown} {len(glb)}")


def measure(folder: str, what: str) -> tuple[float, int, int]:
    seconds, grown_kib, size = timing.in_fresh_process(__file__, folder, what)
    return float(seconds), int(grown_kib), int(size)


def dynamo(vertices: int) -> None:
    with tempfile.TemporaryDirectory() as folder:
        corners = write_inputs(folder, vertices)
        megabytes = os.path.getsize(os.path.join(folder, "geometry.json")) / 2**20
        print(f"geometry file: {corners} triangle vertices, {megabytes:.0f} MB of JSON")
        results = {what: min((measure(folder, what) for _ in range(3)), key=lambda r: r[0])
                   for what in ("trimesh", "conversion")}
        for what, label in [("trimesh", "trimesh's own export of the same mesh"),
                            ("conversion", "convert_geometry_to_glb")]:
            seconds, grown, size = results[what]
            print(f"{label}: {seconds:.2f} s, peak memory +{grown / 1024:.0f} MB, GLB {size / 2**20:.1f} MB")
        (reference, reference_memory, _), (seconds, grown, _) = results["trimesh"], results["conversion"]
        print(f"ratio: time {seconds / reference:.2f}x, peak memory {grown / max(reference_memory, 1):.2f}x "
              f"(decoding and grouping add {seconds - reference:.2f} s to the export's {reference:.2f} s)")


# ---- the geometry view of a 2-D soil layout ----------------------------------------------------

LAYERS, PROFILE_POINTS, WIDTH = 50, 41, 200.0
REPEATS = 3


def soil_layout_view():
    """The group and labels of a layout of LAYERS layers between wavy profiles that never touch."""
    from hadrel.core import Color
    from hadrel.geo import Soil, SoilLayer2D, SoilLayout2D
    from hadrel.geometry import Point, Polyline

    def profile(level):
        xs = [WIDTH * k / (PROFILE_POINTS - 1) for k in range(PROFILE_POINTS)]
        return Polyline([Point(x, level + 0.3 * math.sin(x / 7 + level / 2)) for x in xs])

    profiles = [profile(level) for level in range(LAYERS + 1)]
    layers = [SoilLayer2D(Soil(f"soil {i}", Color(40 + 4 * i, 120, 200 - 3 * i)), profiles[i + 1], profiles[i])
              for i in range(LAYERS)]
    return SoilLayout2D(layers).visualize_geometry(visualize_border=True, opacity=0.8)


def plain_shapes(group):
    """The view's shapes as plain values: ("face", corners, material) and ("tube", diameter, ends, material)."""
    def look(material):
        color = material.color
        return (material.name, (color.r / 255, color.g / 255, color.b / 255, float(material.opacity)),
                float(material.metalness), float(material.roughness))

    shapes = []
    for layer in group.children:
        for shape in layer.children:
            if hasattr(shape, "points"):
                shapes.append(("face", [(p.x, p.y, p.z) for p in shape.points], look(shape.material)))
            else:
                ends = [(p.x, p.y, p.z) for p in (shape.line.start_point, shape.line.end_point)]
                shapes.append(("tube", shape.diameter, ends, look(shape.material)))
    return shapes


def trimesh_glb(shapes):
    """What trimesh makes of the shapes when called directly: the reference."""
    import shapely
    import trimesh

    def dressed(mesh, look):
        name, factor, metalness, roughness = look
        material = trimesh.visual.material.PBRMaterial(
            name=name, baseColorFactor=factor, metallicFactor=metalness, roughnessFactor=roughness,
            alphaMode="BLEND" if factor[3] < 1 else "OPAQUE", doubleSided=True)
        mesh.visual = trimesh.visual.TextureVisuals(material=material)
        return mesh

    scene = trimesh.Scene()
    for shape in shapes:
        if shape[0] == "face":
            _, corners, look = shape
            _, faces = trimesh.creation.triangulate_polygon(shapely.Polygon([c[:2] for c in corners]), engine="earcut")
            mesh = trimesh.Trimesh(vertices=corners + corners[:1], faces=faces)
        else:
            _, diameter, ends, look = shape
            mesh = trimesh.creation.cylinder(radius=diameter / 2, segment=ends)
        scene.add_geometry(dressed(mesh, look))
    return scene.export(file_type="glb")


def soil_layout() -> None:
    from hadrel.geometry import _GLTF

    group, _ = soil_layout_view()
    shapes = plain_shapes(group)
    seconds, glb = timing.best(lambda: _GLTF.to_gltf(group).getvalue_binary(), REPEATS)
    reference, reference_glb = timing.best(lambda: trimesh_glb(shapes), REPEATS)
    print(f"2-D soil layout of {LAYERS} layers with borders: {len(shapes)} shapes")
    print(f"trimesh's own meshes and export: {reference:.2f} s, GLB {len(reference_glb) / 2**20:.1f} MB")
    print(f"_GLTF.to_gltf: {seconds:.2f} s, GLB {len(glb) / 2**20:.1f} MB")
    print(f"ratio: time {seconds / reference:.2f}x")


def main() -> None:
    dynamo(int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000)
    soil_layout()


if __name__ == "__main__":
    if sys.argv[1:2] == ["--child"]:
        child(*sys.argv[2:4])
    else:
        main()
