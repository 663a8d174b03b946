"""GRLWEAP run on a worker of the platform."""

from hadrel.core import File
from hadrel.external.program_job import ExternalProgram, _JobContent
from io import BytesIO
from typing import Literal, overload

__all__ = ['GRLWeapAnalysis']

class GRLWeapAnalysis(ExternalProgram):
    """Runs GRLWEAP on a worker with its input file (.gwt, a BytesIO or File); the program's output file comes back with get_output_file.

    Example::

        analysis = GRLWeapAnalysis(input_file)
        analysis.execute(timeout=300)
        output = analysis.get_output_file()
    """
    input_file: BytesIO | File
    def __init__(self, input_file: BytesIO | File) -> None: ...
    @overload
    def get_output_file(self, *, as_file: Literal[False] = False) -> BytesIO | None:
        """The output file of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned it empty.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_output_file(self, *, as_file: Literal[True]) -> File | None:
        """The output file of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned it empty.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_output_file(self, *, as_file: bool = False) -> BytesIO | File | None:
        """The output file of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned it empty.

        :raises ValueError: before a successful execute
        """
    def _generate_job_content(self) -> _JobContent: ...
    def _handle_execution_error(self, message: str) -> None: ...
