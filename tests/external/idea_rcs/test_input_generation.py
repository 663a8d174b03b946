"""Input generation: a model's document goes to the platform's template job, gzip-compressed and
base64-encoded, and the IDEA StatiCa RCS input XML comes back."""
import io

import pytest
from hadrel_test_addon_jobs import AddonFailure

import hadrel.external.idea_rcs.objects as objects
from hadrel.core import File
from hadrel.errors import InternalError
from hadrel.external.idea_rcs.idea_rcs import Model, OpenModel, RectSection

PATH = "fillidearcstemplate/v3/jobs/"
INPUT_XML = '<?xml version="1.0" encoding="utf-8"?><IOM><Name>Brücke</Name></IOM>'.encode()


def small_model(model_class=Model):
    model = model_class(project_data=objects.ProjectData(name="Brücke"))
    concrete = model._create_matconcrete_ec2(objects.ConcreteMaterial.C30_37)
    steel = model._create_matreinforcement_ec2(objects.ReinforcementMaterial.B_500B)
    if model_class is Model:
        beam = model.create_beam(RectSection(0.5, 1.0), concrete)
        beam.create_bar_layer(origin=(-0.2, -0.45), diameter=0.02, material=steel, number_of_bars=3, delta_y=0.4)
        beam.create_extreme(fundamental=objects.LoadingULS(objects.ResultOfInternalForces(N=-1e5, My=2e5)))
    return model


@pytest.fixture
def service(template_jobs, in_a_job):
    template_jobs.serve(PATH, "compressed", {"input_file": INPUT_XML})
    return template_jobs


@pytest.mark.parametrize("as_file", [False, True, 0, 1])
@pytest.mark.parametrize("model_class", [Model, OpenModel])
def test_the_document_goes_out_and_the_input_xml_comes_back(service, as_file, model_class):
    model = small_model(model_class)
    product = model.generate_xml_input(as_file=as_file)
    if as_file:
        assert isinstance(product, File) and product.getvalue_binary() == INPUT_XML
    else:
        assert isinstance(product, io.BytesIO) and product.tell() == 0 and product.read() == INPUT_XML
    request, = service.requests
    assert request.path == PATH and list(request.body) == ["input"]
    assert request.document == model._serialize()
    # The standard encoder's text: ASCII, with the name's umlaut escaped.
    assert '"project_data": {"name": "Br\\u00fccke", "fatigue_check": false}' in request.text


def test_each_call_sends_a_job_and_leaves_the_model_as_it_was(service):
    model = small_model()
    before = model._serialize()
    assert model.generate_xml_input().read() == model.generate_xml_input(as_file=True).getvalue_binary()
    assert [request.document for request in service.requests] == [before, before]
    assert model._serialize() == before and len(model._cross_section_list) == 1
    assert model.generate_xml_input().read() == INPUT_XML


def test_a_model_that_the_job_refuses(template_jobs, in_a_job):
    template_jobs.serve(PATH, "compressed", failure=AddonFailure("InputError", "no cross-section"))
    with pytest.raises(Exception) as raised:
        small_model().generate_xml_input()
    assert type(raised.value) is Exception
    assert raised.value.args == ("Input file could not be generated, please check your model",)
    assert isinstance(raised.value.__cause__, InternalError) and "no cross-section" in str(raised.value.__cause__)


def test_other_failures_pass_unchanged(rest, outside_a_job):
    with pytest.raises(OSError, match="^Token is not set$"):
        small_model().generate_xml_input()


def test_a_model_that_cannot_be_written_sends_nothing(service):
    model = small_model()
    model._check_member_list[0].name = {1, 2}
    with pytest.raises(AttributeError):
        model.generate_xml_input()
    assert service.requests == []


def test_as_file_only_by_keyword(service):
    with pytest.raises(TypeError):
        small_model().generate_xml_input(True)
    assert service.requests == []
