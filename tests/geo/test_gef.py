import base64

import pytest
from munch import Munch

from hadrel.errors import GEFParsingError
from hadrel.geo import GEFData, GEFFile

from hadrel_test_geo import GEF_COLUMNS, GEF_ROWS, gef_text, last_job


def sent_text(addons) -> str:
    return base64.b64decode(last_job(addons).body["file_content"]).decode("utf-8")


def test_from_file_reads_iso_8859_1_with_universal_line_ends(gef_file):
    read = GEFFile.from_file(gef_file)
    assert "\r" not in read.file_content and "12.5 \u00b0C" in read.file_content
    assert read.file_content == gef_text(GEF_ROWS).replace("\r\n", "\n")
    with pytest.raises(UnicodeDecodeError):
        GEFFile.from_file(str(gef_file), encoding="utf-8")

    class MyGEF(GEFFile):
        pass

    assert type(MyGEF.from_file(bytes(gef_file))) is MyGEF
    assert GEFFile("").file_content == ""
    with pytest.raises(FileNotFoundError):
        GEFFile.from_file(gef_file.parent / "missing.gef")


def test_parse_sends_the_text_and_keeps_the_basic_columns(gef_file, cpt_services, in_a_job):
    parsed = GEFFile.from_file(gef_file).parse()
    job = last_job(cpt_services)
    assert job.path == "parsecptfile/v2/jobs/" and list(job.body) == ["file_content"]
    assert sent_text(cpt_services) == GEFFile.from_file(gef_file).file_content  # the degree sign as UTF-8
    assert isinstance(parsed, GEFData)
    assert list(parsed.classification_data["measurement_data"]) == ["elevation", "qc", "Rf"]
    assert parsed.name == "CPT-01" and parsed.height_system == "NAP"
    assert parsed.ground_level_wrt_reference == 1200.0 and parsed.max_measurement_depth_wrt_reference == -800.0
    assert parsed.elevation == [1200.0, 700.0, 200.0, -300.0, -800.0]
    assert parsed.Rf == pytest.approx([0.008, 0.042, 0.065, 0.007, 0.006])
    assert parsed.num_of_measurements == 5 and not hasattr(parsed, "fs")


@pytest.mark.parametrize("additional, kept", [
    (["fs", "u2"], ["elevation", "qc", "Rf", "fs", "u2"]),
    (["elevation", "qc", "Rf", "fs", "u2"], ["elevation", "qc", "Rf", "fs", "u2"]),
    (["corrected_depth", "inclination"], ["elevation", "qc", "Rf", "corrected_depth"]),
])
def test_additional_columns(gef_file, cpt_services, in_a_job, additional, kept):
    parsed = GEFFile.from_file(gef_file).parse(additional_columns=additional, return_gef_data_obj=False)
    assert type(parsed) is dict and list(parsed) == ["headers", "measurement_data"]
    assert list(parsed["measurement_data"]) == kept


def test_a_file_without_a_column_asked_for(cpt_services, in_a_job):
    text = gef_text([row[:4] for row in GEF_ROWS], columns=GEF_COLUMNS[:4])
    parsed = GEFFile(text).parse(["corrected_depth"])
    assert list(parsed.classification_data["measurement_data"]) == ["elevation", "qc", "Rf"]
    assert not hasattr(parsed, "corrected_depth")


@pytest.mark.parametrize("flag", [False, 1, None, "yes"])
def test_only_true_itself_gives_gef_data(gef_file, cpt_services, in_a_job, flag):
    parsed = GEFFile.from_file(gef_file).parse(None, True, flag)
    assert type(parsed) is dict and parsed["headers"]["name"] == "CPT-01"


@pytest.mark.parametrize("text, error, message", [
    ("#GEFID= 1, 1, 0\r\n#TESTID= X\r\n", GEFParsingError, "no #GEFID or no #EOH"),
    ("not a GEF file at all", GEFParsingError, "no #GEFID or no #EOH"),
    (gef_text(GEF_ROWS, report="GEF-BORE-Report"), NotImplementedError, "Only GEF files of cone penetration tests"),
    (gef_text(GEF_ROWS[:1] + [GEF_ROWS[1][:3]]), GEFParsingError, "'0.500;1.200;0.050;' has fewer values"),
    (gef_text([("0.0", "n/a") + GEF_ROWS[0][2:]]), GEFParsingError, "holds a value that is not a number: 'n/a'"),
    (gef_text([row[:2] for row in GEF_ROWS], GEF_COLUMNS[:2]), GEFParsingError, "no friction number or local friction"),
    (gef_text(GEF_ROWS).replace("#ZID= 31000, 1.20\r\n", ""), GEFParsingError, "has no #ZID"),
    (gef_text([]), GEFParsingError, "holds no measurement"),
])
def test_service_errors(cpt_services, in_a_job, text, error, message):
    with pytest.raises(error, match=message):
        GEFFile(text).parse()


@pytest.mark.parametrize("gef, arguments, error", [
    (GEFFile("#GEFID"), {"additional_columns": ("fs",)}, TypeError),
    (GEFFile(b"#GEFID"), {}, AttributeError),
])
def test_bad_arguments_fail_before_any_request(cpt_services, in_a_job, gef, arguments, error):
    with pytest.raises(error):
        gef.parse(**arguments)
    assert cpt_services.jobs == {}


def test_gef_data_attributes():
    gef_dict = {"headers": {"name": "S1", "fs": "header"},
                "measurement_data": {"elevation": [], "qc": [], "Rf": [], "fs": [0.1]}}
    data = GEFData(gef_dict)
    assert data.serialize() is gef_dict and data.classification_data is gef_dict
    assert (data.ground_level_wrt_reference, data.max_measurement_depth_wrt_reference, data.height_system) == (
        None, None, None)
    assert data.num_of_measurements == 0 and data.fs == [0.1] and data.elevation is gef_dict["measurement_data"]["elevation"]
    data.fs = [9]
    assert data.serialize()["measurement_data"]["fs"] == [0.1]
    with_levels = GEFData(gef_dict={"headers": {"name": "S1", "ground_level_wrt_reference": 1.5},
                                    "measurement_data": {"elevation": [1], "qc": [2], "Rf": [0.1]}})
    assert with_levels.ground_level_wrt_reference == 1.5 and with_levels.num_of_measurements == 1
    as_munch = Munch(headers=Munch(name="M"), measurement_data=Munch(elevation=[], qc=[], Rf=[]))
    assert GEFData(as_munch).serialize() is as_munch


@pytest.mark.parametrize("gef_dict, missing", [
    ({"measurement_data": {}}, "headers"),
    ({"headers": {}, "measurement_data": {}}, "name"),
    ({"headers": {"name": "S"}}, "measurement_data"),
    ({"headers": {"name": "S"}, "measurement_data": {"qc": [], "elevation": []}}, "Rf"),
    ({"headers": {"name": "S"}, "measurement_data": {"Rf": [], "qc": []}}, "elevation"),
])
def test_gef_data_needs_its_keys(gef_dict, missing):
    with pytest.raises(KeyError, match=missing):
        GEFData(gef_dict)
