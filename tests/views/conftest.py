import pytest


@pytest.fixture
def result_of():
    """A result object of a view result class, made without its constructor."""
    return lambda cls: cls.__new__(cls)
