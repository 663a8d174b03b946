"""Data items: display text, JSON and the check against a summary item."""
import json

import pytest

from hadrel.views import DataGroup, DataItem, DataStatus, SummaryItem


@pytest.mark.parametrize("value, decimals, shown", [
    (0.91234, 2, "0.91"), (3, 1, "3.0"), (True, 2, "1.00"), (2.5, 0, "2"), (2.675, 2, "2.67"),
    (True, None, "True"), (2.5, None, "2.5"), (1e20, None, "1e+20"), (None, 2, ""), ("text", None, "text"),
])
def test_display_text(value, decimals, shown):
    assert DataItem("Check", value, number_of_decimals=decimals)._display_value == shown
    assert DataItem._construct_display_value(value, decimals) == shown


def test_decimals_on_a_text_value_are_refused():
    with pytest.raises(TypeError, match="^number_of_decimals can only be used on numeric values$"):
        DataItem("Check", "0.9", number_of_decimals=1)


def test_json_of_an_item_with_children():
    child = DataItem("Child", 1)
    item = DataItem("Check", 0.5, DataGroup(child), prefix="€", suffix="m", number_of_decimals=1,
                    status=DataStatus.WARNING, status_message="close", explanation_label="a / b")
    assert json.dumps(item._serialize()) == json.dumps({
        "label": "Check", "value": 0.5, "display_value": "0.5", "prefix": "€", "suffix": "m",
        "children": [{"label": "Child", "value": 1, "display_value": "1", "prefix": "", "suffix": "", "children": [],
                      "status": "info", "status_message": "", "explanation_label": "", "key": "pos0"}],
        "status": "warning", "status_message": "close", "explanation_label": "a / b",
    })
    assert [member.value for member in DataStatus] == ["info", "success", "warning", "error"]


def test_the_subgroup_is_the_group_given_unless_it_is_empty():
    group = DataGroup(DataItem("a"))
    assert DataItem("Check", subgroup=group).subgroup is group
    empty = DataGroup()
    item = DataItem("Check", subgroup=empty)
    empty.add(DataItem("late"))
    assert isinstance(item.subgroup, DataGroup) and len(item.subgroup) == 0 and item.subgroup is not empty
    assert DataItem("Check")._serialize()["children"] == []
    with pytest.raises(AttributeError):
        item.subgroup = group


def test_a_reassigned_value_keeps_its_display_text():
    item = DataItem("Check", 1, number_of_decimals=2)
    item.value = 5
    assert (item._serialize()["value"], item._serialize()["display_value"]) == (5, "1.00")


def summary_item(item_type=float, prefix="", suffix=""):
    return SummaryItem("Label", item_type, "data_view", "a.b", prefix=prefix, suffix=suffix)


@pytest.mark.parametrize("item, summary, message", [
    (dict(prefix="€"), dict(), "SummaryItem 'key' should define prefix, since corresponding DataItem defines '€'."),
    (dict(prefix="€"), dict(prefix="€ "), "DataItem prefix does not match prefix on SummaryItem. DataItem path: a.b"),
    (dict(suffix="m"), dict(), "SummaryItem 'key' should define suffix, since corresponding DataItem defines 'm'."),
    (dict(suffix="m"), dict(suffix="mm"), "DataItem suffix does not match SummaryItem. DataItem path: a.b"),
    (dict(value="3"), dict(), "DataItem 'a.b' has a different type than the the corresponding SummaryItem. "
                              "DataItem type: <class 'str'>, SummaryItem type: number"),
    (dict(value=None), dict(item_type=str), "DataItem 'a.b' has a different type than the the corresponding "
                                            "SummaryItem. DataItem type: <class 'NoneType'>, SummaryItem type: str"),
])
def test_summary_check_errors(item, summary, message):
    with pytest.raises(ValueError) as raised:
        DataItem("Check", **{"value": 1, **item})._validate(summary_item(**summary), "key")
    assert str(raised.value) == message


@pytest.mark.parametrize("value", [None, True, 3, 2.5])
def test_numbers_and_none_fit_a_number_item(warned, value):
    DataItem("Check", value, prefix="€", suffix="m")._validate(summary_item(prefix="€", suffix="m"), "key")
    assert len(warned) == 0


def test_a_missing_affix_on_the_item_warns_and_the_check_goes_on(warned):
    with pytest.raises(ValueError, match="different type"):
        DataItem("Check", "text")._validate(summary_item(prefix="€", suffix="m"), "key")
    assert [str(w.message) for w in warned] == [
        "DataItem 'a.b' has no prefix, but the corresponding summary defines '€'. This is probably confusing for "
        "the user.",
        "DataItem 'a.b' has no suffix, but the corresponding SummaryItem defines 'm'. This is probably confusing "
        "for the user.",
    ]


def test_a_text_fits_a_text_item():
    DataItem("Check", "text")._validate(summary_item(item_type=str), "key")
