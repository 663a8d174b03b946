import base64
import io

import pytest
from hadrel_test_documents import Workbook
from hadrel_test_excel_worker import ExcelWorker
from hadrel_test_program_jobs import WorkerRun

from hadrel.core import File
from hadrel.errors import ExecutionError, SpreadsheetError
from hadrel.external.excel import Excel, Macro
from hadrel.external.spreadsheet import DirectInputCell, DirectOutputCell, NamedInputCell, NamedOutputCell

OLD_WORKER_WARNING = ("You are using an old worker, which should be replaced by a newer version.Contact HADREL to get "
                      "a new worker")

BEAM = Workbook(sheets={"Input": {"B2": 0}, "Output": {"B4": 0}},
                names={"length": "Input!B2", "width": "Input!B3", "area": "Output!B2", "double": "Output!B3"},
                formulas={"area": ["length", "width"]},
                macros={"Double": {"double": ["area", "area"]}, "Twice": {"double": ["double", "double"]}})
TEMPLATE = BEAM.to_bytes()


@pytest.fixture
def worker(program_jobs, in_a_job, clock):
    return ExcelWorker(program_jobs)


@pytest.fixture
def old_worker(program_jobs, in_a_job, clock):
    return ExcelWorker(program_jobs, old=True)


def contents(program_jobs):
    return [job.content_json() for job in program_jobs.jobs.values()]


def test_the_least_job_content(worker, program_jobs):
    Excel(io.BytesIO(TEMPLATE)).execute()
    content, = contents(program_jobs)
    assert list(content) == ["template", "input", "macros", "output", "command_execution_timeout_seconds",
                             "extension", "version", "execution_timeout"]
    assert content == {"template": base64.b64encode(TEMPLATE).decode(),
                       "input": {"named_cells": [], "direct_cells": []}, "macros": [],
                       "output": {"named_cells": [], "direct_cells": []}, "command_execution_timeout_seconds": 10,
                       "extension": ".xlsm", "version": 1, "execution_timeout": 30}


@pytest.mark.parametrize("extension, typed_results, version", [
    (".xlsm", False, 1), (".xlsx", False, 2), (".xlsm", True, 2), ("xlsm", False, 2), (".XLSM", False, 2),
])
def test_content_versions(extension, typed_results, version):
    assert Excel(io.BytesIO(), extension=extension, typed_results=typed_results)._version == version


def test_a_run_fills_the_callers_output_cells(worker, program_jobs):
    area, double, corner = NamedOutputCell("area"), NamedOutputCell("double"), DirectOutputCell("Output", "B", 2)
    excel = Excel(io.BytesIO(TEMPLATE), named_input_cells=[NamedInputCell("length", 2.0)],
                  direct_input_cells=[DirectInputCell("Input", "B", 3, 1.5)], macros=[Macro("Double"), Macro("Twice")],
                  named_output_cells=[area, double], direct_output_cells=[corner], extension=".xlsx")
    assert excel.success is None and excel.error_message is None and not excel.result_available()
    excel.execute(timeout=90)
    content, = contents(program_jobs)
    assert content["input"] == {"named_cells": [{"name": "length", "value": 2.0}],
                                "direct_cells": [{"sheet_name": "Input", "row": 3, "column": "B", "value": 1.5}]}
    assert content["macros"] == [{"name": "Double"}, {"name": "Twice"}]
    assert content["output"] == {"named_cells": [{"name": "area"}, {"name": "double"}],
                                 "direct_cells": [{"sheet_name": "Output", "row": 2, "column": "B"}]}
    assert (content["version"], content["execution_timeout"]) == (2, 90)
    assert (area.result, double.result, corner.result) == (3.5, 14.0, 3.5)  # typed, macros in order
    assert excel.get_named_cell_result("double") == 14.0
    assert excel.get_direct_cell_result("Output", "B", 2) == 3.5
    assert excel.success is True and excel.error_message == "unknown errors"
    filled = excel.filled_template
    assert excel.filled_template is filled
    assert Workbook.from_bytes(filled.read()).macros_run == ["Double", "Twice"]
    assert excel.get_filled_template().getvalue_binary() == filled.getvalue()  # whole, though read to its end


@pytest.mark.parametrize("template", [
    lambda: io.BytesIO(TEMPLATE),
    lambda: File.from_data(TEMPLATE),
])
def test_the_whole_template_is_sent(worker, program_jobs, template):
    given = template()
    if isinstance(given, io.BytesIO):
        given.seek(0, 2)
    Excel(given).execute()
    assert base64.b64decode(contents(program_jobs)[0]["template"]) == TEMPLATE


def test_values_of_the_first_content_version_come_as_text(worker):
    area = NamedOutputCell("area")
    Excel(io.BytesIO(TEMPLATE), named_input_cells=[NamedInputCell("length", 2)], named_output_cells=[area]).execute()
    assert area.result == "2.0"


@pytest.mark.parametrize("excel, message", [
    (dict(named_input_cells=[NamedInputCell("height", 1)]), "Filling named cell height failed"),
    (dict(direct_input_cells=[DirectInputCell("Sheet9", "A", 1, 1)]), "Filling direct cell Sheet9!A1 failed"),
    (dict(macros=[Macro("Double"), Macro("Triple")]), "Error running macro Triple"),
])
def test_workbook_failures_on_the_worker(worker, excel, message):
    with pytest.raises(ExecutionError) as caught:
        Excel(io.BytesIO(TEMPLATE), **excel).execute()
    assert str(caught.value) == message


def test_other_worker_failures_are_generic(worker, program_jobs):
    program_jobs.runs.append(WorkerRun(status="FAILED", message="filling named cell x failed"))
    with pytest.raises(ExecutionError, match=r"^Something went wrong during the execution\.$"):
        Excel(io.BytesIO(TEMPLATE)).execute()


@pytest.mark.parametrize("typed_results", [False, True])
def test_an_old_worker_gets_the_job_again_with_text_values(old_worker, program_jobs, warned, typed_results):
    length = NamedInputCell("length", 2)
    area = NamedOutputCell("area")
    excel = Excel(io.BytesIO(TEMPLATE), named_input_cells=[length], direct_input_cells=[DirectInputCell("Input", "B", 3, 0.5)],
                  named_output_cells=[area], typed_results=typed_results)
    if typed_results:
        with pytest.raises(ValueError, match="^It is not possible to use  typed_results=True together with an old "
                                             "worker. Contact HADREL to get a new worker$"):
            excel.execute(timeout=40)
    else:
        excel.execute(timeout=40)
        assert area.result == "2.5" and excel.success is None and excel.error_message == "unknown errors"
        assert Workbook.from_bytes(excel.filled_template.getvalue()).get("length") == "2"
    first, second = contents(program_jobs)
    assert first["input"]["named_cells"] == [{"name": "length", "value": 2}]
    assert second["input"] == {"named_cells": [{"name": "length", "value": "2"}],
                               "direct_cells": [{"sheet_name": "Input", "row": 3, "column": "B", "value": "0.5"}]}
    assert (first["version"], second["version"]) == ((2, 2) if typed_results else (1, 1))
    assert second["execution_timeout"] == 40
    assert [(w.category, str(w.message)) for w in warned] == [(UserWarning, OLD_WORKER_WARNING)]
    assert excel._job_content["input"]["named_cells"] == [{"name": "length", "value": 2}]  # the hook is itself again


def test_a_failed_run(worker):
    workbook = Workbook(sheets={"Sheet1": {"B4": "#DIV/0!"}}, names={"ratio": "Sheet1!B4"})
    ratio, cell = NamedOutputCell("ratio"), DirectOutputCell("Sheet1", "B", 4)
    excel = Excel(io.BytesIO(workbook.to_bytes()), named_output_cells=[ratio], direct_output_cells=[cell],
                  typed_results=True)
    with pytest.raises(RuntimeError) as caught:
        excel.execute()
    expected = "Error: Cell ratio holds #DIV/0!\nCell Sheet1!B4 holds #DIV/0!"
    assert str(caught.value) == "External Excel run failed: " + expected
    assert excel.result_available() and excel.success is False and excel.error_message == expected
    with pytest.raises(RuntimeError, match="not yet available"):
        excel.get_named_cell_result("ratio")
    with pytest.raises(SpreadsheetError, match="^Execute calculation first before trying to get the filled template$"):
        excel.get_filled_template()


def test_output_cells_the_worker_does_not_know(worker):
    known, twin, unknown = NamedOutputCell("area"), NamedOutputCell("area"), NamedOutputCell("volume")
    excel = Excel(io.BytesIO(TEMPLATE), named_output_cells=[known, unknown, twin], extension=".xlsx")
    excel.execute()
    assert excel.error_message == "Warning: Named cell volume not found \n"
    assert known.result == twin.result == 0.0  # every cell of the name gets the value
    with pytest.raises(RuntimeError, match="not yet available"):
        excel.get_named_cell_result("volume")


def test_getters(worker):
    excel = Excel(io.BytesIO(TEMPLATE), named_output_cells=[NamedOutputCell("area")],
                  direct_output_cells=[DirectOutputCell("Output", "B", 3)])
    for getter in (lambda: excel.get_named_cell_result("area"), lambda: excel.get_direct_cell_result("Output", "B", 3)):
        with pytest.raises(RuntimeError, match="^\\[Excel\\] Execute first before trying to get results$"):
            getter()
    with pytest.raises(SpreadsheetError, match="^Execute calculation first"):
        excel.filled_template
    excel.execute()
    with pytest.raises(RuntimeError, match="^\\[Excel\\] Cell with name Area could not be found in output$"):
        excel.get_named_cell_result("Area")
    with pytest.raises(RuntimeError, match="^\\[Excel\\] Cell with signature \\(Output, B, 4\\) could not be found in output$"):
        excel.get_direct_cell_result("Output", "B", 4)
    with pytest.raises(AttributeError, match="^Result value should only be set once$"):
        excel.execute()  # an output cell serves one run


@pytest.mark.parametrize("result, text", [
    ({}, "unknown errors"),
    ({"warning_message": "", "error_message": ""}, "unknown errors"),
    ({"warning_message": "w"}, "Warning: w \n"),
    ({"warning_message": "w", "error_message": "e"}, "Warning: w \nError: e"),
    ({"error_message": None}, "Error: None"),
])
def test_error_strings(result, text):
    assert Excel._create_error_string(result) == text


def test_processing_without_a_result():
    with pytest.raises(RuntimeError, match="^\\[Excel\\] Run execute first$"):
        Excel(io.BytesIO())._process_result()


def test_macros():
    assert Macro("Recalculate").serialize() == {"name": "Recalculate"}
