import base64
import io
import logging

import pytest
from hadrel_test_program_jobs import WorkerRun
from hadrel_test_worker_replies import b64, json_run

from hadrel.core import File
from hadrel.errors import ExecutionError
from hadrel.external.axisvm import AxisVMAnalysis, LoadCombination, Model
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT

EMPTY = {"Functions": [], "Properties": []}
LINEAR = {"Functions": [("LinearAnalysis", {"UserInteraction": 1})], "Properties": []}
BLOCKS = ["References", "Materials", "Nodes", "CrossSections", "Lines", "Domains", "NodesSupports", "LineSupports",
          "LoadCases", "Loads", "LoadCombinations", "Calculation"]
NO_COMMAND = "At least one of 'return_results' or 'return_model' should be True."
NO_MODEL = "The model is not available when return_model = False"
NO_RESULT_FILE = "The result file is not available when return_results = False"
ANSWER = {"Forces": {"1": {"Fx": 2.5}}, "ModelFile": b64(b"AXS\x00model"), "ResultFile": b64(b"AXE\x01results"),
          "Extra": 1}


def test_a_model_serializes_its_interfaces_with_one_analysis(model):
    node = model.nodes.create(0, 0, 0)
    model.sections.create((0, 0, 0), (1, 0, 0), (0, 0, 1))
    first = model._serialize()
    assert list(first) == BLOCKS and first["Calculation"] == LINEAR
    assert first["Nodes"] == {"Functions": [("Add", {"x": 0, "y": 0, "z": 0})], "Properties": []}
    assert all(first[key] == EMPTY for key in BLOCKS if key not in ("Nodes", "Calculation"))
    assert model._serialize() == first and model._serialize()["Calculation"] == LINEAR
    assert model._serialize(linear_analysis=False)["Calculation"] == EMPTY and model._serialize() == first
    assert node in model.nodes and node not in Model().nodes


def test_the_model_owns_its_interfaces(model):
    assert model.nodes is model.nodes and model.node_supports._lines is model.lines
    assert model.results._sections is model.sections and model.results._lines is model.lines
    assert type(model.lines).__name__ == "LineInterface" and model.results._nodes is model.nodes
    with pytest.raises(AttributeError):
        model.nodes = None
    with pytest.raises(TypeError):
        Model(1)


@pytest.fixture
def axisvm_jobs(worker):
    worker.queues.add("axisvm")
    return worker


@pytest.fixture
def loaded(model):
    """Two load cases, one combination and a displacement request for the second node."""
    nodes = [model.nodes.create(x, 0, 0) for x in (0, 5)]
    cases = [model.load_cases.create(), model.load_cases.create("live")]
    model.load_combinations.create(LoadCombination.Type.ULS, {cases[0]: 1.35, cases[1]: 1.5})
    model.results.nodal_displacements([nodes[1]])
    return model


@pytest.mark.parametrize("flags, command, calculation", [
    ({}, "Run", LINEAR),
    ({"return_model": True}, "RunReturnModel", LINEAR),
    ({"return_results": False, "return_model": True}, "CreateModel", EMPTY),
    ({"return_results": 0, "return_model": 1}, "CreateModel", EMPTY),
])
def test_the_job_content(axisvm_jobs, loaded, flags, command, calculation):
    AxisVMAnalysis(loaded, **flags).execute(timeout=90)
    content = axisvm_jobs.job.content_json()
    assert axisvm_jobs.job.queue == "axisvm"
    assert list(content) == ["Model", "Results", "command", "version", "execution_timeout"]
    assert (content["command"], content["version"], content["execution_timeout"]) == (command, 1, 90)
    assert content["Model"] == {**_as_json(loaded._serialize()), "Calculation": _as_json(calculation)}
    assert content["Results"] == {
        "LoadCombinations": [1], "LoadCases": [1, 2], "Forces": EMPTY,
        "Displacements": {"Functions": [["NodalDisplacementByLoadCaseId", {"NodeId": 2}]], "Properties": []},
        "Sections": EMPTY}


def _as_json(value):
    """The form that tuples take once they are sent as JSON."""
    if isinstance(value, dict):
        return {key: _as_json(item) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return [_as_json(item) for item in value]
    return value


def test_every_run_of_a_model_carries_one_analysis(axisvm_jobs, model):
    analysis = AxisVMAnalysis(model)
    analysis.execute()
    analysis.execute()
    AxisVMAnalysis(model, return_results=False, return_model=True).execute()
    AxisVMAnalysis(model).execute()
    calculations = [job.content_json()["Model"]["Calculation"]["Functions"] for job in axisvm_jobs.jobs.values()]
    linear = [["LinearAnalysis", {"UserInteraction": 1}]]
    assert calculations == [linear, linear, [], linear]


def test_without_a_command_no_job_is_created(axisvm_jobs, model):
    analysis = AxisVMAnalysis(model, return_results=False)
    with pytest.raises(ValueError) as refused:
        analysis.execute()
    assert refused.value.args == (NO_COMMAND,)
    assert axisvm_jobs.jobs == {} and axisvm_jobs.rest.server.requests == []
    with pytest.raises(ValueError) as refused:
        analysis.get_model_file()
    assert refused.value.args == (NO_MODEL,)


@pytest.mark.parametrize("template, sent", [
    (io.BytesIO(b"\x00report\xff"), b"\x00report\xff"),
    (io.BytesIO(), b""),
    (File.from_data(b"template"), b"template"),
])
def test_the_report_template_is_sent_whole(axisvm_jobs, model, template, sent):
    if isinstance(template, io.BytesIO):
        template.read()
    AxisVMAnalysis(model, report_template=template).execute()
    content = axisvm_jobs.job.content_json()
    assert list(content)[:4] == ["Model", "Results", "command", "report_template"]
    assert base64.b64decode(content["report_template"], validate=True) == sent
    if isinstance(template, io.BytesIO):
        assert template.tell() == len(sent)


def test_a_template_of_the_wrong_kind_creates_no_job(axisvm_jobs, model):
    with pytest.raises(AttributeError):
        AxisVMAnalysis(model, report_template=b"raw").execute()
    assert axisvm_jobs.jobs == {}


def test_results_and_files_come_back(axisvm_jobs, model):
    axisvm_jobs.runs.append(json_run(ANSWER))
    analysis = AxisVMAnalysis(model, return_model=True)
    analysis.execute()
    assert analysis.get_results() == {"Forces": {"1": {"Fx": 2.5}}, "Extra": 1}
    assert analysis.get_results() is not analysis.get_results()
    stream = analysis.get_model_file()
    assert stream.tell() == 0 and stream.read() == b"AXS\x00model"
    assert analysis.get_model_file() is not stream
    as_file = analysis.get_result_file(as_file=True)
    assert isinstance(as_file, File) and as_file.getvalue_binary() == b"AXE\x01results"
    with pytest.raises(TypeError):
        analysis.get_model_file(True)


def test_getters_before_a_run_and_without_their_flag(axisvm_jobs, model, caplog):
    analysis = AxisVMAnalysis(model)
    for getter in (analysis.get_results, analysis.get_result_file):
        with pytest.raises(ValueError) as refused:
            getter()
        assert refused.value.args == (RESULT_CONTENT_NOT_PRESENT,)
    with pytest.raises(ValueError) as refused:
        analysis.get_model_file(as_file=True)
    assert refused.value.args == (NO_MODEL,)
    axisvm_jobs.runs.append(json_run({"ModelFile": ""}))
    builder = AxisVMAnalysis(model, return_results=False, return_model=True)
    builder.execute()
    caplog.clear()
    assert builder.get_results() == {} and builder.get_model_file(as_file=True) is None
    assert [r.getMessage() for r in caplog.records if r.levelno == logging.ERROR] == [RESULT_CONTENT_NOT_PRESENT]
    with pytest.raises(ValueError) as refused:
        builder.get_result_file()
    assert refused.value.args == (NO_RESULT_FILE,)


def test_an_answer_without_a_file(axisvm_jobs, model):
    axisvm_jobs.runs.append(json_run({"Forces": {}}))
    analysis = AxisVMAnalysis(model, return_model=True)
    analysis.execute()
    for getter, key in ((analysis.get_model_file, "ModelFile"), (analysis.get_result_file, "ResultFile")):
        with pytest.raises(KeyError, match=key):
            getter()


def test_a_failed_run_keeps_the_earlier_result(axisvm_jobs, model):
    axisvm_jobs.runs += [json_run(ANSWER), WorkerRun(status="FAILED", message="AxisVM crashed")]
    analysis = AxisVMAnalysis(model)
    analysis.execute()
    with pytest.raises(ExecutionError) as failed:
        analysis.execute()
    assert failed.value.args == ("Something went wrong during the execution.",)
    assert analysis.get_results() == {"Forces": {"1": {"Fx": 2.5}}, "Extra": 1}
