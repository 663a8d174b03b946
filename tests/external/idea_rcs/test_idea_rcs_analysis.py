"""IdeaRcsAnalysis on the loopback worker queue "idearcs": the job record, the worker's failures
and the two results, the UTF-16 result document first."""
import base64
import io

import pytest
from hadrel_test_program_jobs import WorkerRun
from hadrel_test_worker_replies import b64, json_run

import hadrel_test_rcs_documents as docs
from hadrel.core import File
from hadrel.errors import ExecutionError
from hadrel.external.idea_rcs.idea_rcs import IdeaRcsAnalysis, RcsOutputFileParser
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT

INPUT = '<?xml version="1.0" encoding="utf-8"?><IOM><Name>Brücke</Name></IOM>'.encode()
RESULT_XML = docs.utf16(docs.document(docs.section(1, docs.every_check()), docs.section(2, docs.every_check())))
RCS_FILE = bytes(range(256)) * 3
NO_RESULT_XML = "The result file is not available when 'return_result_xml' = False"
NO_RCS_FILE = "The rcs file is not available when 'return_rcs_file' = False"


@pytest.fixture
def idearcs(worker):
    worker.queues.add("idearcs")
    return worker


@pytest.mark.parametrize("flags, record", [
    ({}, {"return_result_xml": True, "return_rcs_file": False, "version": 1}),
    ({"return_rcs_file": None, "return_result_xml": None}, {"return_result_xml": True, "return_rcs_file": False,
                                                            "version": 1}),
    ({"return_rcs_file": False}, {"return_result_xml": True, "return_rcs_file": False, "version": 2}),
    ({"return_rcs_file": True}, {"return_result_xml": True, "return_rcs_file": True, "version": 2}),
    ({"return_result_xml": False}, {"return_result_xml": False, "return_rcs_file": False, "version": 1}),
], ids=["defaults", "none", "no rcs file", "rcs file", "no result xml"])
def test_the_job_record(idearcs, flags, record):
    IdeaRcsAnalysis(io.BytesIO(INPUT), **flags).execute(timeout=30)
    job = idearcs.job
    assert job.queue == "idearcs" and job.started
    content = job.content_json()
    assert list(content) == ["body", "return_result_xml", "return_rcs_file", "version", "execution_timeout"]
    assert content == {"body": b64(INPUT), **record, "execution_timeout": 30}


def test_the_input_is_read_whole_when_the_job_runs(idearcs, tmp_path):
    stream = io.BytesIO(INPUT)
    stream.seek(0, io.SEEK_END)
    analysis = IdeaRcsAnalysis(stream)
    analysis.execute()
    stream.write(b"<!-- more -->")
    analysis.execute()
    path = tmp_path / "input.xml"
    path.write_bytes(INPUT)
    IdeaRcsAnalysis(File.from_path(path)).execute()
    IdeaRcsAnalysis(io.BytesIO()).execute()
    assert [job.content_json()["body"] for job in idearcs.jobs.values()] == [
        b64(INPUT), b64(INPUT + b"<!-- more -->"), b64(INPUT), ""]
    assert analysis.input_file is stream and stream.tell() == len(INPUT) + 13


@pytest.mark.parametrize("wrong", [INPUT, "input.xml"], ids=["bytes", "path"])
def test_a_wrong_input_creates_no_job(idearcs, wrong):
    analysis = IdeaRcsAnalysis(wrong)
    with pytest.raises(AttributeError, match="getvalue_binary"):
        analysis.execute()
    assert idearcs.jobs == {}


GENERIC = "Something went wrong during the execution."


@pytest.mark.parametrize("status, message, text", [
    ("FAILED", "Hadrel Idea link not found", "Hadrel Idea Link not found, please check worker installation on server"),
    ("FAILED", "Missing input", "Input is missing, please check input file"),
    ("FAILED", "Failed creating model", "Idea model cannot be generated, please check correctness of input file"),
    ("FAILED", "Failed calculation", "Idea analysis cannot be completed, please check input, license and server"),
    ("FAILED", "Hadrel Idea Link not found", GENERIC),
    ("FAILED", "Failed calculation.", GENERIC),
    ("FAILED", "Error creating directory", "Error creating directory, please check worker permissions"),
    ("CONTENT_VERSION_NOT_SUPPORTED_ERROR", "Failed calculation",
     "Current worker version does not support the feature you are requesting on 'IdeaRcsAnalysis'. Please "
     "contact HADREL to receive the latest worker."),
], ids=["link", "input", "model", "calculation", "other case", "full stop", "generic", "version"])
def test_worker_failures(idearcs, status, message, text):
    idearcs.runs.append(WorkerRun(status=status, message=message))
    analysis = IdeaRcsAnalysis(io.BytesIO(INPUT))
    with pytest.raises(ExecutionError) as raised:
        analysis.execute()
    assert type(raised.value) is ExecutionError and raised.value.args == (text,)


@pytest.fixture
def finished(idearcs):
    idearcs.runs.append(json_run({"body": b64(RESULT_XML), "idea_rcs_body": b64(RCS_FILE)}))
    analysis = IdeaRcsAnalysis(io.BytesIO(INPUT), return_rcs_file=True)
    analysis.execute()
    return analysis


def test_the_result_document_comes_back_as_utf16_and_parses(finished, logged_errors):
    in_memory = finished.get_output_file()
    assert isinstance(in_memory, io.BytesIO) and in_memory.tell() == 0 and in_memory.getvalue() == RESULT_XML
    assert in_memory.getvalue().decode("utf-16").startswith('<?xml version="1.0" encoding="utf-16"?>')
    first, second = (finished.get_output_file(as_file=True) for _ in range(2))
    assert isinstance(first, File) and first is not second
    assert first.getvalue_binary() == second.getvalue_binary() == RESULT_XML
    with first.open_binary() as stream:
        assert [section.id_ for section in RcsOutputFileParser(stream).section_results()] == [1, 2]
    assert [section.id_ for section in RcsOutputFileParser(in_memory).section_results()] == [1, 2]
    assert logged_errors() == []


def test_the_project_file(finished):
    assert finished.get_idea_rcs_file().getvalue() == RCS_FILE
    assert finished.get_idea_rcs_file(as_file=True).getvalue_binary() == RCS_FILE
    with pytest.raises(TypeError):
        finished.get_idea_rcs_file(True)


@pytest.mark.parametrize("flags, getter, message", [
    ({"return_result_xml": False}, "get_output_file", NO_RESULT_XML),
    ({}, "get_idea_rcs_file", NO_RCS_FILE),
    ({"return_rcs_file": False}, "get_idea_rcs_file", NO_RCS_FILE),
], ids=["no result xml", "default", "no rcs file"])
def test_a_result_not_asked_for(idearcs, flags, getter, message):
    analysis = IdeaRcsAnalysis(io.BytesIO(INPUT), **flags)
    for _ in range(2):
        for as_file in (False, True):
            with pytest.raises(ValueError, match=f"^{message}$"):
                getattr(analysis, getter)(as_file=as_file)
        analysis.execute()


def test_results_before_a_run(logged_errors):
    with pytest.raises(ValueError) as raised:
        IdeaRcsAnalysis(io.BytesIO(INPUT)).get_output_file()
    assert raised.value.args == (RESULT_CONTENT_NOT_PRESENT,) and logged_errors() == [RESULT_CONTENT_NOT_PRESENT]


def test_results_that_are_missing_or_empty(idearcs, logged_errors):
    idearcs.runs.append(json_run({"body": ""}))
    analysis = IdeaRcsAnalysis(io.BytesIO(INPUT), return_rcs_file=True)
    analysis.execute()
    assert analysis.get_output_file() is None
    assert analysis.get_idea_rcs_file(as_file=True) is None
    with pytest.raises(KeyError, match="idea_rcs_body"):
        analysis.get_idea_rcs_file()
    assert logged_errors() == [RESULT_CONTENT_NOT_PRESENT] * 2
    assert base64.b64decode(idearcs.job.content_json()["body"]) == INPUT
