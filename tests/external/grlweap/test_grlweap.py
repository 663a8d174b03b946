import base64
import io
import json
import re

import pytest
from hadrel_test_program_jobs import WorkerRun

import hadrel.external.grlweap
from hadrel.core import File
from hadrel.errors import ExecutionError
from hadrel.external.grlweap import GRLWeapAnalysis
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT

GENERIC = "Something went wrong during the execution."


def b64(data: bytes) -> str:
    return base64.b64encode(data).decode()


@pytest.fixture
def grlweap(worker):
    worker.queues.add("grlweap")
    return worker


def run(grlweap, result: dict):
    grlweap.runs.append(WorkerRun(result=json.dumps(result).encode()))
    analysis = GRLWeapAnalysis(io.BytesIO(b"input"))
    analysis.execute()
    return analysis


def test_construction():
    stream = io.BytesIO(b"gwt")
    analysis = GRLWeapAnalysis(stream)
    assert hadrel.external.grlweap.__all__ == ["GRLWeapAnalysis"]
    assert list(vars(analysis)) == ["input_file", "_queue_name", "_result_content", "_version"]
    assert (analysis.input_file, analysis._queue_name, analysis._version) == (stream, "grlweap", 1)


@pytest.mark.parametrize("source, data", [
    ("stream read to its end", b"GRLWEAP\r\n\x00\xff pile"),
    ("file", b"GRLWEAP input"),
    ("stream", b""),
])
def test_the_input_file_travels_whole(grlweap, source, data):
    if source == "file":
        input_file = File.from_data(data)
    else:
        input_file = io.BytesIO(data)
        input_file.read()
    GRLWeapAnalysis(input_file).execute(timeout=45)
    content = grlweap.job.content_json()
    assert list(content) == ["body", "version", "execution_timeout"]
    assert content == {"body": b64(data), "version": 1, "execution_timeout": 45}


def test_the_output_file(grlweap, logged_errors):
    analysis = run(grlweap, {"body": b64(b"GRLWEAP output \x00")})
    output = analysis.get_output_file()
    assert type(output) is io.BytesIO and output.tell() == 0 and output.read() == b"GRLWEAP output \x00"
    assert analysis.get_output_file() is not output
    as_file = analysis.get_output_file(as_file=True)
    assert isinstance(as_file, File) and as_file.getvalue_binary() == b"GRLWEAP output \x00"
    assert logged_errors() == []
    with pytest.raises(TypeError):
        analysis.get_output_file(True)


def test_an_empty_or_missing_output(grlweap, logged_errors):
    analysis = run(grlweap, {"body": ""})
    assert analysis.get_output_file() is None and analysis.get_output_file(as_file=True) is None
    assert logged_errors() == [RESULT_CONTENT_NOT_PRESENT] * 2
    with pytest.raises(KeyError, match="body"):
        run(grlweap, {"files": []}).get_output_file()


def test_before_a_run(logged_errors):
    with pytest.raises(ValueError, match=f"^{re.escape(RESULT_CONTENT_NOT_PRESENT)}$"):
        GRLWeapAnalysis(io.BytesIO(b"input")).get_output_file(as_file=True)
    assert logged_errors() == [RESULT_CONTENT_NOT_PRESENT]


@pytest.mark.parametrize("message, text", [
    ("GRLWEAP analysis error", "Cannot complete GRLWEAP analysis, please check generated input file"),
    ("GRLWEAP analysis error.", GENERIC),
    ("GRLWEAP analysis error ", GENERIC),
    ("grlweap analysis error", GENERIC),
    (None, GENERIC),
    ("Remove files error 1", "Error removing files, please check worker permissions"),
])
def test_worker_failures(grlweap, message, text):
    analysis = run(grlweap, {"body": b64(b"kept")})
    grlweap.runs.append(WorkerRun(status="FAILED", message=message))
    with pytest.raises(ExecutionError) as caught:
        analysis.execute()
    assert type(caught.value) is ExecutionError and caught.value.args == (text,)
    assert analysis.get_output_file().getvalue() == b"kept"
