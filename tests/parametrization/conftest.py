import warnings

import pytest


@pytest.fixture
def warned():
    """Every warning of the test, recorded."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        yield caught
