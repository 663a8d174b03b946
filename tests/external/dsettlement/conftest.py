import pytest

from hadrel.external.dsettlement import CalculationModel, ConsolidationModel, Model1D, Model2D


@pytest.fixture
def model_1d():
    return Model1D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI)


@pytest.fixture
def model_2d():
    """A 2-D model of limits (0, 100) on a flat bottom boundary at y 0."""
    return Model2D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI, [(0.0, 0.0), (100.0, 0.0)])
