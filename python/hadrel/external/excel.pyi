"""Excel workbooks with macros, evaluated on a worker."""

from collections.abc import Mapping, Sequence
from hadrel.core import File
from hadrel.external.program_job import ExternalProgram, _JobContent
from hadrel.external.spreadsheet import DirectInputCell, DirectOutputCell, NamedInputCell, NamedOutputCell
from io import BytesIO
from typing import Any

__all__ = ['Macro', 'Excel']

class Macro:
    """A macro of the workbook, run by its name `command`."""
    command: str
    def __init__(self, command: str) -> None: ...
    def serialize(self) -> dict[str, str]:
        """The macro as {'name': command}."""

class Excel(ExternalProgram):
    """Evaluates an Excel workbook on a worker: the input cells are filled, the macros run in the order given and the output cells read back, with the filled workbook.

    Example::

        rate = NamedOutputCell('rate')
        excel = Excel(template, named_input_cells=[NamedInputCell('length', 5)],
                      macros=[Macro('Recalculate')], named_output_cells=[rate])
        excel.execute(timeout=60)
        value = rate.result
    """
    template: BytesIO | File
    _named_input_cells: Sequence[NamedInputCell]
    _direct_input_cells: Sequence[DirectInputCell]
    _macros: Sequence[Macro]
    _named_output_cells: Sequence[NamedOutputCell]
    _direct_output_cells: Sequence[DirectOutputCell]
    _extension: str
    _typed_results: bool
    _success: bool | None
    _error_string: str | None
    _filled_template: BytesIO | None
    def __init__(self, template: BytesIO | File, named_input_cells: Sequence[NamedInputCell] | None = None, direct_input_cells: Sequence[DirectInputCell] | None = None, macros: Sequence[Macro] | None = None, named_output_cells: Sequence[NamedOutputCell] | None = None, direct_output_cells: Sequence[DirectOutputCell] | None = None, extension: str = '.xlsm', typed_results: bool = False) -> None: ...
    def _handle_execution_error(self, message: str) -> None:
        """Raises ExecutionError with the worker's message when filling a cell or running a macro failed."""
    def _generate_job_content(self, use_old_worker_interface: bool = False) -> _JobContent:
        """The workbook, the input and output cells and the macros; for the old worker interface the input values are sent as text."""
    def execute(self, timeout: int = 30) -> None:
        """Runs the workbook on a worker and waits at most `timeout` seconds for it (twice, when an old worker answers and the run is repeated for it); the output cells then hold their values.

        :raises ExecutionError: filling a cell or running a macro failed on the worker
        :raises RuntimeError: the worker reports that the run failed
        """
    def _process_result(self, use_old_worker_interface: bool = False) -> None:
        """Reads the stored worker result into the filled workbook and the output cells."""
    @staticmethod
    def _create_error_string(result_content: Mapping[str, Any]) -> str:
        """The worker's warning and error messages as one text, or 'unknown errors'."""
    def _fill_output_cells(self, named_cell_results: Sequence[Mapping[str, Any]] | None = None, direct_cell_results: Sequence[Mapping[str, Any]] | None = None) -> None:
        """Gives every declared output cell the value of the result entries that match it."""
    def result_available(self) -> bool:
        """Whether a worker result is stored; it may be the result of a failed run."""
    def get_named_cell_result(self, name: str) -> Any:
        """The value of the declared named output cell `name`."""
    def get_direct_cell_result(self, sheet_name: str, column: str, row: int) -> Any:
        """The value of the declared direct output cell on `sheet_name`, `column` and `row`."""
    def get_filled_template(self) -> File:
        """The filled workbook as a new File."""
    @property
    def filled_template(self) -> BytesIO:
        """The filled workbook, the same stream on every read."""
    @property
    def success(self) -> bool | None:
        """Whether the last processed run succeeded; None before one."""
    @property
    def error_message(self) -> str | None:
        """The worker's messages of the last processed run; None before one."""
