"""Summaries and summary items: their checks and the summary definition."""
import json
from collections import OrderedDict

import pytest

from hadrel.errors import SummaryError
from hadrel.views import Summary, SummaryItem


def item(source="parametrization", item_type=float, **kwargs):
    return SummaryItem("Length", item_type, source, "geometry.input.length", **kwargs)


def test_the_definition_lists_every_item_in_order():
    summary = Summary(item_1=item(suffix="m"), item_2=SummaryItem("Name", str, "get_data_view", "a.b", prefix="#"))
    assert json.dumps(summary._serialize()) == json.dumps([
        {"key": "item_1", "label": "Length", "type": "number", "source": "parametrization",
         "value_path": "geometry.input.length", "suffix": "m", "prefix": ""},
        {"key": "item_2", "label": "Name", "type": "str", "source": "get_data_view", "value_path": "a.b",
         "suffix": "", "prefix": "#"},
    ])


@pytest.mark.parametrize("item_type, name, warns", [(str, "str", False), (float, "number", False),
                                                     (int, "number", True)])
def test_item_types(warned, item_type, name, warns):
    assert item(item_type=item_type)._item_type == name
    messages = [str(w.message) for w in warned if w.category is UserWarning]
    assert messages == (["SummaryItem type 'int' will be treated as floating type, please use 'float' instead."]
                        if warns else [])


@pytest.mark.parametrize("item_type, printed", [(bool, "<class 'bool'>"), ("str", "str")])
def test_other_item_types_are_refused(item_type, printed):
    with pytest.raises(SummaryError) as raised:
        item(item_type=item_type)
    assert str(raised.value) == (f"Invalid summary item type: {printed}, should be one of: "
                                 "[<class 'str'>, <class 'float'>, <class 'int'>]. E.g. item_type=str.")


def test_an_unhashable_item_type_raises_the_lookup_error():
    with pytest.raises(TypeError):
        item(item_type=[str])


def test_suffix_and_prefix_are_keyword_only():
    with pytest.raises(TypeError):
        SummaryItem("Length", float, "parametrization", "a", "m")


def test_an_empty_summary_is_valid():
    summary = Summary()
    summary._validate({})
    assert summary._serialize() == []


def test_at_most_six_items():
    assert len(Summary(**{f"item_{i}": item() for i in range(6)})) == 6
    with pytest.raises(SummaryError, match="^Maximum 6 items in a summary$"):
        Summary(**{f"item_{i}": object() for i in range(7)})
    with pytest.raises(TypeError):
        Summary(item())


def test_items_are_checked_against_the_view_methods_in_order():
    methods = OrderedDict(get_data_view=object())
    Summary(a=item(), b=item("get_data_view"))._validate(methods)
    item()._validate("key", {})
    with pytest.raises(SummaryError) as raised:
        Summary(a=item("Get_Data_View"), b=item("missing"))._validate(methods)
    assert str(raised.value) == "Source 'Get_Data_View' of summary item 'a' is not defined in controller."


def test_an_item_object_of_another_kind_may_not_emit_key():
    class Keyed:
        def _serialize(self):
            return {"key": 1}

    summary = Summary(a=item())
    summary["b"] = Keyed()
    with pytest.raises(SummaryError, match='^Not allowed to have a key named "key" in serialized SummaryItem.$'):
        summary._serialize()
