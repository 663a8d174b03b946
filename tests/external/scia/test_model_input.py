"""Input generation: the model's document goes to the SCIA template job on the loopback platform, and the
input XML and .def file come back."""
import base64
import gzip
import io
import json

import pytest
from hadrel_test_addon_jobs import AddonFailure

import hadrel.external.scia.scia as scia
from hadrel.core import File
from hadrel.errors import InternalError
from hadrel.external.scia.scia import Model

PATH = "fillsciatemplate/v10/jobs/"
INPUT_XML = '<?xml version="1.0" encoding="UTF-8"?>\n<project xmlns="http://www.scia.cz"><def uri="m.def"/></project>'
DEF_FILE = b"\xef\xbb\xbf<?xml version=\"1.0\"?>\n<def_list/>"
FILES = {"input_file": INPUT_XML.encode(), "def_file": DEF_FILE, "log": b"ignored"}


def small_model():
    model = Model(project_data=scia.ProjectData(name="Brücke"))
    section = model.create_circular_cross_section("pipe", scia.Material(3, "S355"), float("nan"))
    model.create_beam(model.create_node("a", 0, 0, 0), model.create_node("b", 1e-9, 2.5, 1e16), section)
    return model


@pytest.fixture
def sent(template_jobs, in_a_job):
    """Serves the SCIA template job with `files` and gives the documents it was sent."""
    def serve(files=FILES, failure=None):
        template_jobs.serve(PATH, "compressed", files, failure)
        return template_jobs.requests
    return serve


@pytest.mark.parametrize("as_file", [False, True])
def test_the_input_files_come_back_from_the_template_job(sent, as_file):
    requests = sent()
    model = small_model()
    input_file, def_file = model.generate_xml_input(as_file)
    if as_file:
        assert isinstance(input_file, File) and isinstance(def_file, File)
        assert (input_file.getvalue_binary(), def_file.getvalue_binary()) == (INPUT_XML.encode(), DEF_FILE)
    else:
        assert isinstance(input_file, io.BytesIO) and input_file.tell() == 0 == def_file.tell()
        assert (input_file.read(), def_file.read()) == (INPUT_XML.encode(), DEF_FILE)
    request, = requests
    assert request.path == PATH and list(request.body) == ["input"]
    # The document travels in the encoder's default form: ASCII escapes, NaN and huge floats as JSON writes them.
    assert request.text == json.dumps(model._serialize())
    assert '"name_": "Br\\u00fccke"' in request.text and '"diameter": NaN' in request.text
    assert '"y": 2.5, "z": 1e+16' in request.text


def test_the_sent_document_is_the_models_and_an_empty_model_sends_all_keys(sent):
    requests = sent()
    Model().generate_xml_input()
    document = json.loads(gzip.decompress(base64.b64decode(requests[0].body["input"], validate=True)))
    assert document == Model()._serialize() and len(document) == 49


def test_the_model_can_be_sent_again_after_growing(sent):
    requests = sent()
    model = Model()
    model.generate_xml_input()
    model.create_node("n", 0, 0, 0)
    model.generate_xml_input()
    assert [len(r.document["nodes"]) for r in requests] == [0, 1]


def test_a_subclass_that_writes_its_own_document_sends_it(sent):
    requests = sent()

    class Annotated(Model):
        def _serialize(self):
            document = super()._serialize()
            document["note"] = "checked"
            return document

    Annotated().generate_xml_input()
    assert requests[0].document["note"] == "checked" and len(requests[0].document) == 50


@pytest.mark.parametrize("files, as_file, error, message", [
    ({"input_file": INPUT_XML.encode()}, True, ValueError, "Could not generate def-file"),
    ({"def_file": DEF_FILE}, True, ValueError, "Could not generate xml input file"),
    ({}, True, ValueError, "Could not generate xml input file"),
    ({"input_file": INPUT_XML.encode()}, False, KeyError, "def_file"),
    ({"def_file": DEF_FILE}, False, KeyError, "input_file"),
], ids=["no-def-as-file", "no-input-as-file", "nothing-as-file", "no-def", "no-input"])
def test_a_reply_without_a_file(sent, files, as_file, error, message):
    sent(files)
    with pytest.raises(error) as raised:
        Model().generate_xml_input(as_file=as_file)
    assert raised.value.args == (message,)


def test_a_failed_job_asks_the_app_to_check_its_model(sent):
    sent(failure=AddonFailure("TemplateError", "unknown cross-section"))
    with pytest.raises(Exception) as raised:
        Model().generate_xml_input()
    assert type(raised.value) is Exception
    assert raised.value.args == ("Input file could not be generated, please check your model",)
    assert isinstance(raised.value.__cause__, InternalError)


def test_a_document_that_cannot_be_written_sends_nothing(sent):
    requests = sent()
    model = Model()
    model.create_node("n", object(), 0, 0)
    with pytest.raises(AttributeError):
        model.generate_xml_input()
    assert requests == []
