import base64
import io
import json
import struct

import pytest
import trimesh
from hadrel_test_program_jobs import WorkerRun

import hadrel.external.dynamo
from hadrel.core import File
from hadrel.external.dynamo import DynamoAnalysis, DynamoFile, convert_geometry_to_glb, get_dynamo_result
from hadrel.external.generic import GenericAnalysis

GRAPH = {
    "Uuid": "d6e1c0de-0000-4000-8000-000000000000",
    "Nodes": [{"Id": "6f1d0a2b3c4d4e5f8a9b0c1d2e3f4a5b", "InputValue": 3.0},
              {"Id": "0e9d8c7b6a5f4e3d2c1b0a9f8e7d6c5b"}],
    "View": {"NodeViews": [{"Name": "Width", "Id": "6f1d0a2b3c4d4e5f8a9b0c1d2e3f4a5b"},
                           {"Name": "Slab", "Id": "0e9d8c7b6a5f4e3d2c1b0a9f8e7d6c5b"}]},
}


def b64(data: bytes) -> str:
    return base64.b64encode(data).decode()


def test_the_module():
    assert hadrel.external.dynamo.__all__ == ["convert_geometry_to_glb", "DynamoAnalysis", "DynamoFile",
                                              "get_dynamo_result"]
    assert hadrel.external.dynamo.trimesh_logger.name == "trimesh"
    assert DynamoAnalysis.__bases__ == (GenericAnalysis,) and DynamoAnalysis._integration == "dynamo"


@pytest.mark.parametrize("args, kwargs, expected", [
    ((), {}, (0, "dynamo", [])),
    (([("g.dyn", io.BytesIO(b"{}"))], "dynamo-3", ["o.xml"]), {}, (1, "dynamo-3", ["o.xml"])),
    ((), {"output_filenames": ["o.xml"], "executable_key": "dyn"}, (0, "dyn", ["o.xml"])),
])
def test_construction(args, kwargs, expected):
    analysis = DynamoAnalysis(*args, **kwargs)
    assert (len(analysis._files), analysis._executable_key, analysis._output_filenames) == expected
    assert analysis._queue_name == "dynamo"


def test_a_graph_run_and_read_back(worker):
    """The road of an app: edit the graph, run it, read a value and the geometry of one node."""
    worker.queues.add("dynamo")
    graph = DynamoFile(File.from_data(json.dumps(GRAPH).encode()))
    graph.update("Width", 4.5)
    area_id, slab_id = graph.get_node_id("Width"), graph.get_node_id("Slab")
    output = (f'<?xml version="1.0" encoding="utf-8"?><NodeList><Node guid="{area_id[:8]}-{area_id[8:]}">'
              f'<output0 value="20.25" /></Node></NodeList>').encode()
    corners = struct.pack("<9f", 0, 0, 0, 4.5, 0, 0, 0, 4.5, 0)
    geometry = json.dumps([{"Id": slab_id, "GeometryEntries": [{
        "TriangleVertices": b64(corners), "TriangleNormals": b64(struct.pack("<9f", *[0, 0, 1] * 3)),
        "TriangleVertexColors": b64(bytes([90, 90, 90, 255] * 3)),
        "LineStripVertices": "", "PointVertices": ""}]}]).encode()
    worker.runs.append(WorkerRun(result=json.dumps({"files": [
        {"filename": "output.xml", "body": b64(output)}, {"filename": "geometry.json", "body": b64(geometry)}]}).encode()))

    analysis = DynamoAnalysis(files=[("graph.dyn", graph.generate())],
                              output_filenames=["output.xml", "geometry.json"])
    analysis.execute(timeout=120)

    content = worker.job.content_json()
    assert worker.job.queue == "dynamo" and content["executable_key"] == "dynamo"
    assert content["output_filenames"] == ["output.xml", "geometry.json"] and content["execution_timeout"] == 120
    (sent,) = content["files"]
    assert sent["filename"] == "graph.dyn"
    assert json.loads(base64.b64decode(sent["body"]))["Nodes"][0]["InputValue"] == 4.5
    assert get_dynamo_result(analysis.get_output_file("output.xml"), area_id) == "20.25"
    glb = convert_geometry_to_glb(analysis.get_output_file("geometry.json", as_file=True), filter=[slab_id])
    scene = trimesh.load(io.BytesIO(glb.getvalue_binary()), file_type="glb")
    (mesh,) = scene.geometry.values()
    assert mesh.bounds.tolist() == [[0, 0, 0], [4.5, 4.5, 0]]
