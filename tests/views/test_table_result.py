"""The table result: rows as given, pandas frames and styled frames converted when the result
is made, the option checks, and the styling a styled frame keeps."""
import math

import pandas as pd
import pytest

from hadrel.core import Color
from hadrel.views import TableCell, TableHeader, TableResult

SHOW_INDEX_WARNING = ("show_index=False does not hide provided row_headers/column_headers; it only suppresses the "
                      "auto-generated index on axes without headers.")


def test_rows_are_kept_as_given(warned):
    rows = [[1.5, "Square"], [3.1, "Circle"]]
    result = TableResult(rows)
    assert result.data is rows and (result.column_headers, result.row_headers) == (None, None)
    nested = ((1, 2), (3, 4))
    assert TableResult(nested).data is nested and TableResult("ab").data == "ab"
    assert warned == []


@pytest.mark.parametrize("value", [1, None, 0])
def test_autosizing_must_be_a_bool(value):
    with pytest.raises(TypeError, match="^enable_column_autosizing must be a bool$"):
        TableResult([[1]], enable_column_autosizing=value)


def test_options_are_passed_on():
    header = TableHeader("Index", width=80)
    result = TableResult([[1]], enable_sorting_and_filtering=False, enable_column_autosizing=True, index_header=header)
    payload = result._serialize()["table"]
    assert (payload["enable_sorting_and_filtering"], payload["enable_column_autosizing"]) == (False, True)
    assert payload["index_header"] == {"width": 80} and result.index_header is header


@pytest.mark.parametrize("make, warns", [
    (lambda: TableResult([[1]], show_index=False), False),
    (lambda: TableResult([[1]], show_index=False, column_headers=[]), True),
    (lambda: TableResult(pd.DataFrame({"a": [1]}), show_index=False), True),
    (lambda: TableResult(pd.DataFrame({"a": [1]}).style, show_index=False), True),
    (lambda: TableResult(pd.DataFrame({"a": [1]})), False),
])
def test_hiding_the_index_does_not_hide_headers(warned, make, warns):
    make()
    assert [(str(w.message), w.category, w.filename) for w in warned] == (
        [(SHOW_INDEX_WARNING, UserWarning, __file__)] if warns else [])


def test_a_frame_becomes_rows_and_text_headers():
    frame = pd.DataFrame({"a": [1.0, math.nan], "b": ["x", "y"]})
    result = TableResult(frame)
    assert result.data == [[1.0, "x"], [None, "y"]]
    assert (result.column_headers, result.row_headers) == (["a", "b"], ["0", "1"])
    assert frame["a"].isna().iloc[1]  # the app's frame is not changed


@pytest.mark.parametrize("frame, columns", [
    (pd.DataFrame([[1, 2]]), ["0", "1"]),
    (pd.DataFrame([[1, 2]], columns=pd.MultiIndex.from_tuples([("a", "x"), ("a", "y")])), ["('a', 'x')", "('a', 'y')"]),
])
def test_labels_become_their_text(frame, columns):
    assert TableResult(frame).column_headers == columns


def test_given_headers_stay():
    result = TableResult(pd.DataFrame({"a": [1, 2]}), row_headers=["r1", "r2"])
    assert (result.column_headers, result.row_headers) == (["a"], ["r1", "r2"])
    styled = pd.DataFrame({"a": [1]}).style.map(lambda value: "text-align: center")
    result = TableResult(styled, column_headers=["A"])
    assert result.column_headers == ["A"] and [header._align for header in result.row_headers] == ["center"]


def test_content_of_another_kind_is_kept_until_serialized():
    content = {1, 2}
    result = TableResult(content)
    assert result.data is content
    with pytest.raises(TypeError):
        result._serialize()


def styled(frame, css):
    """The frame styled cell by cell: css(row, column) gives a cell's CSS text."""
    return frame.style.apply(lambda data: pd.DataFrame(
        [[css(i, j) for j in range(data.shape[1])] for i in range(data.shape[0])],
        index=data.index, columns=data.columns), axis=None)


def convert(frame, css):
    return TableResult._convert_from_pandas_styler(styled(frame, css))


def test_styled_cells_become_table_cells():
    rows, columns, row_headers = convert(pd.DataFrame([[1, 4], [2, 3]]),
                                         lambda i, j: "background-color: red" if i == j else "")
    assert [type(cell) for row in rows for cell in row] == [TableCell, int, int, TableCell]
    assert rows[0][1] == 4 and rows[0][0].value == 1 and rows[1][1].value == 3
    assert (rows[0][0].background_color, rows[0][0].text_color, rows[0][0]._text_style) == (Color(255, 0, 0), None, None)
    assert [h.title for h in columns] == ["0", "1"] == [h.title for h in row_headers]
    assert all(h._align is None for h in columns + row_headers)


@pytest.mark.parametrize("css, color, style", [
    ("font-weight: bold; font-style: italic", None, "bold"),
    ("font-style: italic", None, "italic"),
    ("font-weight: 700; font-style: oblique", None, None),
    ("border: 1px solid black", None, None),
    ("color: notacolor; font-weight: bold", None, "bold"),
    ("color: #00ff00", Color(0, 255, 0), None),
])
def test_text_colour_and_style(warned, css, color, style):
    (row,), _, _ = convert(pd.DataFrame([["x"]]), lambda i, j: css)
    (cell,) = row
    assert isinstance(cell, TableCell) and (cell.value, cell.text_color, cell._text_style) == ("x", color, style)


@pytest.mark.parametrize("align, column_aligns, row_aligns", [
    (lambda i, j: "text-align: center" if j == 1 else "", [None, "center"], [None, None]),
    (lambda i, j: "text-align: justify" if j == 0 else "", ["justify", None], [None, None]),
    (lambda i, j: "text-align: left", ["left", "left"], ["left", "left"]),
])
def test_a_shared_alignment_goes_to_the_header(align, column_aligns, row_aligns):
    _, columns, rows = convert(pd.DataFrame([[1, 2], [3, 4]]), align)
    assert [h._align for h in columns] == column_aligns and [h._align for h in rows] == row_aligns


def test_nan_cells_and_display_formats():
    frame = pd.DataFrame([[1.23456, math.nan], [math.nan, 2.0]])
    rows, _, _ = TableResult._convert_from_pandas_styler(
        styled(frame, lambda i, j: "color: red" if (i, j) == (0, 1) else "").format(precision=1))
    assert rows[0][0] == 1.23456 and rows[0][1].value is None and rows[1][0] is None


@pytest.mark.parametrize("frame, rows, row_count", [
    (pd.DataFrame(columns=["a", "b"]), [], 0),
    (pd.DataFrame(index=[0, 1]), [[], []], 2),
])
def test_frames_without_rows_or_columns(frame, rows, row_count):
    converted, columns, row_headers = TableResult._convert_from_pandas_styler(frame.style)
    assert converted == rows and len(row_headers) == row_count
    assert all(header._align is None for header in columns + row_headers)
    payload = TableResult(frame.style)._serialize()["table"]
    assert payload["data"] == rows and len(payload["column_headers"]) == len(frame.columns)


def test_a_styled_table_serializes_with_its_colours():
    payload = TableResult(styled(pd.DataFrame({"load": [820.0, 1040.0]}),
                                 lambda i, j: "background-color: #ffcccc" if i == 1 else ""))._serialize()["table"]
    assert payload["data"] == [[{"value": 820.0}], [{"value": 1040.0, "background_color": "#ffcccc"}]]
    assert [header["title"] for header in payload["row_headers"]] == ["0", "1"]
