import io
import re
from dataclasses import dataclass

import pytest
from hadrel_test_worker_replies import b64, json_run

from hadrel.core import File
from hadrel.external.dgeostability import DGeoStabilityAnalysis
from hadrel.external.dsheetpiling import DSheetPilingAnalysis
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT


@dataclass
class Program:
    analysis: type
    queue: str
    default: str


@pytest.fixture(params=[Program(DSheetPilingAnalysis, "dsheetpiling", ".shd"),
                        Program(DGeoStabilityAnalysis, "dgeostability", ".sto")],
                ids=lambda program: program.queue)
def program(request, worker):
    worker.queues.add(request.param.queue)
    return request.param


def run(worker, program, result: dict):
    worker.runs.append(json_run(result))
    analysis = program.analysis(io.BytesIO(b"input"))
    analysis.execute()
    return analysis


def test_the_module_exports_its_class_alone(program):
    module = __import__(program.analysis.__module__, fromlist=["__all__"])
    assert module.__all__ == [program.analysis.__name__]


@pytest.mark.parametrize("source, data", [
    ("stream read to its end", b"[VERSION]\r\nD-Series \xb5 input"),
    ("file", b"[VERSION]\r\nD-Series input"),
    ("stream", b""),
])
def test_the_input_file_travels_whole(worker, program, source, data):
    if source == "file":
        input_file = File.from_data(data)
    else:
        input_file = io.BytesIO(data)
        input_file.read()
    analysis = program.analysis(input_file)
    assert analysis.input_file is input_file
    analysis.execute(timeout=40)
    assert worker.job.queue == program.queue
    content = worker.job.content_json()
    assert list(content) == ["body", "version", "execution_timeout"]
    assert content == {"body": b64(data), "version": 1, "execution_timeout": 40}
    if source != "file":
        assert input_file.tell() == len(data)


@pytest.mark.parametrize("input_file", [b"raw bytes", "not a file"])
def test_an_input_that_cannot_be_read_creates_no_job(worker, program, input_file):
    with pytest.raises(AttributeError):
        program.analysis(input_file).execute()
    assert worker.jobs == {} and worker.rest.server.requests == []


def test_output_files_by_extension(worker, program, logged_errors):
    analysis = run(worker, program, {"files": [
        {"extension": program.default, "body": b64(b"first")},
        {"extension": ".err", "body": b64(b"error report")},
        {"extension": program.default, "body": b64(b"second")},
        {"extension": ".empty", "body": ""},
    ]})
    output = analysis.get_output_file()
    assert type(output) is io.BytesIO and output.tell() == 0 and output.read() == b"first"
    again = analysis.get_output_file(program.default)
    assert again is not output and again.tell() == 0 and again.read() == b"first"
    as_file = analysis.get_output_file(".err", as_file=True)
    assert isinstance(as_file, File) and as_file.getvalue_binary() == analysis.get_output_file(".err").getvalue()
    assert logged_errors() == []
    for extension in (program.default.upper(), program.default[1:], ".missing"):
        for as_file in (False, True):
            assert analysis.get_output_file(extension, as_file=as_file) is None
    assert analysis.get_output_file(".empty", as_file=True) is None
    missing = [f"No file with extension '{e}' returned by analysis"
               for e in (program.default.upper(), program.default[1:], ".missing") for _ in range(2)]
    assert logged_errors() == missing + [RESULT_CONTENT_NOT_PRESENT]
    with pytest.raises(TypeError):
        analysis.get_output_file(".err", True)


@pytest.mark.parametrize("result, expected", [
    ({"body": b64(b"the only file")}, b"the only file"),
    ({"other": 1}, None),
    ({"files": []}, None),
])
def test_results_without_a_list_of_files(worker, program, result, expected):
    analysis = run(worker, program, result)
    for extension in (program.default, ".anything"):
        got = analysis.get_output_file(extension, as_file=True)
        assert (got.getvalue_binary() if got else got) == expected


def test_before_a_run(program, logged_errors):
    with pytest.raises(ValueError, match=f"^{re.escape(RESULT_CONTENT_NOT_PRESENT)}$"):
        program.analysis(io.BytesIO(b"input")).get_output_file()
    assert logged_errors() == [RESULT_CONTENT_NOT_PRESENT]
