import base64
import json

import pytest
from hadrel_test_program_jobs import WorkerRun

import hadrel.external.matlab
from hadrel.core import File
from hadrel.external.generic import GenericAnalysis
from hadrel.external.matlab import MatlabAnalysis


@pytest.fixture
def base_calls(monkeypatch):
    """Records how MatlabAnalysis calls the constructor of its base."""
    calls = []
    original = GenericAnalysis.__init__

    def recording(self, *args, **kwargs):
        calls.append((args, kwargs))
        original(self, *args, **kwargs)

    monkeypatch.setattr(GenericAnalysis, "__init__", recording)
    return calls


@pytest.mark.parametrize("args, kwargs, handed", [
    ((), {}, {"files": None, "executable_key": "matlab", "output_filenames": None}),
    ((None, "octave"), {}, {"files": None, "executable_key": "octave", "output_filenames": None}),
    ((), {"files": [], "output_filenames": ["o.txt"]}, {"files": [], "executable_key": "matlab",
                                                        "output_filenames": ["o.txt"]}),
])
def test_arguments_reach_the_base_by_keyword(base_calls, args, kwargs, handed):
    MatlabAnalysis(*args, **kwargs)
    assert base_calls == [((), handed)]


def test_the_integration():
    assert MatlabAnalysis._integration == MatlabAnalysis()._integration == "matlab"
    assert MatlabAnalysis.__bases__ == (GenericAnalysis,) and hadrel.external.matlab.__all__ == ["MatlabAnalysis"]


def test_a_run_on_the_matlab_queue(worker):
    worker.queues.add("matlab")
    worker.runs.append(WorkerRun(result=json.dumps(
        {"files": [{"filename": "output.txt", "body": base64.b64encode(b"42").decode()}]}).encode()))
    analysis = MatlabAnalysis(files=[("input.m", File.from_data(b"x = 42"))], output_filenames=["output.txt"])
    analysis.execute(timeout=60)
    content = worker.job.content_json()
    assert worker.job.queue == "matlab" and content["executable_key"] == "matlab"
    assert content["files"] == [{"filename": "input.m", "body": base64.b64encode(b"x = 42").decode()}]
    assert analysis.get_output_file("output.txt").read() == b"42"
