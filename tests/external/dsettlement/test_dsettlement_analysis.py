import io

import pytest
from hadrel_test_sld_files import residual_section, sld_text, vertical
from hadrel_test_worker_replies import b64, json_run

from hadrel.core import File
from hadrel.external import dsettlement
from hadrel.external.dsettlement import DSettlementAnalysis, OutputFileParser


@pytest.fixture
def queue(worker):
    worker.queues.add("dsettlement")
    return worker


def run(queue, result: dict) -> DSettlementAnalysis:
    queue.runs.append(json_run(result))
    analysis = DSettlementAnalysis(io.BytesIO(b"[INPUT]\r\n"))
    analysis.execute()
    return analysis


def test_the_module_exports_its_public_names():
    assert dsettlement.__all__ == ["CalculationModel", "ConsolidationModel", "DSettlementAnalysis", "DrainGrid",
                                   "DrainType", "DrainageSimpleMode", "Metadata", "Model1D", "Model2D",
                                   "OutputFileParser", "VerticalDrain"]
    assert [m.value for m in dsettlement.CalculationModel] == [0, 1, 2]
    assert dsettlement.DrainGrid.UNDETERMINED.value == 2 and dsettlement.ConsolidationModel.TERZAGHI.value == 1


@pytest.mark.parametrize("make_input", [lambda data: File.from_data(data), io.BytesIO], ids=["file", "stream"])
def test_the_input_file_travels_whole_in_the_job_content(queue, make_input):
    data = b"[VERSION]\r\nD-Settlement \xb5 input"
    input_file = make_input(data)
    DSettlementAnalysis(input_file=input_file).execute(timeout=10)
    assert queue.job.queue == "dsettlement"
    content = queue.job.content_json()
    assert list(content) == ["body", "version", "execution_timeout"]
    assert content == {"body": b64(data), "version": 1, "execution_timeout": 10}


@pytest.mark.parametrize("input_file", [b"raw bytes", "text"])
def test_an_input_that_is_no_stream_or_file_creates_no_job(queue, input_file):
    with pytest.raises(AttributeError, match="getvalue_binary"):
        DSettlementAnalysis(input_file).execute()
    assert queue.jobs == {} and queue.rest.server.requests == []


def test_the_results_file_as_text_for_the_parser(queue):
    sld = sld_text([*vertical(4.0), *residual_section(["1 10.0 0.02"])], "\r\n", path="D:\\run\\dike µ.sld")
    data = sld.encode("utf-8")
    analysis = run(queue, {"files": [{"extension": ".slo", "body": b64(b"log")},
                                     {"extension": ".sld", "body": b64(data)}]})
    text = analysis.get_sld_file()
    assert type(text) is io.StringIO and text.getvalue() == sld
    as_file = analysis.get_sld_file(as_file=True)
    assert isinstance(as_file, File) and as_file.getvalue_binary() == data
    assert analysis.get_output_file().getvalue() == data
    assert analysis.get_output_file(".slo", as_file=True).getvalue_binary() == b"log"
    for source in (text, as_file, io.StringIO(analysis.get_output_file().getvalue().decode("utf-8"))):
        parser = OutputFileParser(source)
        assert parser.vertical_results[1]["coordinates"] == {"x": 4.0, "z": -1.5}
        assert parser.residual_times == {1: {"Time": [10.0], "Settlement": [0.02]}}
    with pytest.raises(TypeError):
        analysis.get_sld_file(True)


def test_a_run_without_a_results_file(queue):
    analysis = run(queue, {"files": [{"extension": ".err", "body": b64(b"failed")}]})
    for as_file in (False, True):
        with pytest.raises(ValueError, match=r"^sld file could not be obtained\.$"):
            analysis.get_sld_file(as_file=as_file)


def test_results_that_are_no_utf8_text(queue):
    analysis = run(queue, {"files": [{"extension": ".sld", "body": b64(b"\xff\xfe")}]})
    with pytest.raises(UnicodeDecodeError):
        analysis.get_sld_file()
    assert analysis.get_sld_file(as_file=True).getvalue_binary() == b"\xff\xfe"
