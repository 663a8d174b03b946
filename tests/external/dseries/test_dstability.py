import io
import json
import os
import re

import pytest
from hadrel_test_worker_replies import b64, json_run

from hadrel.core import File
from hadrel.external.dstability import DStabilityAnalysis
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT

CHUNK = 3 ** 10


@pytest.fixture
def dstability(worker):
    worker.queues.add("dstability")
    return worker


def run(dstability, result: dict):
    dstability.runs.append(json_run(result))
    analysis = DStabilityAnalysis(File.from_data(b"project"))
    analysis.execute()
    return analysis


@pytest.mark.parametrize("size", [0, 1, CHUNK, CHUNK + 1, 3 * CHUNK + 2])
def test_the_project_is_streamed_whole(dstability, size):
    data = os.urandom(size)
    project = File.from_data(data)
    analysis = DStabilityAnalysis(project)
    assert analysis.input_file is project
    assert isinstance(analysis._get_job_content(25), File)
    analysis.execute(timeout=90)
    assert dstability.job.queue == "dstability"
    assert dstability.job.content_json() == {"body": b64(data), "version": 1, "execution_timeout": 90}


def test_each_run_reads_the_project_again(dstability, tmp_path):
    path = tmp_path / "dike.stix"
    path.write_bytes(b"first")
    analysis = DStabilityAnalysis(File.from_path(path))
    analysis.execute()
    path.write_bytes(b"second version")
    analysis.execute()
    assert [json.loads(job.content)["body"] for job in dstability.jobs.values()] == [b64(b"first"),
                                                                                     b64(b"second version")]


def test_a_project_in_memory_is_sent_and_left_open(dstability):
    project = io.BytesIO(b"in memory")
    DStabilityAnalysis(project).execute()
    assert dstability.job.content_json()["body"] == b64(b"in memory") and not project.closed


def test_a_project_that_cannot_be_opened_creates_no_job(dstability):
    with pytest.raises(NotImplementedError):
        DStabilityAnalysis("not a File").execute()
    assert dstability.jobs == {} and dstability.rest.server.requests == []


def test_result_files_by_extension(dstability, logged_errors):
    analysis = run(dstability, {"files": [
        {"extension": ".stix", "body": b64(b"calculated")},
        {"extension": ".stix", "body": b64(b"later")},
        {"extension": ".log", "body": b64(b"log")},
        {"extension": ".empty", "body": ""},
    ]})
    first, second = analysis.get_output_file(), analysis.get_output_file(extension=".stix")
    assert isinstance(first, File) and first is not second
    assert first.getvalue_binary() == second.getvalue_binary() == b"calculated"
    assert analysis.get_output_file(".log").getvalue_binary() == b"log"
    assert logged_errors() == []
    assert [analysis.get_output_file(e) for e in (".STIX", "stix", ".empty")] == [None] * 3
    assert logged_errors() == ["No file with extension '.STIX' returned by analysis",
                              "No file with extension 'stix' returned by analysis", RESULT_CONTENT_NOT_PRESENT]


def test_a_result_with_one_body(dstability):
    analysis = run(dstability, {"body": b64(b"single")})
    assert [analysis.get_output_file(e).getvalue_binary() for e in (".stix", ".log")] == [b"single"] * 2


def test_before_a_run(logged_errors):
    with pytest.raises(ValueError, match=f"^{re.escape(RESULT_CONTENT_NOT_PRESENT)}$"):
        DStabilityAnalysis(File.from_data(b"project")).get_output_file()
    assert logged_errors() == [RESULT_CONTENT_NOT_PRESENT]
