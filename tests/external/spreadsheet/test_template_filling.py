import io

import pytest
from hadrel_test_documents import FILL_SPREADSHEET, Workbook
from hadrel_test_platform import Response

from hadrel.core import File
from hadrel.errors import InternalError, SpreadsheetError
from hadrel.external.spreadsheet import (DirectInputCell, DirectOutputCell, InputCellRange, NamedInputCell,
                                         NamedOutputCell, SpreadsheetCalculationInput, SpreadsheetTemplate,
                                         render_spreadsheet)

TEMPLATE = Workbook(sheets={"Sheet1": {"A1": "title"}, "Data": {}},
                    names={"rate": "Sheet1!B2", "count": "Sheet1!B3"}).to_bytes()


def test_a_template_filled_with_every_kind_of_cell(service, rest):
    cells = [NamedInputCell("rate", 2.5), DirectInputCell("Sheet1", "C", 3, "total"),
             InputCellRange("Data", "B", 3, [[1, 2, 3], [4, 5, 6], [7, 8, 9]]), SpreadsheetCalculationInput("count", 7),
             DirectInputCell("Sheet1", "c", 3, True)]
    filled = render_spreadsheet(io.BytesIO(TEMPLATE), cells)
    body = rest.requests_to(FILL_SPREADSHEET, "POST")[0].json()
    assert list(body) == ["download_url", "result_upload_url", "result_upload_fields", "result_download_url",
                          "named_cells", "direct_cells", "cell_ranges"]
    assert list(body["named_cells"].items()) == [("rate", {"value": 2.5}), ("count", {"value": 7})]
    assert body["direct_cells"] == [{"sheet_name": "Sheet1", "row": 3, "column": "C", "value": "total"},
                                    {"sheet_name": "Sheet1", "row": 3, "column": "c", "value": True}]
    assert body["cell_ranges"] == [cells[2].serialize()]
    assert body["download_url"] != body["result_download_url"]
    # The returned file refers to the result; it is read when asked for.
    assert filled.source_type == File.SourceType.URL and filled.source == body["result_download_url"]
    workbook = Workbook.from_bytes(filled.getvalue_binary())
    assert workbook.sheets["Sheet1"] == {"A1": "title", "B2": 2.5, "B3": 7, "C3": "total", "c3": True}
    assert workbook.sheets["Data"] == {"B3": 1, "C3": 2, "D3": 3, "B4": 4, "C4": 5, "D4": 6, "B5": 7, "C5": 8, "D5": 9}


@pytest.mark.parametrize("cells", [
    lambda: (NamedInputCell("rate", 1), NamedInputCell("count", 2)),
    lambda: (cell for cell in [NamedInputCell("rate", 1), NamedInputCell("count", 2)]),
])
def test_cells_of_any_iterable(service, rest, cells):
    render_spreadsheet(io.BytesIO(TEMPLATE), cells()).getvalue_binary()
    assert rest.requests_to(FILL_SPREADSHEET, "POST")[0].json()["named_cells"] == {"rate": {"value": 1},
                                                                                   "count": {"value": 2}}


def test_no_cells(service, rest):
    filled = render_spreadsheet(io.BytesIO(TEMPLATE), [])
    body = rest.requests_to(FILL_SPREADSHEET, "POST")[0].json()
    assert (body["named_cells"], body["direct_cells"], body["cell_ranges"]) == ({}, [], [])
    assert Workbook.from_bytes(filled.getvalue_binary()) == Workbook.from_bytes(TEMPLATE)


def test_unchecked_overlaps_are_sent(service, rest):
    cells = [InputCellRange("Data", "A", 1, [[1, 2]]), InputCellRange("Data", "A", 1, [[3]]),
             DirectInputCell("Data", "B", 1, 9)]
    render_spreadsheet(io.BytesIO(TEMPLATE), cells)
    body = rest.requests_to(FILL_SPREADSHEET, "POST")[0].json()
    assert body["cell_ranges"] == [cells[0].serialize(), cells[1].serialize()]
    assert body["direct_cells"] == [cells[2].serialize()]


@pytest.mark.parametrize("cells, error, message", [
    ([DirectInputCell("Sheet1", "G", 3, 1), DirectInputCell("Sheet1", "G", 3, 2)], SpreadsheetError,
     r"There are two equal direct cell addresses for address: \('Sheet1', 3, 'G'\)"),
    ([NamedInputCell("rate", 1), SpreadsheetCalculationInput("rate", 2)], SpreadsheetError,
     "There are two equal named cells for name: rate"),
    ([NamedInputCell("rate", 1), NamedOutputCell("out")], ValueError, "Undefined cell type"),
    ([DirectOutputCell("Sheet1", "A", 1)], ValueError, "Undefined cell type"),
    ([{"name": "rate", "value": 1}], ValueError, "Undefined cell type"),
])
def test_cells_that_cannot_be_sent(service, rest, cells, error, message):
    with pytest.raises(error, match=f"^{message}$"):
        render_spreadsheet(io.BytesIO(TEMPLATE), cells)
    assert rest.server.requests == []


@pytest.mark.parametrize("render", [lambda template: render_spreadsheet(template, []),
                                    lambda template: SpreadsheetTemplate(template, []).render()])
def test_a_text_stream_template_sends_nothing(service, rest, render):
    with pytest.raises(TypeError, match="^a binary stream is required, not StringIO$"):
        render(io.StringIO("not a workbook"))
    assert rest.server.requests == []


@pytest.mark.parametrize("template, cells, message", [
    (TEMPLATE, [NamedInputCell("rates", 1)], "Unknown named cell: rates"),
    (TEMPLATE, [DirectInputCell("Sheet9", "A", 1, 1)], "Unknown cell: Sheet9!A1"),
    (TEMPLATE, [NamedInputCell("rate", [1, 2])], "Unsupported cell value: [1, 2]"),
    (b"PK but not a workbook", [], "The file is not a workbook"),
])
def test_service_errors(service, template, cells, message):
    with pytest.raises(SpreadsheetError) as caught:
        render_spreadsheet(io.BytesIO(template), cells)
    assert str(caught.value) == message


def test_an_unmapped_service_error(service, rest):
    failed = {"id": 1, "status": "failed", "error": {"name": "MemoryError", "message": "too big"}}
    rest.server.fail_next("POST", "/api/" + FILL_SPREADSHEET, Response.json(failed, 201))
    with pytest.raises(InternalError, match="^The add-on job failed: MemoryError: too big$"):
        render_spreadsheet(io.BytesIO(TEMPLATE), [])


def test_a_template_read_from_disk_renders_whole_every_time(service, uploads, tmp_path):
    path = tmp_path / "template.xlsx"
    path.write_bytes(TEMPLATE)
    cells = [NamedInputCell("rate", 3)]
    template = SpreadsheetTemplate.from_path(path, cells)
    with pytest.raises(SpreadsheetError, match="^Render template first before trying to get results$"):
        template.result
    first = template.render()
    assert template.result is first
    cells[0].value = 4  # the cells are read at every rendering
    second = template.render()
    assert template.result is second
    assert [Workbook.from_bytes(r.file_content).get("rate") for r in (first, second)] == [3, 4]
    assert uploads() == [TEMPLATE, TEMPLATE]
    assert template._file.tell() == len(TEMPLATE)  # the buffer is left as the caller had it
    with pytest.raises(ValueError, match="^This result does not contain values$"):
        second.values
    with pytest.raises(SpreadsheetError, match=r"^Run evaluate spreadsheet first before trying to get results\.$"):
        second.get_value("rate")


def test_a_failed_rendering_keeps_the_last_result(service, rest):
    cells = [NamedInputCell("rate", 1)]
    template = SpreadsheetTemplate(io.BytesIO(TEMPLATE), cells)
    first = template.render()
    cells.append(NamedInputCell("rate", 2))
    with pytest.raises(SpreadsheetError, match="two equal named cells"):
        template.render()
    assert template.result is first


def test_from_path_makes_the_callers_class(tmp_path):
    class Mine(SpreadsheetTemplate):
        pass

    path = tmp_path / "t.xlsx"
    path.write_bytes(TEMPLATE)
    made = Mine.from_path(str(path), input_cells=[])
    assert type(made) is Mine and made._file.getvalue() == TEMPLATE
    with pytest.raises(FileNotFoundError):
        Mine.from_path(tmp_path / "missing.xlsx", [])
