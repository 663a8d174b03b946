import base64
import json
import re
from collections import OrderedDict

import numpy as np
import pytest
from hadrel_test_program_jobs import WorkerRun

import hadrel.external.grasshopper
from hadrel.core import File
from hadrel.errors import ExecutionError
from hadrel.external.grasshopper import GrasshopperAnalysis, _convert_dict_to_gh_trees, _DataTree, _index_of_branch
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT, ExternalProgram

# The solve reply that a worker sends back under "output".
REPLY = {"absolutetolerance": 0.001, "angletolerance": 1.0, "modelunits": "Millimeters", "algo": "", "pointer": None,
         "cachesolve": False, "recursionlevel": 0,
         "values": [{"ParamName": "RH_OUT:area", "InnerTree": {"{0}": [{"type": "System.Double", "data": "12.5"}]}}],
         "warnings": [], "errors": []}


@pytest.fixture
def definition(tmp_path):
    path = tmp_path / "definition.gh"
    path.write_bytes(b"\x00\x01GH\xff" * 7)
    return path


@pytest.fixture
def grasshopper(worker):
    worker.queues.add("grasshopper")
    return worker


def trees(parameters) -> list:
    return [tree.data for tree in _convert_dict_to_gh_trees(parameters)]


def test_the_module_and_the_class():
    assert hadrel.external.grasshopper.__all__ == ["GrasshopperAnalysis"]
    assert GrasshopperAnalysis.__bases__ == (ExternalProgram,) and GrasshopperAnalysis._multipart_job_content is False
    analysis = GrasshopperAnalysis(script=File.from_data(b"gh"))
    assert (analysis._queue_name, analysis._version, analysis._input_trees) == ("grasshopper", 1, [])
    for call in (lambda: GrasshopperAnalysis(File.from_data(b"gh")), lambda: GrasshopperAnalysis()):
        with pytest.raises(TypeError):
            call()


def test_the_documented_example():
    assert trees({"my_int": 1, "my_bool": True, "my_string": "test", "my_list": [1, 2, 3],
                  "my_dict": {"{0;0;0}": [1], "{0;1;1}": [1, 2, 3]}}) == [
        {"ParamName": "my_int", "InnerTree": {"0": [{"data": "1"}]}},
        {"ParamName": "my_bool", "InnerTree": {"0": [{"data": True}]}},
        {"ParamName": "my_string", "InnerTree": {"0": [{"data": "test"}]}},
        {"ParamName": "my_list", "InnerTree": {"0": [{"data": 1}, {"data": 2}, {"data": 3}]}},
        {"ParamName": "my_dict", "InnerTree": {"0;0;0": [{"data": "1"}],
                                               "0;1;1": [{"data": "1"}, {"data": "2"}, {"data": "3"}]}},
    ]


@pytest.mark.parametrize("value, items", [
    (False, [False]),
    (2.5, ["2.5"]),
    (1.0, ["1.0"]),
    (None, ["None"]),
    ((1, 2), ["(1, 2)"]),
    (np.array([1, 2]), ["[1 2]"]),
    ([True, None, [1, "a"], 2.5], [True, None, [1, "a"], 2.5]),
    ([], []),
])
def test_values_outside_a_mapping(value, items):
    (tree,) = trees({"p": value})
    assert tree == {"ParamName": "p", "InnerTree": {"0": [{"data": item} for item in items]}}
    assert all(type(r["data"]) is type(i) for r, i in zip(tree["InnerTree"]["0"], items))


@pytest.mark.parametrize("branches, inner_tree", [
    ({"{0;1}": [True, 2.5, None]}, {"0;1": [{"data": "True"}, {"data": "2.5"}, {"data": "None"}]}),
    ({"{0;1}": [1], "0;1": [2], "{0; 1}": [3], "(0, 2)": [4]}, {"0;1": [{"data": "3"}], "0;2": [{"data": "4"}]}),
    ({"{007}": ["a"], "-1": ["b"], "no digits": ["c"], "{٣}": ["d"]},
     {"7": [{"data": "a"}], "1": [{"data": "b"}], "": [{"data": "c"}], "3": [{"data": "d"}]}),
    ({"{0}": "ab"}, {"0": [{"data": "a"}, {"data": "b"}]}),
    ({"{0}": [{"data": 1.5, "type": "x"}, {"data": [True]}]}, {"0": [{"data": 1.5}, {"data": [True]}]}),
    ({}, {}),
])
def test_mapping_values_become_branches(branches, inner_tree):
    assert trees({"p": OrderedDict(branches)}) == [{"ParamName": "p", "InnerTree": inner_tree}]


def test_the_trees_hold_the_callers_objects():
    shared, record = [1, 2], {"data": {"k": "v"}}
    parameters = {("not", "text"): [shared], 3: {"{0}": [record]}}
    first, second = _convert_dict_to_gh_trees(parameters)
    assert first.data["ParamName"] == ("not", "text") and second.data["ParamName"] == 3
    assert first.data["InnerTree"]["0"][0]["data"] is shared
    assert second.data["InnerTree"]["0"][0]["data"] is record["data"]


@pytest.mark.parametrize("path, key", [([0], "0"), ([0, 1, 1], "0;1;1"), ([], ""), ((12, 0), "12;0")])
def test_a_tree_appends_and_replaces_branches(path, key):
    tree = _DataTree("name")
    tree.append([9], ["first"])
    tree.append(path, ["a", 1])
    tree.append(path, ["b"])
    assert list(tree.data) == ["ParamName", "InnerTree"]
    assert list(tree.data["InnerTree"].items())[-1] == (key, [{"data": "b"}])
    assert _index_of_branch("{" + ";".join(map(str, path)) + "}") == list(path)


@pytest.mark.parametrize("parameters, error", [
    ([("p", 1)], AttributeError),
    ("text", AttributeError),
    ({"p": {0: [1]}}, TypeError),
    ({"p": {0: []}}, TypeError),  # the branch is read before its values
    ({"p": {"{0}": []}}, IndexError),
    ({"p": {"{0}": ""}}, IndexError),
    ({"p": {"{0}": None}}, TypeError),
    ({"p": {"{0}": [{"data": 1}, {"other": 2}]}}, KeyError),
    ({"p": {"{0}": [{"data": 1}, 2]}}, TypeError),
])
def test_inputs_that_fail_construction(parameters, error):
    with pytest.raises(error):
        GrasshopperAnalysis(script=File.from_data(b"gh"), input_parameters=parameters)


@pytest.mark.parametrize("parameters", [None, {}, 0])
def test_no_input_values(grasshopper, definition, parameters):
    GrasshopperAnalysis(script=File.from_path(str(definition)), input_parameters=parameters).execute()
    assert grasshopper.job.content_json()["values"] == []


def test_a_run(grasshopper, definition, logged_errors):
    grasshopper.runs.append(WorkerRun(result=json.dumps({"output": REPLY}).encode()))
    analysis = GrasshopperAnalysis(script=File.from_path(str(definition)),
                                   input_parameters={"length": 2.5, "closed": True, "points": [[0, 0], [1, 2]]})
    # The definition is read when the job is sent, so its content at that moment counts.
    definition.write_bytes(b"\x00final definition\xff")
    analysis.execute(timeout=90)
    job = grasshopper.job
    assert job.queue == "grasshopper"
    assert list(job.content_json()) == ["algo", "pointer", "values", "version", "execution_timeout"]
    assert job.content_json() == {
        "algo": base64.b64encode(b"\x00final definition\xff").decode(), "pointer": None,
        "values": [{"ParamName": "length", "InnerTree": {"0": [{"data": "2.5"}]}},
                   {"ParamName": "closed", "InnerTree": {"0": [{"data": True}]}},
                   {"ParamName": "points", "InnerTree": {"0": [{"data": [0, 0]}, {"data": [1, 2]}]}}],
        "version": 1, "execution_timeout": 90}
    assert analysis.get_output() == REPLY and analysis.get_output() is analysis.get_output()
    assert logged_errors() == []


def test_output_before_a_run_and_without_output(grasshopper, logged_errors):
    analysis = GrasshopperAnalysis(script=File.from_data(b"gh"))
    with pytest.raises(ValueError, match=f"^{re.escape(RESULT_CONTENT_NOT_PRESENT)}$"):
        analysis.get_output()
    assert logged_errors() == [RESULT_CONTENT_NOT_PRESENT]
    grasshopper.runs.append(WorkerRun(result=b'{"result": {}}'))
    analysis.execute()
    with pytest.raises(KeyError, match="output"):
        analysis.get_output()


@pytest.mark.parametrize("message, text", [
    ("Solve failed: 1 error", "Something went wrong during the execution."),
    ("Error creating directory", "Error creating directory, please check worker permissions"),
])
def test_a_failed_run(grasshopper, message, text):
    grasshopper.runs.append(WorkerRun(result=json.dumps({"output": REPLY}).encode()))
    analysis = GrasshopperAnalysis(script=File.from_data(b"gh"))
    analysis.execute()
    grasshopper.runs.append(WorkerRun(status="FAILED", message=message))
    with pytest.raises(ExecutionError) as caught:
        analysis.execute()
    assert caught.value.args == (text,) and analysis.get_output() == REPLY


def test_a_script_that_is_no_file_fails_before_upload(grasshopper):
    with pytest.raises(AttributeError, match="getvalue_binary"):
        GrasshopperAnalysis(script=b"gh").execute()
    assert all(not job.uploads for job in grasshopper.jobs.values())
