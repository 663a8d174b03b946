import pytest

from hadrel.external.axisvm import Model


@pytest.fixture
def model():
    return Model()


@pytest.fixture
def recorded():
    """The functions an interface has recorded so far, as (name, arguments) pairs."""
    return lambda interface: [tuple(pair) for pair in interface._serialize()["Functions"]]
