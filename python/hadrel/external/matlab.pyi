"""MATLAB computations run on workers."""

from collections.abc import Sequence
from hadrel.core import File
from hadrel.external.generic import GenericAnalysis
from io import BytesIO
from typing import ClassVar

__all__ = ['MatlabAnalysis']

class MatlabAnalysis(GenericAnalysis):
    """Runs a MATLAB computation on a worker.

    The executable is never sent: for security it is defined in the worker's configuration file, and the analysis names it by its key (`executable_key`). What it runs must block: started from a command prompt, it returns only when the computation has finished.

    The input `files` are placed in the working directory on the worker, each under its given name; the files named in `output_filenames` (relative to that directory) are sent back.

    Example::

        files = [("input.mat", File.from_path(Path(__file__).parent / "input.mat"))]
        analysis = MatlabAnalysis(files=files, output_filenames=["output.txt"])
        analysis.execute(timeout=60)
        output_file = analysis.get_output_file("output.txt")

    :raises LicenseError: no licence is available
    :raises ExecutionError: the computation could not be run; the message tells more
    """
    _integration: ClassVar[str]
    def __init__(self, files: Sequence[tuple[str, BytesIO | File]] | None = None, executable_key: str = 'matlab', output_filenames: Sequence[str] | None = None) -> None: ...
