import io

import pytest
from hadrel_test_program_jobs import WorkerRun
from hadrel_test_worker_replies import b64, json_run

import hadrel.external.robot
from hadrel.core import File
from hadrel.errors import ExecutionError
from hadrel.external.robot import RobotAnalysis

STR = b"ROBOT97\r\nNODES\r\n1 0 0 0\r\n"
NO_COMMAND = "At least one of 'return_results' or 'return_model' should be True."
NO_MODEL = "Model not available when 'return_model' is False."
NO_RESULTS = "Results not available when 'return_results' is False."
RESULTS = {
    "bar_forces": {"1": {"3": {"0.000000": {"FX": 12.5, "FZ": -3.0}, "1.000000": {"FX": 12.5, "FZ": 0.0}}}},
    "node_reactions": {"1": {"1": {"FX": -12.5, "RX": 0.0}}},
}


@pytest.fixture
def robot(worker):
    worker.queues.add("robot")
    return worker


def test_construction():
    input_file = File.from_data(STR)
    analysis = RobotAnalysis(input_file, return_model=0)
    assert hadrel.external.robot.__all__ == ["RobotAnalysis"]
    assert list(vars(analysis)) == ["_input_file", "_return_model", "_return_results", "_requested_results",
                                    "_queue_name", "_result_content", "_version"]
    assert (analysis._input_file, analysis._return_model, analysis._queue_name, analysis._version) == \
        (input_file, 0, "robot", 1)
    with pytest.raises(TypeError):
        RobotAnalysis(input_file, True)


@pytest.mark.parametrize("options, command, requested", [
    ({}, "run_return_model", None),
    ({"return_model": False}, "run", None),
    ({"return_results": False}, "create_model", None),
    ({"requested_results": {"node_reactions": ["FX", "RX"]}}, "run_return_model", {"node_reactions": ["FX", "RX"]}),
    ({"return_model": "", "return_results": [1]}, "run", None),
])
def test_the_job_content(robot, options, command, requested):
    RobotAnalysis(File.from_data(STR), **options).execute(timeout=120)
    content = robot.job.content_json()
    assert robot.job.queue == "robot"
    assert list(content) == ["str_file", "command", "requested_results", "version", "execution_timeout"]
    assert content == {"str_file": b64(STR), "command": command,
                       "requested_results": requested, "version": 1, "execution_timeout": 120}


@pytest.mark.parametrize("input_file, error, message", [
    (File.from_data(STR), ValueError, NO_COMMAND),
    (io.BytesIO(STR), ValueError, NO_COMMAND),
    (io.BytesIO(STR), AttributeError, None),
])
def test_content_that_cannot_be_built_creates_no_job(robot, input_file, error, message):
    flags = {"return_model": False, "return_results": False} if message else {}
    analysis = RobotAnalysis(input_file, **flags)
    with pytest.raises(error) as caught:
        analysis.execute()
    if message:
        assert caught.value.args == (message,)
    assert robot.jobs == {} and robot.rest.server.requests == []


@pytest.mark.parametrize("flags", [{}, {"return_model": False}, {"return_results": False}])
def test_getters_before_and_after_a_run(robot, flags):
    analysis = RobotAnalysis(File.from_data(STR), **flags)

    def read():
        got = {}
        for getter, flag, refusal in ((analysis.get_model_file, "return_model", NO_MODEL),
                                      (analysis.get_results, "return_results", NO_RESULTS)):
            if flags.get(flag, True):
                got[flag] = getter()
            else:
                with pytest.raises(ValueError) as caught:
                    getter()
                assert caught.value.args == (refusal,)
        return got

    assert all(value is None for value in read().values())
    document = {"model_file": b64(b"RTD\x00model"), "results": RESULTS}
    robot.runs.append(json_run(document))
    analysis.execute()
    got = read()
    if "return_model" in got:
        assert isinstance(got["return_model"], File) and got["return_model"].getvalue_binary() == b"RTD\x00model"
        assert analysis.get_model_file() is not got["return_model"]
    if "return_results" in got:
        assert got["return_results"] == RESULTS and analysis.get_results() is analysis._result_content["results"]


@pytest.mark.parametrize("getter, key", [("get_model_file", "model_file"), ("get_results", "results")])
def test_a_result_without_the_member(robot, getter, key):
    robot.runs.append(WorkerRun(result=b"{}"))
    analysis = RobotAnalysis(File.from_data(STR))
    analysis.execute()
    with pytest.raises(KeyError, match=key):
        getattr(analysis, getter)()


@pytest.mark.parametrize("message, text", [
    ("Robot analysis failed", "Something went wrong during the execution."),
    (None, "Something went wrong during the execution."),
    ("Error creating directory", "Error creating directory, please check worker permissions"),
])
def test_worker_failures_keep_the_earlier_result(robot, message, text):
    robot.runs += [json_run({"model_file": "", "results": RESULTS}),
                   WorkerRun(status="FAILED", message=message)]
    analysis = RobotAnalysis(File.from_data(STR))
    analysis.execute()
    with pytest.raises(ExecutionError) as caught:
        analysis.execute()
    assert type(caught.value) is ExecutionError and caught.value.args == (text,)
    assert analysis.get_results() == RESULTS and analysis.get_model_file().getvalue_binary() == b""
