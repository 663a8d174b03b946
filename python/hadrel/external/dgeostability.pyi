"""DGeoStability run on a worker of the platform."""

from hadrel.core import File
from hadrel.external.program_job import ExternalProgram, _JobContent
from io import BytesIO
from typing import Literal, overload

__all__ = ['DGeoStabilityAnalysis']

class DGeoStabilityAnalysis(ExternalProgram):
    """Runs DGeoStability on a worker with its input file (.sti, a BytesIO or File). The worker returns the output files .sto, .error.log and .err, read by extension with get_output_file.

    Example::

        analysis = DGeoStabilityAnalysis(input_file)
        analysis.execute(timeout=300)
        sto = analysis.get_output_file()
    """
    input_file: BytesIO | File
    def __init__(self, input_file: BytesIO | File) -> None: ...
    @overload
    def get_output_file(self, extension: str = '.sto', *, as_file: Literal[False] = False) -> BytesIO | None:
        """The output file with `extension` (its leading dot included, letter case as returned) of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_output_file(self, extension: str = '.sto', *, as_file: Literal[True]) -> File | None:
        """The output file with `extension` (its leading dot included, letter case as returned) of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_output_file(self, extension: str = '.sto', *, as_file: bool = False) -> BytesIO | File | None:
        """The output file with `extension` (its leading dot included, letter case as returned) of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    def _handle_execution_error(self, message: str) -> None: ...
    def _generate_job_content(self) -> _JobContent: ...
