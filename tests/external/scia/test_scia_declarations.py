import enum
import inspect
import io
import xml.etree.ElementTree as ET

import pytest

import hadrel.errors
import hadrel.external.scia.object
import hadrel.external.scia.scia as scia
from hadrel.core import File
from hadrel.external.program_job import ExternalProgram, _StreamedDict
from hadrel.external.scia.scia import CalcSetting, OutputFileParser, ResultType, SciaAnalysis

CALC_SETTINGS = ["NONE", "NOC", "LIN", "NEL", "EIG", "STB", "INF", "MOB", "TDA", "SLN", "PHA", "NPH", "CSS", "NST",
                 "TID"]


def test_the_module_binds_its_services_beside_its_public_names():
    assert scia.__all__ == ["CalcSetting", "Model", "OutputFileParser", "ResultType", "SciaAnalysis"]
    assert scia.Node is hadrel.external.scia.object.Node and scia.MeshSetup is hadrel.external.scia.object.MeshSetup
    assert (scia.File, scia.ExternalProgram, scia._StreamedDict) == (File, ExternalProgram, _StreamedDict)
    assert scia.SciaParsingError is hadrel.errors.SciaParsingError and scia.LicenseError is hadrel.errors.LicenseError
    assert scia.Vector.__module__ == "hadrel.geometry"


def test_the_enumerations():
    assert [(m.name, m.value) for m in CalcSetting] == [(n, n) for n in CALC_SETTINGS]
    assert [(m.name, m.value) for m in ResultType] == [("NONE", "XML"), ("MODEL", "MODEL"),
                                                       ("ENGINEERING_REPORT", "ENGINEERING_REPORT")]
    assert CalcSetting.__bases__ == ResultType.__bases__ == (enum.Enum,)
    assert CalcSetting.LIN != "LIN" and ResultType("XML") is ResultType.NONE
    assert (CalcSetting.__doc__, ResultType.__doc__) == ("Enumeration of calculation settings:",
                                                         "Enumeration of result types:")
    for enumeration, value in ((CalcSetting, "CON"), (ResultType, "NONE")):
        with pytest.raises(ValueError):
            enumeration(value)


def test_the_analysis_declaration():
    assert SciaAnalysis.__bases__ == (ExternalProgram,) and SciaAnalysis._multipart_job_content is True
    assert str(inspect.signature(SciaAnalysis.__init__)) == (
        "(self, input_file: 'Union[BytesIO, File]', xml_def_file: 'Union[BytesIO, File]', "
        "scia_model: 'Union[BytesIO, File]', calculation_setting: 'CalcSetting' = <CalcSetting.LIN: 'LIN'>, "
        "xml_doc_name: 'str' = 'output', *, result_type: 'ResultType' = <ResultType.MODEL: 'MODEL'>, "
        "output_document: 'str' = '')")
    assert str(inspect.signature(SciaAnalysis.get_xml_def_name)) == "(input_file: 'BinaryIO') -> 'str'"
    assert str(inspect.signature(SciaAnalysis.get_engineering_report)) == (
        "(self, as_file: 'bool' = False) -> 'Optional[Union[BytesIO, File]]'")
    assert isinstance(inspect.getattr_static(SciaAnalysis, "get_xml_def_name"), staticmethod)


def test_an_analysis_keeps_what_it_is_given():
    files = [io.BytesIO(b"xml"), io.BytesIO(b"def"), "not even a file"]
    analysis = SciaAnalysis(*files)
    assert [analysis.input_file, analysis.xml_def_file, analysis.scia_model] == files
    assert (analysis.calculation_setting, analysis.xml_doc_name, analysis._result_type, analysis._output_document) == (
        CalcSetting.LIN, "output", ResultType.MODEL, "")
    assert (analysis._queue_name, analysis._version, analysis._result_content) == ("scia", 2, None)
    with pytest.raises(TypeError):
        SciaAnalysis(*files, CalcSetting.LIN, "output", ResultType.NONE)


def test_the_parser_declaration():
    assert OutputFileParser._NS == {"scia": "http://www.scia.cz"}
    assert OutputFileParser.__doc__.startswith("Helper class to extract results from a SCIA output file (.xml).")
    assert str(inspect.signature(OutputFileParser.get_result)) == (
        "(file: 'BinaryIO', table_name: 'str', *, parent: 'str' = None) -> 'Dict[str, dict]'")
    assert str(inspect.signature(OutputFileParser._get_table_element)) == (
        "(file: 'BinaryIO', table_name: 'str', parent: 'str' = None) -> 'ET.Element'")
    assert isinstance(inspect.getattr_static(OutputFileParser, "_tag_without_ns"), staticmethod)
    with pytest.raises(TypeError):
        OutputFileParser.get_result(io.BytesIO(b"<t/>"), "T", "parent")


@pytest.mark.parametrize("tag, local", [("{http://www.scia.cz}row", "row"), ("row", "row"), ("{a}b}c", "c")])
def test_the_local_name_of_a_tag(tag, local):
    assert OutputFileParser._tag_without_ns(ET.Element(tag)) == local


@pytest.mark.parametrize("name", ["table_name", "parent"])
def test_table_names_are_text(name):
    arguments = {"table_name": "T", "parent": "P"} | {name: 5}
    with pytest.raises(TypeError, match=f"^{name} must be a str, not int$"):
        OutputFileParser._get_table_element(io.BytesIO(b"<t/>"), **arguments)
