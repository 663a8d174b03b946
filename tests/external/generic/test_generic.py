import io
import re
import sys

import pytest
import hadrel_test_child_process as child_process
from hadrel_test_worker_replies import b64, json_run

import hadrel.external
from hadrel.core import File
from hadrel.external.generic import GenericAnalysis
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT, ExternalProgram


class Matlab(GenericAnalysis):
    _integration = "matlab"


def test_reached_through_the_package_on_first_use():
    code = ("import sys, hadrel.external as x\n"
            "assert 'hadrel.external.generic' not in sys.modules\n"
            "assert x.GenericAnalysis.__module__ == 'hadrel.external.generic'\n"
            "assert sorted(x.__all__) == ['GenericAnalysis', 'OAuth2Integration']\n"
            "try:\n    x.Missing\nexcept AttributeError as e:\n    print(e)\n")
    run = child_process.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    assert run.stdout == "module 'hadrel.external' has no attribute 'Missing'\n"
    assert hadrel.external.GenericAnalysis is GenericAnalysis


def test_construction():
    analysis = Matlab(executable_key="matlab")
    assert isinstance(analysis, ExternalProgram)
    assert (analysis._queue_name, analysis._version, analysis._files, analysis._output_filenames) == \
        ("matlab", 1, [], [])
    with pytest.raises(ValueError, match="^Invalid call: should define `executable_key`$"):
        GenericAnalysis(files=[("a.txt", io.BytesIO(b"a"))])


def test_a_run_from_input_files_to_output_files(worker, clock):
    worker.queues.add("matlab")
    worker.runs.append(json_run({"files": [
        {"filename": "out.txt", "body": b64(b"result")}, {"filename": "empty.txt", "body": ""}]}))
    stream = io.BytesIO(b"\x00\x01 binary")
    stream.seek(3)
    analysis = Matlab(files=[("in.m", File.from_data(b"disp(1)")), ("data.bin", stream)],
                      executable_key="matlab", output_filenames=["out.txt", "ü.txt"])
    analysis.execute(timeout=60)
    assert worker.job.content_json() == {
        "files": [{"filename": "in.m", "body": b64(b"disp(1)")}, {"filename": "data.bin", "body": b64(stream.getvalue())}],
        "executable_key": "matlab", "output_filenames": ["out.txt", "ü.txt"], "execution_timeout": 60, "version": 1}
    assert stream.tell() == 3
    assert analysis.get_output_file("out.txt").read() == b"result"
    assert analysis.get_output_file("out.txt", as_file=True).getvalue_binary() == b"result"
    assert analysis.get_output_file("missing.txt") is None and analysis.get_output_file("empty.txt") is None


def test_an_input_that_is_neither_file_nor_bytes_stream(worker):
    worker.queues.add("generic")
    with pytest.raises(NotImplementedError):
        GenericAnalysis(files=[("a.txt", io.StringIO("text"))], executable_key="run").execute()
    assert worker.jobs == {}


def test_output_before_a_run():
    with pytest.raises(ValueError, match=f"^{re.escape(RESULT_CONTENT_NOT_PRESENT)}$"):
        GenericAnalysis(executable_key="run").get_output_file("out.txt")
