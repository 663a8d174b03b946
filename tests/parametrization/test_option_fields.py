"""Option elements and the options of the select fields, as the table and the
option fields read them."""
import warnings

import pytest

import hadrel.parametrization as form
from hadrel.parametrization import AutocompleteField, MultiSelectField, OptionField, OptionListElement


def warning_texts(record):
    return [str(warning.message) for warning in record]


@pytest.mark.parametrize("arguments, value, label", [
    (("apple",), "apple", "apple"), ((33,), 33, "33"), ((0.5,), 0.5, "0.5"), ((0,), 0, "0"),
    (("apple", "Delicious apple"), "apple", "Delicious apple"), (("apple", ""), "apple", "")])
def test_element_value_and_label(arguments, value, label):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        element = OptionListElement(*arguments)
    assert (element.value, element.label, element._visible) == (value, label, True)


@pytest.mark.parametrize("value, error, message", [
    ("", ValueError, "Empty string is not allowed as value."),
    (True, TypeError, "You are using an OptionListElement value which is not one of types 'int' | 'float' | 'str'."),
    (None, TypeError, "You are using an OptionListElement value"),
    (["a"], TypeError, "You are using an OptionListElement value"),
])
def test_element_refuses_values(value, error, message):
    with pytest.raises(error, match=message.replace("|", r"\|").replace(".", r"\.")):
        OptionListElement(value)


def test_element_label_that_is_no_text_warns_and_is_kept():
    with pytest.warns(UserWarning) as record:
        element = OptionListElement(1, 2)
    assert warning_texts(record) == ["You are using a an OptionListElement label ('2') which is not of type 'str'!"]
    assert element.label == 2


@pytest.mark.parametrize("element, other, equal", [
    (OptionListElement("apple"), "apple", True),
    (OptionListElement("apple", "Delicious apple"), "apple", False),
    (OptionListElement(33), "33", False),
    (OptionListElement(33), 33, False),
    (OptionListElement("a", "A", visible=False), OptionListElement("a", "A"), True),
    (OptionListElement("a", "A"), OptionListElement("a", "B"), False),
    (OptionListElement(1), OptionListElement(1.0, "1"), True),
])
def test_element_equality(element, other, equal):
    assert (element == other) is equal and (element != other) is not equal


def test_element_is_not_equal_to_an_element_of_a_subclass():
    special = type("Special", (OptionListElement,), {})("a")
    assert OptionListElement("a").__eq__(special) is False


def test_element_is_unhashable():
    with pytest.raises(TypeError):
        {OptionListElement("a")}


def test_element_record_evaluates_visibility_in_a_fixed_context(monkeypatch):
    calls = []

    def evaluation(operand, params, **context):
        calls.append((operand, params, context))
        return False

    monkeypatch.setattr(form.Field, "_get_valid_visible_evaluation", staticmethod(evaluation), raising=False)
    condition = object()
    params = {"x": 1}
    record = OptionListElement(7, "Seven", visible=condition)._serialize(params)
    assert list(record.items()) == [("label", "Seven"), ("value", 7), ("visible", False)]
    assert calls == [(condition, params, {"entity_id": 1, "entity_name": "entity", "workspace_id": 1})]


@pytest.mark.parametrize("cls", [OptionField, MultiSelectField, AutocompleteField])
def test_fixed_options_become_elements_without_repeats(cls):
    kept = OptionListElement("b", "Bee", visible=False)
    with pytest.warns(UserWarning) as record:
        field = cls("Pick", ["a", kept, "a", "", None, True, 1, 1.0])
    assert [element.value for element in field._options] == ["a", "b", 1]
    assert field._options[1] is kept and field._dynamic_options is None
    assert warning_texts(record) == [
        "There is a duplicate option in selection field Pick: a, only the first option is used.",
        "Cannot convert option to `OptionListElement` (will be ignored): Empty string is not allowed as value.",
        "Cannot convert option to `OptionListElement` (will be ignored): You are using an OptionListElement value "
        "which is not one of types 'int' | 'float' | 'str'.",
        "Cannot convert option to `OptionListElement` (will be ignored): You are using an OptionListElement value "
        "which is not one of types 'int' | 'float' | 'str'.",
        "There is a duplicate option in selection field Pick: 1.0, only the first option is used.",
        # The kinds in the order met, as the field collects them.
        "Mixed types are used in selection field Pick: " + str({str, float}),
    ]


@pytest.mark.parametrize("options", [[1, 2.5], ["a", "b"], []])
def test_options_of_one_kind_give_no_warning(options):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert [element.value for element in OptionField("Pick", options)._options] == options


def test_options_given_by_a_callable_are_computed_per_request():
    def options(params, **kwargs):
        return ["a"]

    field = OptionField("Pick", options)
    assert field._options == [] and field._dynamic_options is options


@pytest.mark.parametrize("options, message", [
    (lambda params: [], "Signature of callback function '<lambda>' in field 'Pick' should be of format "
                        "func(..., **kwargs)"),
    (("a", "b"), "Use explicit option list or function"),
    (None, "Use explicit option list or function"),
])
def test_options_that_are_neither_a_list_nor_a_callback_are_refused(options, message):
    with pytest.raises(TypeError) as raised:
        OptionField("Pick", options)
    assert str(raised.value) == message


def test_options_are_sanitized_through_the_class_so_a_subclass_may_replace_it():
    class Upper(OptionField):
        @staticmethod
        def _sanitize_and_check_options(options, field_name=""):
            return [OptionListElement(option.upper()) for option in options]

    assert [element.value for element in Upper("Pick", ["a"])._options] == ["A"]
    with pytest.warns(UserWarning, match="duplicate option in selection field : 3,"):
        assert OptionField._sanitize_and_check_options([3, 3]) == [OptionListElement(3)]


@pytest.mark.parametrize("cls, multiple", [(OptionField, False), (MultiSelectField, True), (AutocompleteField, False)])
def test_select_fields_tell_whether_several_options_can_be_chosen(cls, multiple):
    assert cls("Pick", ["a"])._multiple is multiple
