"""RFEM run on a worker of the platform, through a list of actions on the model."""

from abc import ABC
from collections.abc import Sequence
from enum import Enum
from hadrel.core import File
from hadrel.external.program_job import ExternalProgram, _JobContent
from io import BytesIO
from typing import Any, Literal, overload

__all__ = ['CopyNodalLoadAction', 'EnergyOptimizationAction', 'LoadingType', 'RFEMAction', 'RFEMAnalysis', 'WriteResultsAction']

class LoadingType(Enum):
    """How the numbers of an action's load cases are read: as load cases or as load combinations."""
    LOAD_CASE = 1
    LOAD_COMBINATION = 2

class RFEMAction(ABC):
    """Abstract base class of all RFEM action objects."""
    _id: int
    def __init__(self, id_: int) -> None: ...
    @property
    def _config(self) -> dict[str, Any]:
        """The action's configuration, a JSON-ready mapping; every action supplies its own."""

class EnergyOptimizationAction(RFEMAction):
    """Sizes the first nodal load of each listed load case or combination (None: all) so that the energy at its node approximately equals `goal` (Nm); each iteration is a run of RFEM, and it ends when the change of displacement of the node falls below `accuracy` (m).

    Example::

        EnergyOptimizationAction([1, 2], goal=10000, accuracy=0.1)
    """
    load_cases: Sequence[int] | None
    loading_type: LoadingType
    goal: float
    accuracy: float
    def __init__(self, load_cases: Sequence[int] | None, loading_type: LoadingType = LoadingType.LOAD_CASE, *, goal: float, accuracy: float) -> None: ...
    @property
    def _config(self) -> dict[str, Any]: ...

class CopyNodalLoadAction(RFEMAction):
    """Copies the first nodal load of one load case or combination into another, times `factor`, for each (copy-from, copy-to) pair of `copy_from_to`; both must already hold a nodal load.

    Example::

        CopyNodalLoadAction([(1, 7), (2, 8), (3, 9)], factor=1.5)
    """
    factor: float
    copy_from_to: Sequence[tuple[int, int]]
    loading_type: LoadingType
    def __init__(self, copy_from_to: Sequence[tuple[int, int]], loading_type: LoadingType = LoadingType.LOAD_CASE, *, factor: float = 1.0) -> None: ...
    @property
    def _config(self) -> dict[str, Any]: ...

class WriteResultsAction(RFEMAction):
    """Writes the nodal deformations and member internal forces of the model as it stands, one summary per listed load case or combination (None or empty: all); RFEMAnalysis.get_result reads them.

    Example::

        WriteResultsAction([1, 2], LoadingType.LOAD_COMBINATION)
    """
    load_cases: Sequence[int] | None
    loading_type: LoadingType
    def __init__(self, load_cases: Sequence[int] | None = None, loading_type: LoadingType = LoadingType.LOAD_CASE) -> None: ...
    @property
    def _config(self) -> dict[str, Any]: ...

class RFEMAnalysis(ExternalProgram):
    """Runs an RFEM model (.rfx, a BytesIO or File) on a worker through a list of actions performed one after another; afterwards get_model gives the model as the actions left it, and get_result the summary that a WriteResultsAction wrote for a load case or combination.

    Example::

        actions = [EnergyOptimizationAction([1, 2], goal=10000, accuracy=0.1),
                   CopyNodalLoadAction([(1, 7), (2, 8)], factor=1.5),
                   WriteResultsAction()]
        analysis = RFEMAnalysis(rfx_file, actions)
        analysis.execute(timeout=600)
        summary = analysis.get_result(7)
    """
    _rfx_file: BytesIO | File
    _actions: Sequence[RFEMAction]
    def __init__(self, rfx_file: BytesIO | File, actions: Sequence[RFEMAction]) -> None: ...
    def _handle_execution_error(self, message: str) -> None: ...
    def _generate_job_content(self) -> _JobContent: ...
    @overload
    def get_model(self, *, as_file: Literal[False] = False) -> BytesIO:
        """The model as the actions of the last successful run left it: a BytesIO at its start, or a File with `as_file`.

        :raises ValueError: before a successful execute
        :raises ExecutionError: when the worker returned no model
        """
    @overload
    def get_model(self, *, as_file: Literal[True]) -> File:
        """The model as the actions of the last successful run left it: a BytesIO at its start, or a File with `as_file`.

        :raises ValueError: before a successful execute
        :raises ExecutionError: when the worker returned no model
        """
    @overload
    def get_model(self, *, as_file: bool = False) -> BytesIO | File:
        """The model as the actions of the last successful run left it: a BytesIO at its start, or a File with `as_file`.

        :raises ValueError: before a successful execute
        :raises ExecutionError: when the worker returned no model
        """
    @overload
    def get_result(self, load_case: int, *, as_file: Literal[False] = False) -> BytesIO:
        """The summary (JSON: nodal deformations in m, member internal forces in N and Nm) that a WriteResultsAction wrote for the load case or load combination numbered `load_case`: a BytesIO at its start, or a File with `as_file`.

        :raises ValueError: before a successful execute, or when no summary was written for it
        """
    @overload
    def get_result(self, load_case: int, *, as_file: Literal[True]) -> File:
        """The summary (JSON: nodal deformations in m, member internal forces in N and Nm) that a WriteResultsAction wrote for the load case or load combination numbered `load_case`: a BytesIO at its start, or a File with `as_file`.

        :raises ValueError: before a successful execute, or when no summary was written for it
        """
    @overload
    def get_result(self, load_case: int, *, as_file: bool = False) -> BytesIO | File:
        """The summary (JSON: nodal deformations in m, member internal forces in N and Nm) that a WriteResultsAction wrote for the load case or load combination numbered `load_case`: a BytesIO at its start, or a File with `as_file`.

        :raises ValueError: before a successful execute, or when no summary was written for it
        """
    def _get_rfem_result_content(self) -> BytesIO:
        """The ZIP archive of the last successful run, decoded anew."""
    def _get_file_from_zip(self, file_name: str, *, as_file: bool) -> BytesIO | File:
        """The member `file_name` of the result archive; KeyError when there is none."""
