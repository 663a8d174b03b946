"""Dynamo graphs edited, run on workers and read back, and their geometry as binary glTF."""

import logging
from collections.abc import Sequence
from hadrel.core import File
from hadrel.external.generic import GenericAnalysis
from io import BytesIO
from typing import Any, BinaryIO, ClassVar

__all__ = ['convert_geometry_to_glb', 'DynamoAnalysis', 'DynamoFile', 'get_dynamo_result']

trimesh_logger: logging.Logger

def convert_geometry_to_glb(file: File, filter: Sequence[str] | None = None) -> File:
    """The geometry file of a Dynamo run (JSON) as a binary glTF (GLB) File that a GeometryResult shows directly.

    `filter` keeps only the nodes with these ids (as DynamoFile.get_node_id gives them); None or an empty list keeps every node.

    Example::

        geometry = analysis.get_output_file("geometry.json", as_file=True)
        glb = convert_geometry_to_glb(geometry, filter=[graph.get_node_id("Slab")])
        return GeometryResult(glb)

    :raises ValueError: when a line strip takes more vertices than its render package has
    """

class DynamoAnalysis(GenericAnalysis):
    """Runs a Dynamo graph on a worker.

    The input `files` (pairs of a file name and a BytesIO or File; the graph among them) are placed in the worker's working directory. The worker runs the executable that its own configuration names under `executable_key`, waits until it has finished and sends back the files named in `output_filenames` (relative to the working directory).

    Example::

        graph = DynamoFile(File.from_path(Path(__file__).parent / "graph.dyn"))
        graph.update("Width", 4.5)
        output_id = graph.get_node_id("Area")
        analysis = DynamoAnalysis(files=[("graph.dyn", graph.generate())],
                                  output_filenames=["output.xml", "geometry.json"])
        analysis.execute(timeout=120)
        area = get_dynamo_result(analysis.get_output_file("output.xml"), output_id)
    """
    _integration: ClassVar[str]
    def __init__(self, files: Sequence[tuple[str, BytesIO | File]] | None = None, executable_key: str = 'dynamo', output_filenames: Sequence[str] | None = None) -> None: ...

class DynamoFile:
    """A Dynamo graph (.dyn file) whose input values are set by node name before it is run.

    Example::

        graph = DynamoFile(File.from_path(Path(__file__).parent / "graph.dyn"))
        graph.update("Number of floors", 12)
        output_id = graph.get_node_id("Total area")
        graph_file = graph.generate()
    """
    _data: dict[str, Any]
    def __init__(self, file: File) -> None: ...
    def get_node_id(self, name: str) -> str:
        """The id of the first node whose name is `name`, exactly.

        :raises ValueError: when no node has that name
        """
    def update(self, name: str, value: Any) -> None:
        """Sets the input value of the node named `name`; `value` is any value with a JSON form.

        :raises ValueError: when no node has that name
        """
    def generate(self) -> File:
        """The graph with every update made so far, as a new File."""

def get_dynamo_result(file: BinaryIO, id_: str) -> str:
    """The value of the node `id_` (as DynamoFile.get_node_id gives it) in the output file of a run: a binary stream, read from its start up to that node; its position is restored afterwards.

    The output is read as untrusted XML: a document type declaration is refused, and no entity other than the predefined ones is ever expanded.

    :raises ValueError: when no node has that id, or the node has no output value
    :raises xml.etree.ElementTree.ParseError: when the XML is malformed before that node
    """
