import io

import pytest
from hadrel_test_documents import EVALUATE, Workbook

from hadrel.core import File
from hadrel.errors import SpreadsheetError
from hadrel.external.spreadsheet import SpreadsheetCalculation, SpreadsheetCalculationInput, SpreadsheetResult

AREA = Workbook(sheets={"Input": {}, "Output": {}},
                names={"length": "Input!B2", "width": "Input!B3", "flag": "Input!B4", "area": "Output!B2"},
                formulas={"area": ["length", "width"]}, outputs=["area", "length", "flag"])
TEMPLATE = AREA.to_bytes()


def test_an_evaluation(service, rest, uploads):
    inputs = [SpreadsheetCalculationInput("length", 2), SpreadsheetCalculationInput("width", 1.5),
              SpreadsheetCalculationInput("flag", True)]
    calculation = SpreadsheetCalculation(io.BytesIO(TEMPLATE), inputs)
    result = calculation.evaluate()
    assert calculation.result is result
    assert result.values == {"area": 3.5, "length": 2, "flag": True}
    assert result.get_value("area") == 3.5
    body = rest.requests_to(EVALUATE, "POST")[0].json()
    assert list(body) == ["download_url", "result_upload_url", "result_upload_fields", "result_download_url",
                          "input", "include_filled_file"]
    assert list(body["input"].items()) == [("length", 2), ("width", 1.5), ("flag", True)]
    assert body["include_filled_file"] is False
    assert body["result_upload_fields"]["policy"] == "signed-policy"
    assert uploads() == [TEMPLATE]
    for read in (lambda: result.file, lambda: result.file_content):
        with pytest.raises(ValueError, match="^This result does not have a file$"):
            read()


def test_an_evaluation_with_the_filled_workbook(service, rest):
    calculation = SpreadsheetCalculation(io.BytesIO(TEMPLATE), [SpreadsheetCalculationInput("length", 4)])
    result = calculation.evaluate(include_filled_file=True)
    assert rest.requests_to(EVALUATE, "POST")[0].json()["include_filled_file"] is True
    # The result holds its own copy of the workbook that the service stored.
    assert result.file.source_type == File.SourceType.DATA
    filled = Workbook.from_bytes(result.file_content)
    assert filled.get("length") == 4 and filled.get("area") == 4.0


@pytest.mark.parametrize("position", [0, 10, len(TEMPLATE)])
def test_the_whole_workbook_is_uploaded_whatever_the_position(service, uploads, position):
    stream = io.BytesIO(TEMPLATE)
    stream.seek(position)
    calculation = SpreadsheetCalculation(stream, [])
    assert calculation.evaluate().values == {"area": 0.0, "length": None, "flag": None}
    assert uploads() == [TEMPLATE]
    assert stream.tell() == position
    assert calculation.file.getvalue_binary() == TEMPLATE


@pytest.mark.parametrize("make", [
    lambda path, rest: SpreadsheetCalculation.from_path(path, []),
    lambda path, rest: SpreadsheetCalculation(File.from_data(TEMPLATE), []),
    lambda path, rest: SpreadsheetCalculation(File.from_url(stored(rest, TEMPLATE)), []),
])
def test_workbooks_held_as_files(service, rest, uploads, tmp_path, make):
    path = tmp_path / "area.xlsx"
    path.write_bytes(TEMPLATE)
    calculation = make(path, rest)
    held = calculation.file
    assert held.source_type != File.SourceType.URL and held is calculation.file
    rest.stored_files.clear()  # a link-backed workbook was copied when the calculation was made
    calculation.evaluate()
    assert uploads() == [TEMPLATE]


def stored(rest, content):
    rest.stored_files["given"] = content
    return rest.server.url + "/storage/files/given?signature=s3cr3t"


def test_from_path_makes_the_callers_class(tmp_path):
    class Mine(SpreadsheetCalculation):
        pass

    path = tmp_path / "a.xlsx"
    path.write_bytes(TEMPLATE)
    made = Mine.from_path(str(path), inputs=[])
    assert type(made) is Mine and made.file.getvalue_binary() == TEMPLATE


def test_inputs_with_equal_names(service, rest):
    inputs = [SpreadsheetCalculationInput("length", 1), SpreadsheetCalculationInput("width", 2),
              SpreadsheetCalculationInput("length", 3)]
    calculation = SpreadsheetCalculation(io.BytesIO(TEMPLATE), inputs)
    with pytest.raises(SpreadsheetError, match="^There are two equal named cell input names for name: length$"):
        calculation.evaluate()
    assert rest.server.requests == []
    inputs[2] = SpreadsheetCalculationInput("Length", 3)  # the list is read at each evaluation
    with pytest.raises(SpreadsheetError, match="^Unknown input cell: Length$"):
        calculation.evaluate()
    assert rest.requests_to(EVALUATE, "POST")[0].json()["input"] == {"length": 1, "width": 2, "Length": 3}


def test_a_failed_evaluation_keeps_the_last_result(service, uploads):
    inputs = [SpreadsheetCalculationInput("width", 2)]
    calculation = SpreadsheetCalculation(io.BytesIO(TEMPLATE), inputs)
    with pytest.raises(SpreadsheetError, match=r"^Run evaluate spreadsheet first before trying to get results\.$"):
        calculation.result
    first = calculation.evaluate()
    inputs.append(SpreadsheetCalculationInput("depth", 1))
    with pytest.raises(SpreadsheetError, match="^Unknown input cell: depth$"):
        calculation.evaluate()
    assert calculation.result is first
    inputs.pop()
    second = calculation.evaluate()
    assert calculation.result is second and second is not first
    assert uploads() == [TEMPLATE] * 3  # each evaluation uploads the workbook again


def test_a_workbook_of_another_kind(service, rest):
    calculation = SpreadsheetCalculation(TEMPLATE, [SpreadsheetCalculationInput("length", 1)])
    with pytest.raises(NotImplementedError):
        calculation.file
    with pytest.raises(NotImplementedError):
        calculation.evaluate()
    assert rest.server.requests == []


@pytest.mark.parametrize("values, file, errors", [
    (None, None, {"values": (ValueError, "This result does not contain values"),
                  "file": (ValueError, "This result does not have a file"),
                  "a": (SpreadsheetError, r"Run evaluate spreadsheet first before trying to get results\.")}),
    ({}, None, {"a": (SpreadsheetError, "Unknown cell: a")}),
    (None, File.from_data(b"wb"), {"values": (ValueError, "This result does not contain values")}),
])
def test_result_records(values, file, errors):
    result = SpreadsheetResult(values=values, file=file)
    reads = {"values": lambda: result.values, "file": lambda: result.file, "a": lambda: result.get_value("a")}
    for key, (error, message) in errors.items():
        with pytest.raises(error, match=f"^{message}$") as caught:
            reads[key]()
    if values == {}:
        assert result.values == {} and isinstance(caught.value.__cause__, KeyError)
    if file is not None:
        assert result.file is file and result.file_content == b"wb"
