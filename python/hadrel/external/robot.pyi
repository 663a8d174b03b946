"""Robot run on a worker of the platform."""

from hadrel.core import File
from hadrel.external.program_job import ExternalProgram, _JobContent
from collections.abc import Mapping, Sequence
from typing import Any

__all__ = ['RobotAnalysis']

class RobotAnalysis(ExternalProgram):
    """Builds a Robot model on a worker from a structure in STR format (a File) and, as asked, runs it and returns results, returns the model file (.rtd), or both.

    `requested_results` maps result kinds ("bar_forces", "bar_displacements", "bar_stresses", "bar_deflections", "node_reactions", "node_displacements") to the components wanted; None asks for all.

    Example::

        analysis = RobotAnalysis(input_file, requested_results={'node_reactions': ['FX', 'FZ']})
        analysis.execute(timeout=300)
        reactions = analysis.get_results()['node_reactions']
        model = analysis.get_model_file()
    """
    _input_file: File
    _return_model: bool
    _return_results: bool
    _requested_results: Mapping[str, Sequence[str]] | None
    def __init__(self, input_file: File, *, return_model: bool = True, return_results: bool = True, requested_results: Mapping[str, Sequence[str]] | None = None) -> None: ...
    def _generate_job_content(self) -> _JobContent: ...
    def get_model_file(self) -> File | None:
        """The Robot model file (.rtd) of the last successful run as a new File; None before a successful execute.

        :raises ValueError: when the analysis was made with return_model=False
        """
    def get_results(self) -> dict[str, Any] | None:
        """The results of the last successful run, by result kind, load case, bar or node (and position along a bar) and component; None before a successful execute.

        :raises ValueError: when the analysis was made with return_results=False
        """
