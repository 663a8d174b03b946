import pytest

from hadrel.external.dsettlement import CalculationModel, ConsolidationModel, Model1D, Model2D

SETTLEMENT_TEMPLATE = "filldsettlementtemplate/v1/jobs/"
# The text of an input file as the add-on job answers it.
INPUT_FILE_TEXT = "[VERSION]\r\nSoil=Veen ü\r\n"


@pytest.fixture
def settlement_template(template_jobs, in_a_job):
    """The add-on job that fills the settlement input template, answering with INPUT_FILE_TEXT."""
    template_jobs.serve(SETTLEMENT_TEMPLATE, "json", {"input_file": INPUT_FILE_TEXT.encode()})
    return template_jobs


@pytest.fixture
def model_1d():
    return Model1D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI)


@pytest.fixture
def model_2d():
    """A 2-D model of limits (0, 100) on a flat bottom boundary at y 0."""
    return Model2D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI, [(0.0, 0.0), (100.0, 0.0)])
