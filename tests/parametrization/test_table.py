import logging
from abc import ABC

import pytest
from munch import Munch
from hadrel_test_form_support import raising, texts

import hadrel.parametrization as forms
from hadrel.errors import UserError
from hadrel.parametrization import (AutocompleteField, BooleanField, DateField, DynamicArray, Field, IntegerField,
                                    MultiSelectField, NumberField, OptionField, OptionListElement, Table, TextField,
                                    _AttrGroup, _Field)

CONTEXT = dict(entity_id=1, entity_name="entity", workspace_id=2)

NUMERIC_OPTIONS = ("Consider fixing field 'page.table.{}': Using a number as an option value within a table can lead "
                   "to unexpected behavior when copy-pasting data. Using a string value instead will behave most "
                   "robust.")


def unsupported(column, key):
    return f"Field of type '{type(column)}' not allowed in a table, '{key}' will be ignored."


def evaluated_as(monkeypatch, column, entry):
    """Stand-in for a column's own evaluation (the kinds' evaluated entries come
    with the field kinds): the column answers `entry` and records its calls."""
    calls = []

    def generate(name, params, **context):
        calls.append((name, context))
        return {"parametrization": dict(entry), "callback_exceptions": ["ignored by the table"]}

    monkeypatch.setattr(column, "_generate", generate)
    return calls


# ---- declaration -----------------------------------------------------------------------


def test_a_table_is_a_field_and_an_attribute_store():
    assert Table.__mro__ == (Table, Field, _Field, ABC, _AttrGroup, object)
    assert forms.TableInput is Table
    assert Table._type == "table"
    assert Table._SUPPORTED_FIELDS == {TextField, NumberField, IntegerField, BooleanField, OptionField,
                                       AutocompleteField}
    table = Table("Rows", "rows", description="tip")
    assert list(vars(table)) == ["_attrs"]
    assert (table._ui_name, table._name, table._description, table._visible) == ("Rows", "rows", "tip", True)


def test_default_rows_are_kept_as_given_and_an_empty_default_is_a_new_list():
    rows = [{"a": 1}]
    assert Table("Rows", default=rows)._default is rows
    first, second = Table("A"), Table("B", default=[])
    assert first._default == second._default == []
    assert first._default is not second._default


def test_the_field_base_checks_apply():
    with pytest.raises(ValueError, match="exceeds the maximum number of characters"):
        Table("Rows", description="d" * 201)
    with pytest.raises(TypeError, match="should be of format"):
        Table("Rows", visible=lambda params: True)


# ---- definition ----------------------------------------------------------------------


def test_definition_entry_keys_in_order(warned):
    rows = [{"text": "a"}]
    table = Table("Rows", "rows", default=rows, visible=False)
    table.text = TextField("Text")
    entry = table._generate_entity_type("page.table")
    assert list(entry.items()) == [
        ("name", "rows"), ("description", None), ("parametrization_path", "page.table"), ("type", "table"),
        ("ui_name", "Rows"), ("options", []), ("default", rows),
        ("column_fields", [table.text._generate_entity_type("text")]), ("visible", None),
        ("callback_exceptions", []),
    ]
    assert entry["default"] is rows
    assert texts(warned) == []


def test_columns_come_in_assignment_order_with_bare_keys(monkeypatch):
    table = Table("Rows")
    first, second = IntegerField("First"), BooleanField("Second")
    table.first = TextField("Replaced")
    table.second = second
    table._private = DateField("Never a column")
    table.first = first
    seen = []
    for column in (first, second):
        monkeypatch.setattr(column, "_generate_entity_type",
                            lambda name, **options: seen.append((name, options)) or {"name": name})
    settings = object()
    entry = table._generate_entity_type("page.table", view_methods={"view": 1}, settings=settings)
    assert entry["name"] == "page.table"
    assert entry["column_fields"] == [{"name": "first"}, {"name": "second"}]
    assert seen == [(key, {"view_methods": {"view": 1}, "settings": settings}) for key in ("first", "second")]


def test_unsupported_columns_are_left_out_with_a_warning(warned):
    class AppText(TextField):
        pass

    table = Table("Rows")
    columns = {"date": DateField("Date"), "multi": MultiSelectField("Multi", options=["a"]),
               "own": AppText("Own"), "nested": Table("Nested"), "array": DynamicArray("Array")}
    for key, column in columns.items():
        setattr(table, key, column)
    assert table._generate_entity_type("page.table")["column_fields"] == []
    assert texts(warned) == [unsupported(column, key) for key, column in columns.items()] + [
        "No columns defined on table 'page.table'!"]
    assert str(type(columns["date"])) == "<class 'hadrel.parametrization.DateField'>"


@pytest.mark.parametrize("column, message", [
    (TextField("Text", name="a.b"),
     "Setting 'name' using dot-notation of a field within a table is not supported. Please fix field 'page.table.col'."),
    (OptionField("Option", options=["a"], autoselect_single_option=True),
     "Setting 'autoselect_single_option=True' for an OptionField within a table is not supported. "
     "Please fix field 'page.table.col'."),
])
def test_refused_columns_fail_the_definition_and_the_evaluation(warned, column, message):
    table = Table("Rows")
    table.before = NumberField("Before", flex=10)
    table.col = column
    for generate in (lambda: table._generate_entity_type("page.table"),
                     lambda: table._generate("page.table", Munch(), **CONTEXT)):
        with pytest.raises(ValueError) as raised:
            generate()
        assert str(raised.value) == message
    # The columns before it have already been checked.
    assert texts(warned) == ["Setting a flex value of a field within a table is not supported. "
                             "Flex of table field 'before' will be ignored."] * 2


def test_single_option_autoselection_is_only_refused_for_option_fields():
    table = Table("Rows")
    table.col = AutocompleteField("Auto", options=["a"])
    table.col._autoselect_single_option = True
    assert len(table._generate_entity_type("t")["column_fields"]) == 1


def ignored(setting, ending, key="col"):
    return f"Setting {setting} of a field within a table is not supported. {ending} of table field '{key}' will be ignored."


@pytest.mark.parametrize("column, expected", [
    (NumberField("N", default=5, flex=20, min=1, max=2, visible=False),
     [ignored("default values", "Default"), ignored("a flex value", "Flex"),
      ignored("a minimum value", "Min. boundary"), ignored("a maximum value", "Max. boundary"),
      ignored("visibility", "Visibility")]),
    (NumberField("N", default=0), []),
    (TextField("T", default=""), []),
    (BooleanField("B", default=False), []),
    (TextField("T", default=[]), [ignored("default values", "Default")]),
    (TextField("T", visible=1), [ignored("visibility", "Visibility")]),
    (OptionField("O", options=[OptionListElement("a", visible=False), OptionListElement("b"),
                               OptionListElement("c", visible=forms.Lookup("x"))], default="a"),
     [ignored("default values", "Default")] + [
         "Setting visibility of an OptionListElement within a table is not supported. "
         "Visibility of table field 'col' options will be ignored."] * 2),
])
def test_column_settings_that_a_table_ignores_are_warned_about(warned, column, expected):
    table = Table("Rows")
    table.col = column
    entry = table._generate_entity_type("page.table")
    assert texts(warned) == expected
    # What the warnings call ignored stays in the column's own entry.
    assert entry["column_fields"] == [column._generate_entity_type("col")]


@pytest.mark.parametrize("kind, options, warns", [
    (OptionField, [1, 2], True),
    (OptionField, ["1", "2"], False),
    (AutocompleteField, [2.5], True),
    (OptionField, ["a", "b", 2.5], True),
    (OptionField, [], False),
])
def test_numeric_option_values_are_warned_about_once_per_definition(warned, kind, options, warns):
    table = Table("Rows")
    table.col = kind("Option", options=[OptionListElement(value) for value in options])
    table._generate_entity_type("page.table")
    numeric = [text for text in texts(warned) if text.startswith("Consider fixing")]
    assert numeric == ([NUMERIC_OPTIONS.format("col")] if warns else [])


# ---- evaluation --------------------------------------------------------------------------


def test_columns_are_evaluated_with_bare_keys_and_the_entry_keeps_its_order(monkeypatch):
    rows = [{"text": "a"}]
    table = Table("Rows", default=rows)
    table.text = TextField("Text")
    calls = evaluated_as(monkeypatch, table.text, {"name": "text", "visible": True})
    result = table._generate("page.table", Munch(arr=None), dynamic_array_name="arr", **CONTEXT)
    entry = result["parametrization"]
    assert list(entry) == list(table._generate_entity_type("page.table"))
    assert entry["column_fields"] == [{"name": "text", "visible": True}]
    assert (entry["options"], entry["default"], entry["visible"]) == ([], rows, [])
    assert calls == [("text", dict(dynamic_array_name="arr", **CONTEXT))]
    assert (entry["callback_exceptions"], result["callback_exceptions"]) == ([], [])


@pytest.mark.parametrize("dynamic_array_name", [None, "arr"])
def test_failures_of_columns_and_of_the_table_are_reported_in_order(monkeypatch, caplog, dynamic_array_name):
    table = Table("Rows", visible=raising(UserError("hidden")))
    table.first = TextField("First")
    table.second = OptionField("Second", options=["a"])
    evaluated_as(monkeypatch, table.first, {"callback_exceptions": [{"origin": "visible", "message": "one"},
                                                                     {"origin": "visible", "message": None}]})
    evaluated_as(monkeypatch, table.second, {"options": [], "callback_exceptions": [
        {"origin": "options", "message": "two"}]})
    params = Munch(arr=[{}])
    with caplog.at_level(logging.ERROR, logger="hadrel.parametrization"):
        result = table._generate("page.table", params, dynamic_array_name=dynamic_array_name, **CONTEXT)

    def summary(message):
        return {"label": "Rows", "parametrization_path": "page.table", "message": message}

    entry = result["parametrization"]
    assert entry["callback_exceptions"] == [summary("one"), summary(None), summary("two"),
                                            {"origin": "visible", "message": "hidden"}]
    assert entry["visible"] is None
    expected = [summary(m) for m in ("one", None, "two", "hidden")] if dynamic_array_name is None else []
    assert result["callback_exceptions"] == expected
    assert len(caplog.records) == 1


def test_evaluation_repeats_the_definition_warnings(monkeypatch, warned):
    table = Table("Rows")
    table.date = DateField("Date")
    table.static = OptionField("Static", options=[OptionListElement(1)])
    table.dynamic = OptionField("Dynamic", options=[OptionListElement("a")])
    evaluated_as(monkeypatch, table.static, {"options": [{"value": 1}]})
    # Booleans count as numbers too.
    evaluated_as(monkeypatch, table.dynamic, {"options": [{"value": "a"}, {"value": True}]})
    table._generate("page.table", Munch(), **CONTEXT)
    assert texts(warned) == [
        unsupported(table.date, "date"), NUMERIC_OPTIONS.format("static"),
        unsupported(table.date, "date"), NUMERIC_OPTIONS.format("static"), NUMERIC_OPTIONS.format("dynamic"),
    ]


def test_a_table_row_field_of_a_dynamic_array_reports_through_the_array(warned):
    array = DynamicArray("Layers")
    array.table = Table("Rows", visible=raising(UserError("hidden")))
    result = array._generate("page.arr", Munch({"page.arr": [{}, {}]}), **CONTEXT)
    [item] = result["parametrization"]["arrayItems"]
    assert item["callback_exceptions"] == [{"origin": "visible", "message": "hidden"}]
    assert result["callback_exceptions"] == [{"label": "Layers", "parametrization_path": "page.arr",
                                              "message": "hidden"}]
