import warnings

import pytest


@pytest.fixture
def warned():
    """Every warning of the test, recorded."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        yield caught


@pytest.fixture
def check_entries():
    """check(field, path, golden, view_methods): the field's definition entry holds the golden items in
    order, and its evaluation gives the same entry with the visibility filled in."""
    from hadrel.parametrization import Lookup

    def check(field, path, golden, view_methods=None):
        entry = field._generate_entity_type(path, view_methods=view_methods, settings=None)
        assert list(entry.items()) == golden
        assert entry["callback_exceptions"] is not field._generate_entity_type(path)["callback_exceptions"]
        field._visible = Lookup("show")
        evaluated = field._generate(path, {"show": False}, entity_id=2, entity_name="Site", workspace_id=1)
        assert list(evaluated["parametrization"].items()) == [
            (key, False if key == "visible" else value) for key, value in golden]
        assert evaluated["callback_exceptions"] == []

    return check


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
