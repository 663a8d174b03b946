import warnings

import pytest


@pytest.fixture
def warned():
    """Every warning of the test, recorded."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        yield caught


class RecordedElement:
    """Any object with the two operations of a form element can stand in a form;
    this one gives fixed entries and records how it was called."""

    def __init__(self, exceptions=(), **entry):
        self.entry = entry
        self.exceptions = list(exceptions)
        self.calls = []

    def _generate_entity_type(self, name, **options):
        self.calls.append(("definition", name, options))
        return {"name": name, "parametrization_path": name, **self.entry}

    def _generate(self, name, params, **context):
        self.calls.append(("evaluation", name, context))
        return {"parametrization": {"name": name}, "callback_exceptions": self.exceptions}


@pytest.fixture
def element():
    """Makes form elements with fixed entries that record their calls."""
    return RecordedElement
