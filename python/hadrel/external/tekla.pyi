"""The Tekla script analysis."""

from hadrel.external.python import PythonAnalysis
from typing import ClassVar

__all__ = ['TeklaAnalysis']

class TeklaAnalysis(PythonAnalysis):
    """Evaluates a tekla-python script on a worker that runs Tekla.

    The script must block: started from a command prompt, it waits until Tekla has finished, so that the job ends when the program's work does.

    By default the script is part of the app and sent with the job. A worker may instead be configured to run only local scripts: those are defined in the worker's configuration file and chosen by `script_key`.

    The script finds the input `files` in its working directory, each under its given name, and must leave there every file named in `output_filenames` (names relative to that directory); those are sent back and read with get_output_file.

    Example::

        script = File.from_path(Path(__file__).parent / "run_tekla.py")
        files = [("input1.txt", file1)]
        analysis = TeklaAnalysis(script=script, files=files, output_filenames=["output.txt"])
        analysis.execute(timeout=60)
        output_file = analysis.get_output_file("output.txt")

    :raises LicenseError: no licence is available
    :raises ExecutionError: the script could not be run; the message tells more
    """
    _integration: ClassVar[str]
