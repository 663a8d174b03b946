"""Python scripts run on workers, with input files and the output files they write."""

from collections.abc import Sequence
from hadrel.core import File
from hadrel.external.program_job import ExternalProgram
from io import BytesIO
from typing import ClassVar, TextIO

__all__ = ['PythonAnalysis']

class PythonAnalysis(ExternalProgram):
    """Evaluates a Python script on a worker.

    The script must block: started from a command prompt, it returns only when the work it starts has finished.

    By default the script is part of the app and sent with the job. A worker may instead be configured to run only local scripts: those are defined in the worker's configuration file and chosen by `script_key`.

    The script finds the input `files` in its working directory, each under its given name, and must leave there every file named in `output_filenames` (names relative to that directory); those are sent back and read with get_output_file.

    Example::

        script = File.from_path(Path(__file__).parent / "script.py")
        files = [("input1.txt", file1)]
        analysis = PythonAnalysis(script=script, files=files, output_filenames=["output.txt"])
        analysis.execute(timeout=60)
        output_file = analysis.get_output_file("output.txt")

    :raises LicenseError: no licence is available
    :raises ExecutionError: the script could not be run; the message tells more
    """
    _integration: ClassVar[str]
    _multipart_job_content: ClassVar[bool]
    _script: File | None
    _script_key: str
    _files: Sequence[tuple[str, BytesIO | File]]
    _output_filenames: Sequence[str]
    def __init__(self, script: File | None = None, script_key: str = '', files: Sequence[tuple[str, BytesIO | File]] | None = None, output_filenames: Sequence[str] | None = None) -> None: ...
    def _write_job_content(self, w: TextIO) -> None:
        """Writes the script, the script key, the input files and the output file names into the job text `w`."""
    def _handle_execution_error(self, message: str) -> None:
        """Raises the error that a script worker's failure message stands for, if any."""
    def get_output_file(self, filename: str) -> File | None:
        """The output file `filename` that the script left, as a File; None when the worker sent no such file."""
