import io
import json

import pytest
from hadrel_test_fod_files import TENSION_PARAMETERS, fod_text, many_tables
from hadrel_test_worker_replies import b64, json_run

from hadrel.core import File
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT
from hadrel.external.zezevuzadudu import OutputFileParser, ZEzevuzaduduAnalysis

CHUNK = 3 ** 10


@pytest.fixture
def queue(worker):
    worker.queues.add("zezevuzadudu")
    return worker


@pytest.mark.parametrize("size", [0, 1, CHUNK + 1, 2 * CHUNK + 2])
def test_the_input_stream_is_streamed_whole_and_left_as_it_was(queue, size):
    data = bytes(range(256)) * (size // 256) + bytes(size % 256)
    stream = io.BytesIO(data)
    stream.seek(0, io.SEEK_END)
    analysis = ZEzevuzaduduAnalysis(stream)
    assert isinstance(analysis._get_job_content(25), File)
    analysis.execute(timeout=60)
    assert queue.job.queue == "zezevuzadudu"
    content = json.loads(queue.job.content)
    assert list(content) == ["body", "execution_timeout", "version"]
    assert content == {"body": b64(data), "execution_timeout": 60, "version": 1}
    assert not stream.closed and stream.tell() == size


def test_a_file_input(queue):
    ZEzevuzaduduAnalysis(input_file=File.from_data(b"[INPUT]\r\npiles")).execute()
    assert queue.job.content_json()["body"] == b64(b"[INPUT]\r\npiles")


@pytest.mark.parametrize("input_file", [b"raw bytes", "text"])
def test_other_inputs_create_no_job(queue, input_file):
    analysis = ZEzevuzaduduAnalysis(input_file)
    assert analysis.input_file is input_file
    with pytest.raises(NotImplementedError) as caught:
        analysis.execute()
    assert caught.value.args == ()
    assert queue.jobs == {} and queue.rest.server.requests == []


def test_the_dump_file_from_bytes_to_the_parser(queue, logged_errors):
    tables = many_tables(3)
    text = fod_text(["[CALCULATION PARAMETERS TENSION PILES]", *TENSION_PARAMETERS,
                     "[END OF CALCULATION PARAMETERS TENSION PILES]",
                     *(line for table in tables for line in table.lines())], "\r\n", model_name="Trekpalen µ")
    data = text.encode("utf-8")
    queue.runs.append(json_run({"files": [{"extension": ".fos", "body": b64(b"summary")},
                                          {"extension": ".fod", "body": b64(data)}]}))
    analysis = ZEzevuzaduduAnalysis(io.BytesIO(b"input"))
    analysis.execute()
    stream = analysis.get_output_file()
    assert type(stream) is io.BytesIO and stream.getvalue() == data
    as_file = analysis.get_output_file(as_file=True)
    assert isinstance(as_file, File) and as_file.getvalue_binary() == data
    for source in (as_file, io.StringIO(stream.getvalue().decode("utf-8"))):
        parser = OutputFileParser(source)
        assert parser.calculation_parameters["Ksi3"] == 1.4
        assert list(parser.results()) == [table.name for table in tables]
    assert analysis.get_output_file(".err") is None and analysis.get_output_file(".err", as_file=True) is None
    assert logged_errors() == ["No file with extension '.err' returned by analysis"] * 2
    with pytest.raises(TypeError):
        analysis.get_output_file(".fod", True)
    with pytest.raises(TypeError):
        OutputFileParser(stream)


def test_before_a_run(logged_errors):
    with pytest.raises(ValueError, match=RESULT_CONTENT_NOT_PRESENT.replace("(", r"\(").replace(")", r"\)")):
        ZEzevuzaduduAnalysis(io.BytesIO(b"")).get_output_file()
    assert logged_errors() == [RESULT_CONTENT_NOT_PRESENT]
