"""Spreadsheet cells, calculations and templates, evaluated and filled by the platform."""

import logging
import os
from abc import ABC, abstractmethod
from collections.abc import Iterable, Mapping, Sequence, Sized
from hadrel.core import File
from io import BytesIO
from typing import Any, BinaryIO, Self

__all__ = ['DirectInputCell', 'DirectOutputCell', 'InputCellRange', 'NamedInputCell', 'NamedOutputCell', 'render_spreadsheet', 'SpreadsheetCalculation', 'SpreadsheetCalculationInput', 'SpreadsheetResult', 'SpreadsheetTemplate']

logger: logging.Logger

class _NamedCellBaseClass(ABC):
    """A cell identified by its defined name in the workbook."""
    name: str
    def __init__(self, name: str) -> None: ...
    @abstractmethod
    def serialize(self) -> dict[str, Any]:
        """The cell's JSON form."""

class NamedInputCell(_NamedCellBaseClass):
    """A named cell into which a value is written."""
    value: bool | int | str | float
    _stringified_value: str
    def __init__(self, name: str, value: bool | int | str | float) -> None: ...
    def serialize(self, convert_value_to_str: bool = False) -> dict[str, Any]:
        """The cell as {'name': ..., 'value': ...}; with `convert_value_to_str` the value is the text made when the cell was created."""
    def serialize_for_fill_spreadsheet(self) -> dict[str, dict[str, Any]]:
        """The cell as {name: {'value': ...}}, the form in which templates are filled."""
    def __repr__(self) -> str: ...

class SpreadsheetCalculationInput(NamedInputCell):
    """One named input of a spreadsheet calculation: the workbook's cell name and its value."""

class NamedOutputCell(_NamedCellBaseClass):
    """A named cell whose value is wanted after a run; read it from `result`."""
    _result_value: Any
    def __init__(self, name: str) -> None: ...
    @property
    def result(self) -> Any:
        """The value that the run gave the cell; it can be set once."""
    @result.setter
    def result(self, value: Any) -> None: ...
    def equals(self, named_cell_result: Mapping[str, Any]) -> bool:
        """Whether a result entry of a run is this cell's: the same 'name'."""
    def serialize(self) -> dict[str, Any]:
        """The cell as {'name': ...}."""
    def __repr__(self) -> str: ...

class _DirectCellBaseClass(ABC):
    """A cell identified by its sheet name, column letters and row number (counted from 1)."""
    sheet_name: str
    column: str
    row: int
    def __init__(self, sheet_name: str, column: str, row: int) -> None: ...
    @abstractmethod
    def serialize(self) -> dict[str, Any]:
        """The cell's JSON form."""

class DirectInputCell(_DirectCellBaseClass):
    """A cell on a sheet, column and row into which a value is written."""
    value: bool | int | str | float
    _stringified_value: str
    def __init__(self, sheet_name: str, column: str, row: int, value: bool | int | str | float) -> None: ...
    def serialize(self, convert_value_to_str: bool = False) -> dict[str, Any]:
        """The cell as {'sheet_name', 'row', 'column', 'value'}; with `convert_value_to_str` the value is its text, made from the current value."""
    def __repr__(self) -> str: ...

class DirectOutputCell(_DirectCellBaseClass):
    """A cell on a sheet, column and row whose value is wanted after a run; read it from `result`."""
    _result_value: Any
    def __init__(self, sheet_name: str, column: str, row: int) -> None: ...
    @property
    def result(self) -> Any:
        """The value that the run gave the cell; it can be set once."""
    @result.setter
    def result(self, value: Any) -> None: ...
    def equals(self, direct_cell_result: Mapping[str, Any]) -> bool:
        """Whether a result entry of a run is this cell's: the same 'sheet_name', 'row' and 'column'."""
    def serialize(self) -> dict[str, Any]:
        """The cell as {'sheet_name', 'row', 'column'}."""
    def __repr__(self) -> str: ...

def _list_of_lists_is_rectangular(data: Sequence[Sized]) -> bool:
    """Whether every row has the length of the first one."""

class InputCellRange:
    """A rectangular block of input values: row i of `data` lands in row `top_row` + i, and value j of a row j columns to the right of `left_column`, on sheet `sheet_name`.

    :raises ValueError: when `data` is empty or its rows differ in length
    """
    _sheet_name: str
    _left_column: str
    _top_row: int
    _data: Sequence[Sequence[float | str]]
    def __init__(self, sheet_name: str, left_column: str, top_row: int, data: Sequence[Sequence[float | str]]) -> None: ...
    def serialize(self) -> dict[str, Any]:
        """The range as {'top_left_cell': {'column', 'row', 'sheet_name'}, 'data': rows}; values are sent as they are."""
    def __repr__(self) -> str: ...

def stringify_value(value: bool | int | str | float) -> str:
    """The value as text for a workbook (str of the value); a value that is not exactly a str, int, bool or float is logged as probably unsupported."""

class SpreadsheetResult:
    """The result of a spreadsheet service: output values and/or the filled workbook.

    Do not instantiate this class directly, it is created by the spreadsheet service.
    """
    _values: dict[str, Any] | None
    _file: File | None
    def __init__(self, *, values: dict[str, Any] | None = None, file: File | None = None) -> None: ...
    @property
    def values(self) -> dict[str, Any]:
        """The output values by name."""
    @property
    def file(self) -> File:
        """The filled workbook."""
    @property
    def file_content(self) -> bytes:
        """The bytes of the filled workbook."""
    def get_value(self, name: str) -> Any:
        """The value of the output `name`.

        :raises SpreadsheetError: the result has no values, or none of that name
        """

class SpreadsheetCalculation:
    """A workbook used as a calculation: the platform enters the named inputs into its input sheet, calculates it and answers with its result parameters. The workbook must hold no macros.

    Example::

        calculation = SpreadsheetCalculation.from_path('calculation.xlsx', [
            SpreadsheetCalculationInput('length', 5.0),
        ])
        result = calculation.evaluate(include_filled_file=True)
        area = result.get_value('area')

    `evaluate` runs on the platform; replace it in automated tests.
    """
    _file: BytesIO | File
    _inputs: Sequence[SpreadsheetCalculationInput]
    _result: SpreadsheetResult | None
    def __init__(self, file: BytesIO | File, inputs: Sequence[SpreadsheetCalculationInput]) -> None: ...
    @classmethod
    def from_path(cls, file_path: str | bytes | os.PathLike[str] | os.PathLike[bytes], inputs: Sequence[SpreadsheetCalculationInput]) -> Self:
        """A calculation of the workbook at `file_path` (complete path including extension)."""
    @property
    def file(self) -> File:
        """The workbook as a File."""
    def evaluate(self, include_filled_file: bool = False) -> SpreadsheetResult:
        """Evaluates the workbook with the inputs on the platform and returns (and keeps) the result; with `include_filled_file` the result also holds the filled workbook.

        :raises SpreadsheetError: two inputs share a name, or the service could not evaluate the workbook
        """
    @property
    def result(self) -> SpreadsheetResult:
        """The result of the last evaluation."""
    def _create_request_body(self, inputs: Sequence[SpreadsheetCalculationInput], include_filled_file: bool) -> dict[str, Any]:
        """The request of the evaluation: the uploaded workbook, the place of its result and the inputs."""

class SpreadsheetTemplate:
    """A spreadsheet template with the cells to fill in; `render` has the platform fill it and keeps the filled workbook as `result`.

    To get the filled workbook as a File straight away, use `render_spreadsheet`.
    """
    _file: BytesIO
    _input_cells: Sequence[DirectInputCell | NamedInputCell | InputCellRange]
    _result: SpreadsheetResult | None
    def __init__(self, file: BytesIO, input_cells: Sequence[DirectInputCell | NamedInputCell | InputCellRange]) -> None: ...
    @classmethod
    def from_path(cls, file_path: str | bytes | os.PathLike[str] | os.PathLike[bytes], input_cells: Sequence[DirectInputCell | NamedInputCell | InputCellRange]) -> Self:
        """A template of the workbook at `file_path` (complete path including extension), read into memory."""
    def render(self) -> SpreadsheetResult:
        """Has the platform fill the template and returns (and keeps) the result holding the filled workbook.

        :raises SpreadsheetError: two cells share an address or a name, or the service could not fill the template
        """
    @property
    def result(self) -> SpreadsheetResult:
        """The result of the last rendering."""

def render_spreadsheet(template: BinaryIO, cells: Iterable[DirectInputCell | NamedInputCell | InputCellRange]) -> File:
    """Has the platform fill the workbook `template` (a binary stream, sent whole) with `cells` and returns the filled workbook as a File.

    Example::

        with open('template.xlsx', 'rb') as template:
            filled = render_spreadsheet(template, [NamedInputCell('rate', 2.5),
                                                   DirectInputCell('Sheet1', 'B', 4, 'total')])

    :raises SpreadsheetError: two cells share an address or a name, or the service could not fill the template
    :raises ValueError: a cell is not an input cell or a cell range
    """

def _create_fill_spreadsheet_request_body(template: BinaryIO, cells: Iterable[DirectInputCell | NamedInputCell | InputCellRange]) -> dict[str, Any]:
    """The request of the fill service: the uploaded template, the place of its result and the cells."""

def _call_fill_spreadsheet_addon(body: dict[str, Any]) -> dict[str, Any]:
    """Runs the fill service with the request `body` and returns its reply."""
