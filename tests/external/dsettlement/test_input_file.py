"""The input file of a settlement model: the validated model's document goes to
the platform's add-on job, whose reply is the input file."""
import io
import json
import math
from pathlib import Path

import pytest
from hadrel_test_addon_jobs import AddonFailure

from hadrel.core import Color, File
from hadrel.errors import InternalError, ModelError
from hadrel.external import dsettlement
from hadrel.external.dsettlement import (CalculationModel, ConsolidationModel, DrainGrid, DrainType, Metadata,
                                         Model1D, Model2D, VerticalDrain)

DOCUMENTS = Path(__file__).parent / "documents"
SETTLEMENT_TEMPLATE = "filldsettlementtemplate/v1/jobs/"
# The text of an input file as the add-on job answers it.
INPUT_FILE_TEXT = "[VERSION]\r\nSoil=Veen ü\r\n"


@pytest.fixture
def settlement_template(template_jobs, in_a_job):
    """The add-on job that fills the settlement input template, answering with INPUT_FILE_TEXT."""
    template_jobs.serve(SETTLEMENT_TEMPLATE, "json", {"input_file": INPUT_FILE_TEXT.encode()})
    return template_jobs


def golden(name: str) -> dict:
    return json.loads((DOCUMENTS / name).read_text(encoding="utf-8"))


def documented_1d_model() -> Model1D:
    """The 1-D model of the documented use: a column of Loam on a material of the app's, with one load."""
    model = Model1D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI)
    model.create_material("my_mat", 21.0, 19.0, Color(0, 0, 0))
    model.update_geometry(-1.0, [(1.0, "Loam"), (0.0, "my_mat")], -3.0)
    model.create_uniform_load("my_load", 0, 0.001, 0.0, 0.0)
    return model


def dike_2d_model() -> Model2D:
    """A 2-D model with two layers that share a stretch of boundary, a phreatic line, verticals, a
    non-uniform load, calculation times and a column drain with a detailed schedule."""
    drain = VerticalDrain(DrainType.COLUMN, 10.0, 90.0, 0.0, 1.5, 0.2, grid=DrainGrid.UNDETERMINED,
                          schedule=[(0, 5.0, 1.0), (30, 0.0, 0.0)])
    model = Model2D(CalculationModel.ISOTACHE, ConsolidationModel.DARCY, [(0.0, 0.0), (100.0, 0.0)],
                    create_default_materials=False, vertical_drain=drain)
    model.create_material("Sand", 18.0, 20.0, Color.from_vuraroru(851951))
    model.create_material("Soft Clay", 14.0, 14.0, Color.from_vuraroru(16575398))
    point = model.create_point
    phreatic = model.create_pl_line([point(0.0, 4.0), point(100.0, 4.0)], True)
    model.create_layer([point(0.0, 5.0), point(50.0, 5.0), point(100.0, 5.0)], "Sand", phreatic, phreatic)
    model.create_layer([point(0.0, 5.0), point(50.0, 5.0), point(100.0, 8.0)], "Soft Clay", phreatic, 99)
    model.create_vertical(50.0)
    model.create_vertical(25.0)
    model.create_non_uniform_load("dike", [(0.0, 5.0), (50.0, 7.0), (100.0, 8.0)], time=10, end_time=20,
                                  temporary=True)
    model.set_calculation_times(10, 100, 1000)
    return model


def test_a_1d_model_reaches_the_add_on_job_as_its_document(settlement_template):
    product = documented_1d_model().generate_input_file()
    assert isinstance(product, io.BytesIO) and product.read() == INPUT_FILE_TEXT.encode()
    request, = settlement_template.requests
    assert request.path == SETTLEMENT_TEMPLATE and list(request.body) == ["input"]
    assert request.document == golden("model_1d.json")
    assert list(request.document) == list(golden("model_1d.json"))


def test_a_2d_model_reaches_the_add_on_job_as_its_document(settlement_template):
    model = dike_2d_model()
    product = model.generate_input_file(Metadata("dike.sli", "Ingenieurs", "me", "Dijk ü"),
                                        dissipation_calculation=model.verticals[1], as_file=True)
    assert isinstance(product, File) and product.getvalue() == INPUT_FILE_TEXT
    request, = settlement_template.requests
    assert request.document == golden("model_2d.json")
    assert list(request.document) == list(golden("model_2d.json"))


def test_the_job_is_posted_with_its_time_out(settlement_template, monkeypatch):
    calls = []
    post = dsettlement._post_on_addon_endpoint

    def recording(path, body, **options):
        calls.append((path, list(body), options))
        return post(path, body, **options)

    monkeypatch.setattr(dsettlement, "_post_on_addon_endpoint", recording)
    documented_1d_model().generate_input_file()
    assert calls == [(SETTLEMENT_TEMPLATE, ["input"], {"timeout": 60})]


def test_a_model_that_fails_its_checks_starts_no_job(settlement_template, model_2d):
    with pytest.raises(ModelError, match=r"^Model should have at least 1 layer\.$"):
        model_2d.generate_input_file()
    drained = Model1D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI,
                      vertical_drain=VerticalDrain(DrainType.STRIP, 0.0, 100.0, -10.5, 1.0, 0.1, 0.003,
                                                   grid=DrainGrid.TRIANGULAR, start_of_drainage=0.0,
                                                   phreatic_level_in_drain=0.0))
    with pytest.raises(ModelError, match=r"^Vertical drains 'bottom_position' \(-10.5\)"):
        drained.generate_input_file()
    assert settlement_template.requests == []


@pytest.mark.parametrize("make_it, shown", [
    (lambda model: model.create_material("wet", math.nan, 19.0, Color(0, 0, 0)), "['soils'][12]['gam_dry'] is nan"),
    (lambda model: model.create_uniform_load("fill", 0, 18.0, math.inf, 0.0), "['other_loads'][1]['height'] is inf"),
    (lambda model: model.update_geometry(-1.0, [(math.inf, "Loam")]), "['geometry']['layers'][0][0] is inf"),
    (lambda model: model.update_geometry(-1.0, [(1.0, "Loam")], math.nan), "['geometry']['phreatic_level'] is nan"),
], ids=["unit weight", "load height", "layer level", "phreatic level"])
def test_numbers_that_are_not_finite_never_reach_the_job(settlement_template, make_it, shown):
    model = documented_1d_model()
    make_it(model)
    with pytest.raises(ModelError) as refused:
        model.generate_input_file()
    assert refused.value.args == ("Invalid model: numbers must be finite, but " + shown,)
    assert refused.value.__cause__ is None and settlement_template.requests == []


def test_a_failed_job_asks_the_app_to_check_its_model(template_jobs, in_a_job):
    template_jobs.serve(SETTLEMENT_TEMPLATE, "json", failure=AddonFailure("TemplateError", "no such soil"))
    with pytest.raises(Exception) as raised:
        documented_1d_model().generate_input_file()
    assert type(raised.value) is Exception
    assert raised.value.args == ("Input file could not be generated, please check your model",)
    assert isinstance(raised.value.__cause__, InternalError)


def test_the_document_is_made_anew_for_each_input_file(settlement_template, model_1d):
    model_1d.generate_input_file()
    model_1d.create_uniform_load("later", 5, 1.0, 1.0, 0.0)
    model_1d.set_calculation_times(5)
    model_1d.generate_input_file()
    first, second = (request.document for request in settlement_template.requests)
    assert (first["other_loads"], first["residual_times"]) == ([], [])
    assert [load["name"] for load in second["other_loads"]] == ["later"] and second["residual_times"] == [5]


def test_any_vertical_may_be_named_for_the_dissipation_calculation(model_1d):
    assert model_1d._generate_input(None, dsettlement._Vertical(12.5))["dissipation_calculation"] == 12.5
    assert model_1d._generate_input()["dissipation_calculation"] is None
