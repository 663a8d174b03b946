import json
import math

import pytest

from hadrel.core import File
from hadrel.external.dynamo import DynamoFile

# A graph as the editor writes it: four-space indentation, a non-ASCII node
# name, numbers in several spellings, and members that the SDK never touches.
GRAPH = """{
    "Uuid": "3c9d0464-8643-5ffe-96e5-ab1769818209",
    "IsCustomNode": false,
    "Inputs": [],
    "Nodes": [
        {"ConcreteType": "CoreNodeModels.Input.DoubleInput", "NodeType": "NumberInputNode",
         "InputValue": 1.50, "Id": "a1b2c3d4e5f60718293a4b5c6d7e8f90", "Inputs": []},
        {"ConcreteType": "CoreNodeModels.Input.StringInput", "Id": "ffd0c1b2a3948576abcdef0123456789",
         "Replication": "Disabled"},
        {"ConcreteType": "DSCore.Math.Sum", "InputValue": 10, "Id": "0000aaaa1111bbbb2222cccc3333dddd",
         "Scale": 1E3, "Large": 123456789012345678901234567890, "Limit": NaN}
    ],
    "View": {
        "Dynamo": {"ScaleFactor": 1.0},
        "NodeViews": [
            {"Name": "Breite (m)", "Id": "a1b2c3d4e5f60718293a4b5c6d7e8f90", "X": -120.5},
            {"Name": "Label", "Id": "ffd0c1b2a3948576abcdef0123456789"},
            {"Name": "Breite (m)", "Id": "0000aaaa1111bbbb2222cccc3333dddd"},
            {"Name": "Orphan", "Id": "99999999999999999999999999999999"}
        ]
    }
}"""

FIRST, LABEL, SECOND = "a1b2c3d4e5f60718293a4b5c6d7e8f90", "ffd0c1b2a3948576abcdef0123456789", "0000aaaa1111bbbb2222cccc3333dddd"


@pytest.fixture
def graph(tmp_path) -> DynamoFile:
    path = tmp_path / "graph.dyn"
    path.write_text(GRAPH, encoding="utf-8")
    return DynamoFile(File.from_path(str(path)))


def nodes(file: File) -> dict:
    return {node["Id"]: node for node in json.loads(file.getvalue_binary())["Nodes"]}


def test_a_graph_edited_and_written_back(graph):
    graph.update("Breite (m)", 4.25)
    graph.update("Label", {"text": "Wand – Süd", "lines": [1, 2]})
    written = graph.generate()
    text = written.getvalue_binary().decode("ascii")
    assert isinstance(written, File)
    assert text.startswith('{\n  "Uuid": "3c9d0464-8643-5ffe-96e5-ab1769818209",\n  "IsCustomNode": false,\n  "Inputs": [],\n')
    assert not text.endswith("\n")
    # The value replaced keeps its place; the one added comes last in its record.
    assert '"NodeType": "NumberInputNode",\n      "InputValue": 4.25,\n      "Id": "a1b2' in text
    assert list(nodes(written)[LABEL]) == ["ConcreteType", "Id", "Replication", "InputValue"]
    assert '"text": "Wand \\u2013 S\\u00fcd"' in text and '"Name": "Breite (m)"' in text
    # Only the first of two nodes with one name changes.
    assert nodes(written)[SECOND]["InputValue"] == 10


def test_numbers_and_text_as_written(graph):
    text = graph.generate().getvalue_binary().decode("ascii")
    assert '"Scale": 1000.0' in text and '"InputValue": 10,' in text and '"Limit": NaN' in text
    assert '"Large": 123456789012345678901234567890' in text and '"X": -120.5' in text
    graph.update("Label", ["a/b", "\t\"\\", "\x7f", "😀", 1e-07, 1e16, -math.inf, None, True])
    written = json.dumps(nodes(graph.generate())[LABEL]["InputValue"])
    assert written == '["a/b", "\\t\\"\\\\", "\\u007f", "\\ud83d\\ude00", 1e-07, 1e+16, -Infinity, null, true]'


def test_every_generate_is_a_snapshot(graph):
    first, second = graph.generate(), graph.generate()
    assert first is not second and first.getvalue_binary() == second.getvalue_binary()
    graph.update("Breite (m)", 7)
    assert nodes(first)[FIRST]["InputValue"] == 1.5 and nodes(graph.generate())[FIRST]["InputValue"] == 7


@pytest.mark.parametrize("data", [
    b"\xef\xbb\xbf" + GRAPH.encode("utf-8"),
    GRAPH.encode("utf-16"),
    GRAPH.encode("utf-16-le"),
    GRAPH.encode("utf-32"),
])
def test_byte_order_marks_and_wide_encodings(data):
    assert DynamoFile(File.from_data(data)).get_node_id("Label") == LABEL


@pytest.mark.parametrize("name", ["breite (m)", " Breite (m)", "Breite (m) ", "Breite", "Missing", 17])
def test_names_are_compared_exactly(graph, name):
    before = graph.generate().getvalue_binary()
    for call in (lambda: graph.get_node_id(name), lambda: graph.update(name, 1)):
        with pytest.raises(ValueError) as caught:
            call()
        assert caught.value.args == (f"Could not find Node with name '{name}'",)
    assert graph.generate().getvalue_binary() == before


def test_a_view_without_its_node_changes_nothing(graph):
    before = graph.generate().getvalue_binary()
    assert graph.get_node_id("Orphan") == "99999999999999999999999999999999"
    with pytest.raises(ValueError, match="^Could not find Node with name 'Orphan'$"):
        graph.update("Orphan", 5)
    assert graph.generate().getvalue_binary() == before


def test_update_finds_the_id_through_the_object():
    class Renamed(DynamoFile):
        def get_node_id(self, name):
            return super().get_node_id(name.removeprefix("ui:"))

    graph = Renamed(File.from_data(GRAPH.encode()))
    graph.update("ui:Label", "x")
    assert nodes(graph.generate())[LABEL]["InputValue"] == "x"


@pytest.mark.parametrize("document, error, key", [
    ({"Nodes": []}, KeyError, "View"),
    ({"View": {}, "Nodes": []}, KeyError, "NodeViews"),
    ({"View": {"NodeViews": [{"Id": "a"}]}, "Nodes": []}, KeyError, "Name"),
    ({"View": {"NodeViews": [{"Name": "A", "Id": "a"}]}}, KeyError, "Nodes"),
    ({"View": {"NodeViews": [{"Name": "A", "Id": "a"}]}, "Nodes": [{"Name": "x"}]}, KeyError, "Id"),
])
def test_a_missing_member_names_its_key(document, error, key):
    graph = DynamoFile(File.from_data(json.dumps(document).encode()))
    with pytest.raises(error) as caught:
        graph.update("A", 1)
    assert caught.value.args == (key,)


def test_bad_content_and_values_without_json():
    with pytest.raises(json.JSONDecodeError):
        DynamoFile(File.from_data(b'{"View": '))
    with pytest.raises(ValueError):
        DynamoFile(File.from_data(b"\xff\xfe\x00"))
    graph = DynamoFile(File.from_data(GRAPH.encode()))
    graph.update("Label", {1, 2})
    with pytest.raises(TypeError, match="not JSON serializable"):
        graph.generate()
    graph.update("Label", "fine")
    assert nodes(graph.generate())[LABEL]["InputValue"] == "fine"
