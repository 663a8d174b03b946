import enum
import logging

import numpy as np
import pytest

from hadrel.external.spreadsheet import (DirectInputCell, DirectOutputCell, InputCellRange, NamedInputCell,
                                         NamedOutputCell, SpreadsheetCalculationInput, _DirectCellBaseClass,
                                         _list_of_lists_is_rectangular, _NamedCellBaseClass, stringify_value)

LOGGER = "hadrel.external.spreadsheet"


class Level(enum.IntEnum):
    HIGH = 2


def warnings_of(caplog):
    return [r.getMessage() for r in caplog.records if r.name == LOGGER and r.levelno == logging.WARNING]


@pytest.mark.parametrize("value, text, type_text", [
    ("abc", "abc", None),
    (True, "True", None),
    (42, "42", None),
    (-7, "-7", None),
    (1.0, "1.0", None),
    (100.0, "100.0", None),
    (0.00001, "1e-05", None),
    (1.5e16, "1.5e+16", None),
    (float("-inf"), "-inf", None),
    (None, "None", "<class 'NoneType'>"),
    (np.float64(2.5), "2.5", "<class 'numpy.float64'>"),
    (np.int64(3), "3", "<class 'numpy.int64'>"),
    (Level.HIGH, str(Level.HIGH), "<enum 'Level'>"),
])
def test_stringify_value(caplog, value, text, type_text):
    assert stringify_value(value) == text
    expected = [f"[EXCEL] WARNING: Type {type_text} probably not supported for excel insertion."] if type_text else []
    assert warnings_of(caplog) == expected


def test_named_input_cell_forms():
    cell = NamedInputCell("rate", 7)
    assert cell.serialize() == {"name": "rate", "value": 7}
    assert cell.serialize(convert_value_to_str=True) == {"name": "rate", "value": "7"}
    assert cell.serialize_for_fill_spreadsheet() == {"rate": {"value": 7}}
    cell.value = 2.5
    # The text form keeps what the cell was made with; the other forms follow the value.
    assert cell.serialize("yes") == {"name": "rate", "value": "7"}
    assert cell.serialize() == {"name": "rate", "value": 2.5}
    assert cell.serialize_for_fill_spreadsheet() == {"rate": {"value": 2.5}}


def test_direct_input_cell_forms(caplog):
    cell = DirectInputCell("Sheet1", "B", 4, 2.5)
    assert list(cell.serialize()) == ["sheet_name", "row", "column", "value"]
    assert cell.serialize() == {"sheet_name": "Sheet1", "row": 4, "column": "B", "value": 2.5}
    assert cell.serialize(convert_value_to_str=True)["value"] == "2.5"
    cell.value = None
    assert warnings_of(caplog) == []
    assert cell.serialize(True)["value"] == "None"
    assert cell.serialize(True)["value"] == "None"
    assert len(warnings_of(caplog)) == 2  # at every text form of an unsupported value


def test_input_values_are_kept_as_given():
    data = [[1.0, "a"]]
    cell = NamedInputCell("x", data)
    assert cell.serialize()["value"] is data
    assert SpreadsheetCalculationInput(name="n", value=1).serialize() == {"name": "n", "value": 1}


@pytest.mark.parametrize("make", [lambda: NamedOutputCell("out"), lambda: DirectOutputCell("Sheet1", "C", 2)])
def test_an_output_cell_takes_one_result(make):
    cell = make()
    with pytest.raises(RuntimeError, match=r"^Result for direct output cell is not yet available, execute first\.$"):
        cell.result
    cell.result = None  # no result: the cell stays unset
    with pytest.raises(RuntimeError):
        cell.result
    cell.result = 0
    assert cell.result == 0
    with pytest.raises(AttributeError, match="^Result value should only be set once$"):
        cell.result = 5
    assert cell.result == 0


@pytest.mark.parametrize("entry, matches", [
    ({"name": "out", "value": 1, "extra": True}, True),
    ({"name": "Out"}, False),
    ({"name": None}, False),
])
def test_named_output_cell_equals(entry, matches):
    assert NamedOutputCell("out").equals(entry) is matches


@pytest.mark.parametrize("entry, result", [
    ({"sheet_name": "Sheet1", "row": 3, "column": "G"}, True),
    ({"sheet_name": "Sheet1", "row": "3", "column": "G"}, False),
    ({"sheet_name": "Sheet1", "row": 3, "column": "g"}, False),
    ({"sheet_name": "Other"}, False),  # stops at the first difference
    ({"sheet_name": "Sheet1", "column": "G"}, KeyError("row")),
    ({"sheet_name": "Sheet1", "row": 3}, KeyError("column")),
])
def test_direct_output_cell_equals(entry, result):
    cell = DirectOutputCell("Sheet1", "G", 3)
    if isinstance(result, KeyError):
        with pytest.raises(KeyError) as caught:
            cell.equals(entry)
        assert caught.value.args == result.args
    else:
        assert cell.equals(entry) is result


def test_named_output_cell_needs_a_name_in_the_entry():
    with pytest.raises(KeyError):
        NamedOutputCell("out").equals({"sheet_name": "Sheet1"})


def test_output_cell_forms():
    assert NamedOutputCell("out").serialize() == {"name": "out"}
    assert list(DirectOutputCell("S", "A", 1).serialize().items()) == [("sheet_name", "S"), ("row", 1), ("column", "A")]


@pytest.mark.parametrize("cell, text", [
    (NamedInputCell("rate", 2.5), "NamedInputCell(name='rate', value=2.5)"),
    (SpreadsheetCalculationInput("rate", "x"), "NamedInputCell(name='rate', value='x')"),
    (NamedOutputCell("out"), "NamedOutputCell(name='out')"),
    (DirectInputCell("Sheet1", "B", 4, True), "DirectInputCell(sheet_name='Sheet1', column='B', row=4, value=True)"),
    (DirectOutputCell("Sheet1", "B", 4), "DirectOutputCell(sheet_name='Sheet1', column='B', row=4)"),
    (InputCellRange("Sheet1", "B", 3, [[1, 2]]), "InputCellRange(sheet_name='Sheet1', left_column='B', top_row=3, data=...)"),
])
def test_texts(cell, text):
    assert repr(cell) == text


@pytest.mark.parametrize("data, message", [
    ([], "data should be non-empty"),
    ([[]], "data should be non-empty"),
    ([[], [1]], "data should be non-empty"),
    ([[1, 2], [1]], "data should be rectangular"),
    ([[1], [1, 2]], "data should be rectangular"),
    ([[1, 2], [3, 4], [5]], "data should be rectangular"),
])
def test_a_cell_range_needs_rectangular_data(data, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        InputCellRange("Sheet1", "B", 3, data)


def test_a_cell_range_sends_the_callers_rows():
    data = [[1.0, "a", 2]]
    cell_range = InputCellRange("Sheet1", "B", 3, data)
    data.append([4, 5, 6])
    assert cell_range.serialize() == {"top_left_cell": {"column": "B", "row": 3, "sheet_name": "Sheet1"},
                                      "data": [[1.0, "a", 2], [4, 5, 6]]}
    assert list(cell_range.serialize()["top_left_cell"]) == ["column", "row", "sheet_name"]
    assert InputCellRange("S", "A", 1, [["x"]]).serialize()["data"] == [["x"]]


@pytest.mark.parametrize("data, rectangular", [([], True), ([[1]], True), ([(1, 2), "ab"], True), ([[1], [2, 3]], False)])
def test_rectangular(data, rectangular):
    assert _list_of_lists_is_rectangular(data) is rectangular


@pytest.mark.parametrize("base, args", [(_NamedCellBaseClass, ("x",)), (_DirectCellBaseClass, ("S", "A", 1))])
def test_the_bases_are_abstract(base, args):
    with pytest.raises(TypeError, match="abstract"):
        base(*args)
