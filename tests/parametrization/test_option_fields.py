"""Option elements and the options of the select fields, as the table and the
option fields read them."""
import warnings

import pytest
from munch import Munch

import hadrel.parametrization as form
from hadrel.errors import UserError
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


# ---- Options per request ---------------------------------------------------------------------

CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}
ROW_COUNT_WARNING = ("Callback function '{}' used to set the options of a selection field within a dynamic array "
                     "does not evaluate to the correct amount of rows. Options of first row will be set for each row.")


def records(*values):
    return [{"label": str(value), "value": value, "visible": True} for value in values]


def evaluate(field, params, dynamic_array_name=None):
    return field._generate("pick", Munch(params), dynamic_array_name=dynamic_array_name, **CONTEXT)


def test_option_visibility_callbacks_see_the_request(caplog):
    seen = []

    def shown(params, **kwargs):
        seen.append(kwargs)
        return params.show

    field = OptionField("Pick", [OptionListElement("a", visible=shown), "b"])
    entry = evaluate(field, {"show": False})["parametrization"]
    assert entry["options"] == [{"label": "a", "value": "a", "visible": False}] + records("b")
    assert seen == [CONTEXT]
    # Asked without a request, an option keeps the context it always had.
    assert OptionListElement("a", visible=shown)._serialize(Munch(show=True))["visible"] is True
    assert seen[1] == {"entity_id": 1, "entity_name": "entity", "workspace_id": 1}


def test_an_option_visibility_error_leaves_the_evaluation():
    def broken(params, **kwargs):
        raise RuntimeError("option visibility")

    with pytest.raises(RuntimeError, match="option visibility"):
        evaluate(OptionField("Pick", [OptionListElement("a", visible=broken)]), {})


def test_callback_options_are_computed_and_sanitized_per_request(warned):
    calls = []

    def options(**kwargs):
        calls.append(kwargs)
        return [kwargs["params"].first, OptionListElement("b", "Bee"), kwargs["params"].first, ""]

    params = Munch(first="a")
    entry = OptionField("Pick", options)._generate("pick", params, **CONTEXT)["parametrization"]
    assert entry["options"] == records("a") + [{"label": "Bee", "value": "b", "visible": True}]
    assert calls == [{"params": params, **CONTEXT}]
    assert [str(w.message) for w in warned] == [
        "There is a duplicate option in selection field Pick: a, only the first option is used.",
        "Cannot convert option to `OptionListElement` (will be ignored): Empty string is not allowed as value."]


@pytest.mark.parametrize("result", [None, 3])
def test_callback_options_that_are_no_list_fail_the_evaluation(result):
    with pytest.raises(TypeError):
        evaluate(OptionField("Pick", lambda **kwargs: result), {})


def test_lists_of_options_outside_a_dynamic_array_are_dropped(warned):
    entry = evaluate(OptionField("Pick", lambda **kwargs: [["a"], ["b"]]), {})["parametrization"]
    assert entry["options"] == [] and len(warned) == 2


def three_rows(**kwargs):
    return [["a"], ["b", "c"], [1]]


def two_rows(**kwargs):
    return [["a"], ["b"]]


@pytest.mark.parametrize("options, rows, shown, failures, warning", [
    (three_rows, [{}, {}, {}], [records("a"), records("b", "c"), records(1)], [], None),
    (two_rows, [{}, {}, {}], records("a"), [{"origin": "options", "message": None}],
     ROW_COUNT_WARNING.format("two_rows")),
    (lambda **kwargs: ["a", "b"], [{}, {}], records("a", "b"), [], None),
    (["a", "b"], [{}, {}], records("a", "b"), [], None),
    # An array that holds no value yet has no rows.
    (two_rows, None, records("a"), [{"origin": "options", "message": None}], ROW_COUNT_WARNING.format("two_rows")),
    (lambda **kwargs: [], None, [], [], None),
])
def test_options_per_row_inside_a_dynamic_array(options, rows, shown, failures, warning, warned):
    result = evaluate(AutocompleteField("Pick", options), {"layers": rows}, dynamic_array_name="layers")
    assert result["parametrization"]["options"] == shown
    assert result["parametrization"]["callback_exceptions"] == failures
    assert result["callback_exceptions"] == []
    assert [str(w.message) for w in warned] == ([warning] if warning else [])


def test_a_dynamic_array_without_a_value_has_no_rows_for_per_row_options(warned):
    array = form.DynamicArray("Layers")
    array.soil = OptionField("Soil", two_rows)
    result = array._generate("layers", Munch(layers=None), **CONTEXT)
    [soil] = result["parametrization"]["arrayItems"]
    assert (soil["options"], soil["visible"]) == (records("a"), [])
    assert result["callback_exceptions"] == [{"label": "Layers", "parametrization_path": "layers", "message": None}]
    assert [str(w.message) for w in warned] == [ROW_COUNT_WARNING.format("two_rows")]


def test_the_options_failure_comes_before_the_visibility_failure(caplog):
    def fails(**kwargs):
        raise UserError("no")

    result = evaluate(MultiSelectField("Pick", fails, visible=fails), {})
    assert [record["origin"] for record in result["parametrization"]["callback_exceptions"]] == ["options", "visible"]
    assert result["parametrization"]["options"] == [] and result["parametrization"]["visible"] is None


def test_the_steps_of_a_request_can_be_replaced_by_subclasses():
    class Marked(OptionListElement):
        def _serialize(self, params, **context):
            return {"value": self.value, "context": context}

    class Fixed(OptionField):
        @staticmethod
        def _sanitize_and_check_options(options, field_name=""):
            return [option if isinstance(option, Marked) else Marked(option) for option in options]

    entry = evaluate(Fixed("Pick", ["a"]), {})["parametrization"]
    assert entry["options"] == [{"value": "a", "context": CONTEXT}]

    class Replaced(OptionField):
        def _handle_options_constraint(self, params, dynamic_array_name=None, **context):
            return [{"label": "only", "value": dynamic_array_name, "visible": context == CONTEXT}], None

    entry = evaluate(Replaced("Pick", ["a"]), {"rows": []}, dynamic_array_name="rows")["parametrization"]
    assert entry["options"] == [{"label": "only", "value": "rows", "visible": True}]
