"""The form root: its width, the definition pass over the public attributes in
class-body order, and the evaluation pass with its tagged callback exceptions."""
import logging

import pytest
from munch import Munch

from hadrel.core import _EntityTypeSettings
from hadrel.errors import UserError
from hadrel.parametrization import Parametrization, Tab, TextField

CONTEXT = dict(entity_id=1, entity_name="Beam", workspace_id=3)
TYPE_MESSAGE = "Parametrization input argument 'width' should be of type 'int'."
RANGE_MESSAGE = "Parametrization input argument 'width' should be between 20 and 80."


@pytest.mark.parametrize("width, error, message", [
    (None, None, None), (20, None, None), (80, None, None),
    (19, ValueError, RANGE_MESSAGE), (81, ValueError, RANGE_MESSAGE), (10 ** 30, ValueError, RANGE_MESSAGE),
    (True, TypeError, TYPE_MESSAGE), (50.0, TypeError, TYPE_MESSAGE), ("50", TypeError, TYPE_MESSAGE),
])
def test_width(width, error, message):
    if error is None:
        assert Parametrization(width=width)._width == width
    else:
        with pytest.raises(error) as raised:
            Parametrization(width=width)
        assert str(raised.value) == message


def test_width_is_keyword_only():
    with pytest.raises(TypeError, match="positional"):
        Parametrization(50)


def test_definition_lists_the_public_elements_in_class_body_order(element):
    class Form(Parametrization):
        b = element(type="text")
        _options = element(type="private elements are never part of the form")
        a = element(type="number")

    settings, views = _EntityTypeSettings(), {"view": None}
    definition = Form(width=30)._generate_entity_type(view_methods=views, settings=settings)
    assert definition == [{"name": "b", "parametrization_path": "b", "type": "text"},
                          {"name": "a", "parametrization_path": "a", "type": "number"}]
    assert Form.b.calls == [("definition", "b", {"view_methods": views, "settings": settings})]
    assert Form._options.calls == []
    assert Form()._generate_entity_type() == definition and Form.a.calls[-1][2] == {"view_methods": None,
                                                                                  "settings": None}


def test_a_form_without_elements_is_empty():
    class Form(Parametrization):
        _helper = [1, 2]

    assert Form()._generate_entity_type() == []
    assert Form()._generate(Munch(), **CONTEXT) == ([], [])


def test_elements_are_looked_up_on_the_form_object(element):
    class Form(Parametrization):
        a = element(type="class")

    form = Form()
    form.a = element(type="instance")
    assert form._generate_entity_type() == [{"name": "a", "parametrization_path": "a", "type": "instance"}]


def test_a_public_attribute_that_is_no_form_element_stops_the_definition(element):
    class Form(Parametrization):
        a = element()
        limit = 3

    with pytest.raises(AttributeError, match="_generate_entity_type"):
        Form()._generate_entity_type()


def test_the_definition_is_checked_as_a_whole_names_first(element):
    class Form(Parametrization):
        first = element(default=print)
        name = element()

    with pytest.raises(ValueError, match="^Field name 'name' is reserved"):
        Form()._generate_entity_type()
    assert Form.name.calls  # every element was described before the check


def test_evaluation_tags_each_callback_exception_with_its_source(element):
    failures = [{"label": "B", "parametrization_path": "b", "message": "bad"},
                {"label": "B", "parametrization_path": "b", "message": None}]

    class Form(Parametrization):
        b = element(exceptions=failures)
        a = element()
        c = element(exceptions=[{"source": "own", "label": "C"}])

    entries, exceptions = Form()._generate(Munch(x=1), 1, "Beam", 3)
    assert entries == [{"name": "b"}, {"name": "a"}, {"name": "c"}]
    assert [list(entry.items()) for entry in exceptions] == [
        [("source", "parametrization"), ("label", "B"), ("parametrization_path", "b"), ("message", "bad")],
        [("source", "parametrization"), ("label", "B"), ("parametrization_path", "b"), ("message", None)],
        [("source", "own"), ("label", "C")],
    ]
    assert all("source" not in failure for failure in failures)
    assert Form.b.calls == [("evaluation", "b", CONTEXT)]


def test_an_element_that_evaluates_to_none_keeps_its_place(element):
    class Nothing:
        def _generate(self, name, params, **context):
            return {"parametrization": None, "callback_exceptions": []}

    class Form(Parametrization):
        a = Nothing()
        b = element()

    assert Form()._generate(Munch(), **CONTEXT) == ([None, {"name": "b"}], [])


def test_a_callback_exception_that_is_no_mapping_stops_the_evaluation(element):
    class Form(Parametrization):
        a = element(exceptions=[3])

    with pytest.raises(TypeError, match="'int' object is not a mapping"):
        Form()._generate(Munch(), **CONTEXT)


def test_a_failing_field_callback_in_a_tab_is_reported_with_its_path(caplog):
    def visible(**kwargs):
        raise UserError("no access")

    class Form(Parametrization):
        tab_1 = Tab("Tab")
        tab_1.field_1 = TextField("Field", visible=visible)

    with caplog.at_level(logging.ERROR, logger="hadrel.parametrization"):
        [tab], exceptions = Form()._generate(Munch(), **CONTEXT)
    [field] = tab["content"]
    assert (field["visible"], field["callback_exceptions"]) == (None, [{"origin": "visible", "message": "no access"}])
    assert exceptions == [{"source": "parametrization", "label": "Field", "parametrization_path": "tab_1.field_1",
                           "message": "no access"}]
    assert len(caplog.records) == 1
