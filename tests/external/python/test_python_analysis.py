import io
import logging

import pytest
from hadrel_test_program_jobs import WorkerRun
from hadrel_test_worker_replies import b64, json_run

from hadrel.core import File
from hadrel.errors import ExecutionError, LicenseError
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT, ExternalProgram
from hadrel.external.python import PythonAnalysis

SCRIPT = b"print('hello')\n"


class TrackedFile(File):
    """A File that keeps the streams it hands out, to see them closed."""

    streams: list = []

    def open_binary(self):
        stream = super().open_binary()
        TrackedFile.streams.append(stream)
        return stream


@pytest.fixture
def queue(worker):
    worker.queues.add("python")
    return worker


def test_the_job_content_byte_for_byte(queue, tmp_path):
    script_path = tmp_path / "my_script.py"
    script_path.write_bytes(SCRIPT)
    data = bytes(range(256)) * 800  # several copy chunks
    stream = io.BytesIO(b"at the end")
    stream.seek(0, io.SEEK_END)
    TrackedFile.streams = []
    analysis = PythonAnalysis(File.from_path(script_path), files=[
        ("in 1.bin", TrackedFile.from_data(data)), ('q"\\\tü.txt', stream)], output_filenames=["out.txt", "ü.txt"])
    analysis.execute(timeout=60)
    assert queue.job.content == (
        '{"script": {"filename": "script.py", "body": "' + b64(SCRIPT) + '"}, "script_key": "", '
        '"files": [{"filename": "in 1.bin", "body": "' + b64(data) + '"}, '
        '{"filename": "q\\"\\\\\\tü.txt", "body": "' + b64(b"at the end") + '"}], '
        '"output_filenames": ["out.txt", "\\u00fc.txt"], "execution_timeout": 60, "version": 1}').encode()
    assert stream.tell() == 10 and not stream.closed
    assert TrackedFile.streams and all(s.closed for s in TrackedFile.streams)
    assert queue.job.queue == "python" and isinstance(analysis, ExternalProgram)


@pytest.mark.parametrize("arguments, members", [
    ({"script_key": "calc"}, {"script": {"filename": "", "body": ""}, "script_key": "calc", "files": [],
                              "output_filenames": []}),
    ({"script_key": 'k"ü'}, {"script": {"filename": "", "body": ""}, "script_key": 'k"ü', "files": [],
                             "output_filenames": []}),
    ({"script": File.from_data(SCRIPT), "files": [], "output_filenames": []},
     {"script": {"filename": "script.py", "body": b64(SCRIPT)}, "script_key": "", "files": [], "output_filenames": []}),
    ({"script": File.from_data(b""), "files": [["list.txt", io.BytesIO(b"")]]},
     {"script": {"filename": "script.py", "body": ""}, "script_key": "",
      "files": [{"filename": "list.txt", "body": ""}], "output_filenames": []}),
])
def test_job_contents(queue, arguments, members):
    PythonAnalysis(**arguments).execute()
    assert queue.job.content_json() == {**members, "execution_timeout": 25, "version": 1}


@pytest.mark.parametrize("arguments, message", [
    ({}, "Invalid call: should define `script` or `script_key`"),
    ({"script_key": ""}, "Invalid call: should define `script` or `script_key`"),
    ({"script": None, "script_key": None}, "Invalid call: should define `script` or `script_key`"),
    ({"script": File.from_data(b"x"), "script_key": "calc"},
     "Invalid call: should define `script` or `script_key` not both"),
    ({"script": "", "script_key": "calc"}, "Invalid call: should define `script` or `script_key` not both"),
])
def test_script_or_key(arguments, message):
    with pytest.raises(ValueError) as caught:
        PythonAnalysis(**arguments)
    assert caught.value.args == (message,)


@pytest.mark.parametrize("files, error", [
    ([("bytes.bin", b"raw")], NotImplementedError),
    ([("text.txt", io.StringIO("text"))], NotImplementedError),
    ([("alone",)], ValueError),
    ([("a", io.BytesIO(), "b")], ValueError),
])
def test_inputs_that_cannot_be_sent(queue, files, error):
    with pytest.raises(error):
        PythonAnalysis(script_key="calc", files=files).execute()
    assert queue.jobs == {} and queue.rest.server.requests == []


@pytest.mark.parametrize("message, error, text", [
    ("Error converting config.ExecutablePath into absolute path", ExecutionError,
     "Error reading path from configuration file, please check the configuration file"),
    ("Error calling executable", ExecutionError,
     "Cannot complete analysis, please check inputs, configuration file and server"),
    ("DIGW execution error", LicenseError, "DIGW cannot be executed, please check license"),
    ("Error calling executable.", ExecutionError, "Something went wrong during the execution."),
    ("Error creating directory", ExecutionError, "Error creating directory, please check worker permissions"),
])
def test_worker_messages(queue, message, error, text):
    queue.runs.append(WorkerRun(status="FAILED", message=message))
    with pytest.raises(error) as caught:
        PythonAnalysis(script_key="calc").execute()
    assert type(caught.value) is error and caught.value.args == (text,)


def test_output_files(queue, caplog):
    queue.runs.append(json_run({"files": [
        {"filename": "out.txt", "body": b64(b"first")}, {"filename": "out.txt", "body": b64(b"second")},
        {"filename": "empty.txt", "body": ""}]}))
    analysis = PythonAnalysis(script_key="calc", output_filenames=["out.txt"])
    analysis.execute()
    first = analysis.get_output_file("out.txt")
    assert type(first) is File and first.getvalue_binary() == b"first"
    assert analysis.get_output_file("out.txt") is not first
    assert analysis.get_output_file("OUT.txt") is None and analysis.get_output_file("missing.txt") is None
    with caplog.at_level(logging.ERROR, logger="hadrel.external.program_job"):
        assert analysis.get_output_file("empty.txt") is None
    assert [r.getMessage() for r in caplog.records] == [RESULT_CONTENT_NOT_PRESENT]


def test_output_before_a_result():
    with pytest.raises(ValueError) as caught:
        PythonAnalysis(script_key="calc").get_output_file("out.txt")
    assert caught.value.args == (RESULT_CONTENT_NOT_PRESENT,)
