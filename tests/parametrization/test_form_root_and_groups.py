"""The form root and the layout groups: what their constructors keep, and where."""
import pytest

import hadrel.parametrization as form
from hadrel.parametrization import Page, Section, Step, Tab


@pytest.mark.parametrize("root", [form.Parametrization, form.HadrelParametrization])
def test_form_classes_list_their_attributes_in_definition_order(root):
    class Form(root):
        tab = Tab("Tab")
        _helper = 3
        number = form.NumberField("Number")

    assert list(Form.__fields__) == ["tab", "_helper", "number"]
    assert Form(width=50)._width == 50 and Form()._width is None


@pytest.mark.parametrize("group, settings", [
    (Tab("Tab", description="tip", visible=False), [("_title", "Tab"), ("_description", "tip"), ("_visible", False)]),
    (Section("Section", initially_expanded=True),
     [("_title", "Section"), ("_description", None), ("_visible", True), ("_initially_expanded", True)]),
    (Page("Page", views="view", width=40),
     [("_title", "Page"), ("_description", None), ("_visible", True), ("_width", 40), ("_views", ["view"])]),
    (Step("Step", views=["a", "b"], enabled=False, previous_label="Back", next_label="On"),
     [("_title", "Step"), ("_description", None), ("_visible", True), ("_width", None), ("_views", ["a", "b"]),
      ("_previous_label", "Back"), ("_next_label", "On"), ("_on_next", None), ("_enabled", False)]),
])
def test_group_settings_are_kept_in_order_ahead_of_the_members(group, settings):
    group.field = form.TextField("Text")
    assert list(group._attrs.items())[:-1] == settings
    assert list(group._attrs)[-1] == "field" and vars(group) == {"_attrs": group._attrs}


def test_the_group_base_can_be_made_but_leaves_its_type_and_check_to_its_kinds():
    group = form._Group("Group", "tip", False)
    assert (group._title, group._description, group._visible) == ("Group", "tip", False)
    with pytest.raises(NotImplementedError):
        group._type
    with pytest.raises(NotImplementedError):
        group._validate("group", view_methods={})
