"""A pile model's input file, made by the platform's template job on the loopback server:
the document that goes up, the body of the job and the file that comes back; and a profile
imported from CPT data that the platform's parse service read."""
import io
import json
import math
import pathlib

import pytest
import requests
from hadrel_test_addon_jobs import AddonFailure
from hadrel_test_platform import Response

from hadrel.core import File
from hadrel.errors import InternalError, ModelError
from hadrel.external import zezevuzadudu as z
from hadrel.geo import GEFData, GEFFile

from hadrel_test_pile_models import bearing_model, small_bearing_model, small_tension_model

PATH = "fillzezevuzadudutemplate/v2/jobs/"
INPUT_FILE = b"[VERSION]\r\nZ-Ezevuzadudu input\r\n"
GOLDEN = pathlib.Path(__file__).parent / "golden"


@pytest.fixture
def template_job(template_jobs, in_a_job):
    """The pile models' template job, answering with INPUT_FILE."""
    template_jobs.serve(PATH, "links", INPUT_FILE)
    return template_jobs


@pytest.mark.parametrize("make, golden", [(small_bearing_model, "bearing_model.json"),
                                          (small_tension_model, "tension_model.json")])
def test_the_model_document_reaches_the_job(template_job, uploads, make, golden):
    produced = make().generate_input_file()
    assert isinstance(produced, io.BytesIO) and produced.tell() == 0 and produced.read() == INPUT_FILE
    request, = template_job.requests
    assert request.path == PATH and list(request.body) == ["input_url", "upload_url", "upload_data"]
    assert json.loads(request.text) == json.loads((GOLDEN / golden).read_text())
    # One line in the standard encoder's form, uploaded as a temporary file without a name or view type.
    assert request.text == json.dumps(request.document)
    assert uploads()[0] == ("", None, request.text.encode())


def test_the_input_file_as_a_file_with_the_given_metadata(template_job, uploads):
    produced = small_tension_model().generate_input_file(z.Metadata(title_1="Kademuur"), as_file=True)
    assert isinstance(produced, File) and produced.getvalue_binary() == INPUT_FILE
    assert template_job.requests[0].document["metadata"]["title_1"] == "Kademuur"
    # The product came from the second temporary file, the one the job filled.
    assert [upload[2] for upload in uploads()] == [template_job.requests[0].text.encode(), INPUT_FILE]
    with pytest.raises(TypeError):
        small_tension_model().generate_input_file(None, True)


def test_names_outside_ascii_go_up_escaped(template_job):
    model = small_tension_model()
    model.create_material("Veen, zwaar Ω", z.SoilType.PEAT, 10, 10, 15)
    model.generate_input_file()
    text = template_job.requests[0].text
    assert text.isascii() and '"Veen, zwaar \\u03a9"' in text
    assert "Veen, zwaar Ω" in template_job.requests[0].document["soils"]


def test_an_incomplete_model_sends_nothing(template_job, uploads, rest):
    model = bearing_model(create_default_materials=True)
    with pytest.raises(ModelError, match=r"^Invalid model: create or import at least 1 profile\.$"):
        model.generate_input_file()
    assert template_job.requests == [] and uploads() == [] and rest.server.requests == []


@pytest.mark.parametrize("where, value, shown", [
    ("pile", math.inf, "['piles'][1]['x'] is inf"),
    ("profile", math.nan, "['profiles'][1]['cpt']['measurements'][1][1] is nan"),
    ("soil", -math.inf, "['soils']['Klei']['gam_dry'] is -inf"),
])
def test_numbers_that_are_not_finite_never_reach_the_job(template_job, uploads, where, value, shown):
    model = small_tension_model()
    if where == "pile":
        model.create_pile("T2", value, 0, 0)
    elif where == "profile":
        model.create_profile("CPT 3", [], 0, 0, [[0.0, 1.0], [-1.0, value]], -1, -8, -2)
    else:
        model._materials["Klei"]._gam_dry = value
    with pytest.raises(ModelError) as caught:
        model.generate_input_file()
    assert caught.value.args == ("Invalid model: numbers must be finite, but " + shown,)
    assert template_job.requests == [] and uploads() == []


def test_a_failed_job_asks_the_app_to_check_its_model(template_jobs, in_a_job):
    template_jobs.serve(PATH, "links", INPUT_FILE, failure=AddonFailure("TemplateError", "unknown soil"))
    with pytest.raises(Exception) as caught:
        small_bearing_model().generate_input_file()
    assert type(caught.value) is Exception
    assert caught.value.args == ("Input file could not be generated, please check your model",)
    assert isinstance(caught.value.__cause__, InternalError)


def test_a_refused_upload_surfaces_as_its_http_error(template_job, rest):
    rest.server.route("POST", "/storage/upload/{key}", Response(403))
    with pytest.raises(requests.HTTPError) as caught:
        small_bearing_model().generate_input_file()
    assert caught.value.response.status_code == 403 and template_job.requests == []


def test_outside_a_platform_job_the_client_cannot_be_made(rest, outside_a_job):
    with pytest.raises(OSError, match="^Token is not set$"):
        small_bearing_model().generate_input_file()


# ---- a profile from CPT data that the platform parsed ---------------------------------------------

GEF_TEXT = "\r\n".join([
    "#GEFID= 1, 1, 0",
    "#FILEDATE= 2023, 05, 17",
    "#PROJECTID= CPT, 4021",
    "#TESTID= CPT-K1",
    "#XYID= 31000, 132750.00, 456230.00",
    "#ZID= 31000, 1.20",
    "#COLUMN= 4",
    "#COLUMNINFO= 1, m, penetration length, 1",
    "#COLUMNINFO= 2, MPa, cone resistance, 2",
    "#COLUMNINFO= 3, MPa, local friction, 3",
    "#COLUMNINFO= 4, %, friction number, 4",
    "#COLUMNSEPARATOR= ;",
    "#COLUMNVOID= 2, -9999.0",
    "#EOH=",
    "0.000;0.500;0.004;0.800;",
    "0.500;-9999.0;0.050;4.200;",
    "1.000;1.200;0.020;6.500;",
    "",
])


@pytest.fixture
def parsed_cpt(cpt_services, in_a_job) -> GEFData:
    return GEFFile(GEF_TEXT).parse(additional_columns=["fs"])


def test_import_from_parsed_cpt_data(parsed_cpt):
    model = bearing_model()
    model.create_material("Sand", z.SoilType.SAND, 18, 20, 32.5)
    model.import_profile(parsed_cpt, [z.ProfileLayer(1.2, "Sand")], 132750.0, 456230.0, -1.0, -12.0, 1.0, -2.0,
                         -3.0, 0.05)
    profile, = model.profiles
    cpt = profile["cpt"]
    # Levels from mm to m, friction ratios from fractions to %; the void qc drops its row.
    assert profile["name"] == "CPT-K1" and cpt["imported"] is True
    assert cpt["measurements"] == [[1.2, 0.5, 0.004, 987000000.0, pytest.approx(0.8)],
                                   [0.2, 1.2, 0.02, 987000000.0, pytest.approx(6.5)]]
    assert cpt["ground_level"] == 1.2
    assert (cpt["x"], cpt["y"], cpt["project_id"], cpt["file_date"]) == (132750.0, 456230.0, "4021", "2023-05-17")
    model.import_profile(parsed_cpt, [], 0, 0, -1.0, -12.0, 1.0, -2.0, -3.0, 0.05, "At zero", 0.0)
    assert model.profiles[1]["cpt"]["ground_level"] == 0.0
