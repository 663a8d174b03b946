"""The generic worker analysis: an executable of the worker's configuration run on input files."""

from collections.abc import Sequence
from hadrel.core import File
from hadrel.external.program_job import ExternalProgram
from io import BytesIO
from typing import ClassVar, Literal, TextIO, overload

class GenericAnalysis(ExternalProgram):
    """Runs an executable that the worker's configuration file defines under `executable_key`, with the input `files` (pairs of a file name and a File or BytesIO) in its working directory, and sends back the files named in `output_filenames`.

    Example::

        analysis = GenericAnalysis(files=[('input.txt', file)], executable_key='run',
                                   output_filenames=['output.txt'])
        analysis.execute(timeout=60)
        output = analysis.get_output_file('output.txt')

    :raises ValueError: when no executable key is given
    """
    _integration: ClassVar[str]
    _multipart_job_content: ClassVar[bool]
    _files: Sequence[tuple[str, BytesIO | File]]
    _executable_key: str
    _output_filenames: Sequence[str]
    def __init__(self, files: Sequence[tuple[str, BytesIO | File]] | None = None, executable_key: str | None = None, output_filenames: Sequence[str] | None = None) -> None: ...
    def _write_job_content(self, w: TextIO) -> None: ...
    @overload
    def get_output_file(self, filename: str, as_file: Literal[False] = False) -> BytesIO | None:
        """The output file `filename` that the worker sent back: a BytesIO, or a File when `as_file` is set; None when the worker sent no such file."""
    @overload
    def get_output_file(self, filename: str, as_file: Literal[True]) -> File | None:
        """The output file `filename` that the worker sent back: a BytesIO, or a File when `as_file` is set; None when the worker sent no such file."""
    @overload
    def get_output_file(self, filename: str, as_file: bool = False) -> BytesIO | File | None:
        """The output file `filename` that the worker sent back: a BytesIO, or a File when `as_file` is set; None when the worker sent no such file."""
