import base64
import io
import json
import xml.etree.ElementTree as ET

import pytest
from hadrel_test_program_jobs import WorkerRun
from hadrel_test_worker_replies import b64, json_run

from hadrel.core import File
from hadrel.errors import ExecutionError, LicenseError
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT
from hadrel.external.scia.scia import CalcSetting, OutputFileParser, ResultType, SciaAnalysis

SCIA = "http://www.scia.cz"
CHUNK = 3 ** 10


def input_xml(*definitions: str) -> bytes:
    return (f'<?xml version="1.0" encoding="UTF-8"?>\r\n<project xmlns="{SCIA}">{"".join(definitions)}'
            '<container t="EP_DSG_Elements.EP_Node"><table name="Nodes"/></container></project>').encode()


INPUT = input_xml('<def uri="model.xml.def"/>')


@pytest.fixture
def scia(worker):
    worker.queues.add("scia")
    return worker


def analysis_of(model=b"esa model", definition=b"<def/>", **settings):
    return SciaAnalysis(io.BytesIO(INPUT), io.BytesIO(definition), io.BytesIO(model), **settings)


def files_text(input_data, definition_name, definition, model):
    return ('"files": ['
            f'{{"filename": "scia_input.xml", "type": "xml", "body": "{b64(input_data)}"}}, '
            f'{{"filename": {definition_name}, "type": "def", "body": "{b64(definition)}"}}, '
            f'{{"filename": "scia_model.esa", "type": "esa", "body": "{b64(model)}"}}], ')


def test_the_job_document(scia):
    analysis = analysis_of()
    analysis.execute(timeout=600)
    job = scia.job
    assert job.queue == "scia" and job.started
    assert job.content.decode().startswith(
        "{" + files_text(INPUT, '"model.xml.def"', b"<def/>", b"esa model")
        + '"calculation_setting": "LIN", "xml_doc_name": "output", "result_type": "MODEL", '
          '"result_extension": "esa", "output_document": "", ')
    assert job.content_json() | {"files": None} == {
        "files": None, "calculation_setting": "LIN", "xml_doc_name": "output", "result_type": "MODEL",
        "result_extension": "esa", "output_document": "", "version": 2, "execution_timeout": 600}


@pytest.mark.parametrize("settings, members", [
    ({"result_type": ResultType.NONE}, {"result_type": "XML", "result_extension": "xml", "output_document": ""}),
    ({"result_type": ResultType.ENGINEERING_REPORT, "output_document": "Rapport é"},
     {"result_type": "ENGINEERING_REPORT", "result_extension": "pdf", "output_document": "Rapport é"}),
    ({"calculation_setting": CalcSetting.NEL, "xml_doc_name": 'doc "2"'},
     {"calculation_setting": "NEL", "xml_doc_name": 'doc "2"', "result_type": "MODEL"}),
], ids=["xml only", "report", "nonlinear"])
def test_settings_travel_as_their_values(scia, settings, members):
    analysis_of(**settings).execute()
    text = scia.job.content.decode("ascii")
    assert all(f'"{key}": {json.dumps(value)}, ' in text for key, value in members.items())


@pytest.mark.parametrize("output_document", ["", None])
def test_a_report_needs_its_name(output_document):
    with pytest.raises(ValueError, match="^Engineering Report is selected as result type, but no output document "
                                         "is specified[.]$"):
        analysis_of(result_type=ResultType.ENGINEERING_REPORT, output_document=output_document)


@pytest.mark.parametrize("definitions, name", [
    ([], ""),
    (['<def/>'], ""),
    (['<def uri="first.def"/>', '<def uri="last.def"/>'], "last.def"),
    (['<def uri="outer.def"><def uri="inner.def"/></def>'], "outer.def"),
    (['<def uri="scia.def"/>', '<def xmlns="urn:other" uri="other.def"/>', '<def xmlns="" uri="plain.def"/>'],
     "scia.def"),
    (['<def uri="C:\\models\\bridge.def"/>'], "bridge.def"),
    (['<def uri="../../etc/cron.d/job.def"/>'], "job.def"),
    (['<def uri="C:job.def"/>'], "job.def"),
    (['<def uri="models/.."/>'], ""),
    (['<def uri="naïve &quot;q&quot;.def"/>'], 'naïve "q".def'),
], ids=["none", "no uri", "last wins", "last to end wins", "other namespaces", "windows path", "relative path",
        "drive", "parent folder", "escaped"])
def test_the_definition_file_name(scia, definitions, name):
    stream = io.BytesIO(input_xml(*definitions))
    stream.seek(5)
    assert SciaAnalysis.get_xml_def_name(stream) == name and stream.tell() == 5
    SciaAnalysis(stream, io.BytesIO(b"def"), io.BytesIO(b"esa")).execute()
    assert scia.job.content_json()["files"][1]["filename"] == name
    assert f'{{"filename": {json.dumps(name)}, "type": "def"'.encode() in scia.job.content


@pytest.mark.parametrize("text", [b"<project><def uri='a.def'></project>",
                                  b'<!DOCTYPE p [<!ENTITY e SYSTEM "file:///etc/hostname">]><p><def uri="&e;"/></p>'],
                         ids=["malformed", "external entity"])
def test_an_unreadable_input_xml_stops_the_run(scia, text):
    with pytest.raises(ET.ParseError):
        SciaAnalysis(io.BytesIO(text), io.BytesIO(b"def"), io.BytesIO(b"esa")).execute()
    assert scia.jobs == {}


@pytest.mark.parametrize("size", [0, 1, CHUNK, CHUNK + 1, 2 * CHUNK + 2])
def test_models_are_streamed_whole(scia, size):
    model = bytes(range(256)) * (size // 256) + bytes(size % 256)
    analysis_of(model=model).execute()
    body = scia.job.content_json()["files"][2]["body"]
    assert body == b64(model)
    if size == CHUNK:
        assert len(body) == 78732 and "=" not in body


def test_inputs_in_memory_are_sent_whole_and_left_open(scia):
    streams = [io.BytesIO(INPUT), io.BytesIO(b"definition"), io.BytesIO(b"model")]
    for stream in streams:
        stream.seek(3)
    SciaAnalysis(*streams).execute()
    assert [file["body"] for file in scia.job.content_json()["files"]] == [b64(INPUT), b64(b"definition"),
                                                                         b64(b"model")]
    assert [(stream.tell(), stream.closed) for stream in streams] == [(3, False)] * 3


def test_files_are_read_afresh_on_each_run(scia, tmp_path):
    path = tmp_path / "model.esa"
    path.write_bytes(b"first")
    analysis = SciaAnalysis(File.from_data(INPUT), File.from_data(b"definition"), File.from_path(path))
    analysis.execute()
    path.write_bytes(b"second")
    analysis.execute()
    assert [json.loads(job.content)["files"][2]["body"] for job in scia.jobs.values()] == [b64(b"first"),
                                                                                           b64(b"second")]


@pytest.mark.parametrize("position", range(3))
@pytest.mark.parametrize("wrong", [b"raw bytes", "model.esa"], ids=["bytes", "path"])
def test_a_wrong_input_is_refused_before_a_job_is_created(scia, position, wrong):
    inputs = [File.from_data(INPUT), io.BytesIO(b"def"), io.BytesIO(b"esa")]
    inputs[position] = wrong
    analysis = SciaAnalysis(*inputs)
    assert analysis.scia_model is inputs[2]
    with pytest.raises(NotImplementedError):
        analysis.execute()
    assert scia.jobs == {}


GENERIC = "Something went wrong during the execution."


@pytest.mark.parametrize("message, error, text", [
    ("Scia execution error: exit status 1", ExecutionError, "Error running SCIA analysis, unable to initialize MFC"),
    ("Scia execution error: exit status 2", ExecutionError, "Error running SCIA analysis"),
    ("Scia execution error: exit status 3", ExecutionError, "Error running SCIA analysis"),
    ("Scia execution error: exit status 4", ExecutionError, "Error running SCIA analysis, cannot open project file"),
    ("Scia execution error: exit status 5", ExecutionError,
     "Error running SCIA analysis, cannot perform calculation with current settings and input"),
    ("Scia execution error: exit status 6", LicenseError, "Error running SCIA analysis, no license available"),
    ("Scia execution error: exit status 7", ExecutionError,
     "Error running SCIA analysis, cannot update the project file with the given input XML file"),
    ("Scia execution error: exit status 8", ExecutionError, "Error running SCIA analysis, cannot generate exports"),
    ("Scia execution error: exit status 9", ExecutionError,
     "Error running SCIA analysis, cannot create output XML file"),
    ("Scia execution error: exit status 10", ExecutionError, GENERIC),
    ("Scia execution error: exit status 6.", ExecutionError, GENERIC),
    (" Scia execution error: exit status 6", ExecutionError, GENERIC),
    ("Remove files error 2", ExecutionError, "Error removing files, please check worker permissions"),
], ids=[f"status {n}" for n in range(1, 11)] + ["text after", "text before", "generic"])
def test_worker_failures(scia, message, error, text):
    scia.runs.append(WorkerRun(status="FAILED", message=message))
    analysis = analysis_of()
    with pytest.raises(error) as caught:
        analysis.execute()
    assert type(caught.value) is error and caught.value.args == (text,)
    assert analysis._result_content is None


RESULTS = {"output_xml": b64(f'<project xmlns="{SCIA}"><table name="Reactions"><obj><p0 h="R"><h><h0 t="Rx"/></h>'
                             '<row><p0 v="1.5"/></row></p0></obj></table></project>'.encode()),
           "esa_model": b64(b"updated model"), "engineering_report": b64(b"%PDF report")}


@pytest.fixture
def finished(scia):
    scia.runs.append(json_run(RESULTS))
    analysis = analysis_of()
    analysis.execute()
    return analysis


@pytest.mark.parametrize("getter, data", [("get_xml_output_file", RESULTS["output_xml"]),
                                          ("get_updated_esa_model", RESULTS["esa_model"]),
                                          ("get_engineering_report", RESULTS["engineering_report"])])
def test_results(finished, getter, data, logged_errors):
    in_memory, as_file = getattr(finished, getter)(), getattr(finished, getter)(as_file=True)
    assert isinstance(in_memory, io.BytesIO) and in_memory.getvalue() == base64.b64decode(data)
    assert isinstance(as_file, File) and as_file.getvalue_binary() == base64.b64decode(data)
    assert getattr(finished, getter)(True).getvalue_binary() == base64.b64decode(data)
    assert logged_errors() == []


def test_the_output_is_read_by_the_parser(finished):
    assert OutputFileParser.get_result(finished.get_xml_output_file(), "Reactions") == {"R": {"Rx": ["1.5"]}}
    with finished.get_xml_output_file(as_file=True).open_binary() as stream:
        assert OutputFileParser.get_result(stream, "Reactions") == {"R": {"Rx": ["1.5"]}}


def test_results_that_are_missing_or_empty(scia, logged_errors):
    scia.runs.append(json_run({"output_xml": "", "esa_model": "not base64!"}))
    analysis = analysis_of()
    analysis.execute()
    assert analysis.get_xml_output_file() is None
    assert analysis.get_updated_esa_model(as_file=True) is None
    assert analysis.get_engineering_report(as_file=True) is None
    assert logged_errors() == [RESULT_CONTENT_NOT_PRESENT] * 3
    with pytest.raises(KeyError, match="engineering_report"):
        analysis.get_engineering_report()


@pytest.mark.parametrize("getter", ["get_xml_output_file", "get_updated_esa_model", "get_engineering_report"])
def test_results_before_a_run(getter, logged_errors):
    with pytest.raises(ValueError) as caught:
        getattr(analysis_of(), getter)()
    assert caught.value.args == (RESULT_CONTENT_NOT_PRESENT,) and logged_errors() == [RESULT_CONTENT_NOT_PRESENT]
