"""D-Stability run on a worker of the platform."""

from hadrel.core import File
from hadrel.external.program_job import ExternalProgram
from typing import ClassVar, TextIO

__all__ = ['DStabilityAnalysis']

class DStabilityAnalysis(ExternalProgram):
    """Runs D-Stability on a worker with a project file (.stix, a File). The project is streamed to the worker; result files come back by extension with get_output_file.

    Example::

        analysis = DStabilityAnalysis(input_file)
        analysis.execute(timeout=300)
        stix = analysis.get_output_file()
    """
    _multipart_job_content: ClassVar[bool]
    input_file: File
    def __init__(self, input_file: File) -> None: ...
    def get_output_file(self, extension: str = '.stix') -> File | None:
        """The result file with `extension` (its leading dot included, letter case as returned) of the last successful run, as a new File; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    def _write_job_content(self, w: TextIO) -> None: ...
    def _handle_execution_error(self, message: str) -> None: ...
