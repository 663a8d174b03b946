"""Layout groups: their constructor checks, their entries in both passes, the
nesting rules of tabs, sections and pages, the views and width of pages, and the
section expansion setting."""
import logging

import pytest
from munch import Munch
from hadrel_test_form_support import raising

from hadrel.core import _EntityTypeSettings
from hadrel.errors import UserError
from hadrel.parametrization import Page, Section, Step, Tab, TextField

CONTEXT = dict(entity_id=1, entity_name="Beam", workspace_id=3)
GROUP_KEYS = ["title", "type", "name", "description", "parametrization_path", "content", "visible"]


def no_kwargs(params, **kw):
    return True


# ---- construction ------------------------------------------------------------------------


@pytest.mark.parametrize("kind, type_name", [(Tab, "tab"), (Section, "section"), (Page, "page"), (Step, "step")])
def test_description_limit_and_callback_signature(kind, type_name):
    kind("G", description="d" * 200)
    with pytest.raises(ValueError) as raised:
        kind("G", description="d" * 201, visible=no_kwargs) if kind is not Step else kind("G", description="d" * 201)
    assert str(raised.value) == (f"The 'description' in {type_name} 'G' exceeds the maximum number of "
                                 "characters (201 / 200)")
    if kind is not Step:
        with pytest.raises(TypeError) as raised:
            kind("G", visible=no_kwargs)
        assert str(raised.value) == ("Signature of callback function 'no_kwargs' in field 'G' should be of format "
                                     "func(..., **kwargs)")


@pytest.mark.parametrize("kind", [Tab, Section, Page, Step])
def test_only_the_title_is_positional(kind):
    with pytest.raises(TypeError, match="positional"):
        kind("G", "description")


@pytest.mark.parametrize("arguments, error, message", [
    (dict(width=20, views="plan"), None, (["plan"], 20)),
    (dict(width=80, views=("plan", "map")), None, (["plan", "map"], 80)),
    (dict(views={"plan": 1, "map": 2}), None, (["plan", "map"], None)),
    (dict(), None, ([], None)),
    (dict(width=19), ValueError, "Page/Step input argument 'width' should be between 20 and 80."),
    (dict(width=81), ValueError, "Page/Step input argument 'width' should be between 20 and 80."),
    (dict(width=True), TypeError, "Page/Step input argument 'width' should be of type 'int'."),
    (dict(width=50.0), TypeError, "Page/Step input argument 'width' should be of type 'int'."),
    (dict(views=5), TypeError, "Page/Step input 'views' should be of type 'str' or 'Sequence[str]', got <class 'int'>"),
    (dict(views=5, width=10), ValueError, "Page/Step input argument 'width' should be between 20 and 80."),
])
@pytest.mark.parametrize("kind", [Page, Step])
def test_page_views_and_width(kind, arguments, error, message):
    if error is None:
        page = kind("P", **arguments)
        assert (page._views, page._width) == message
    else:
        with pytest.raises(error) as raised:
            kind("P", **arguments)
        assert str(raised.value) == message
        assert raised.value.__context__ is None


# ---- definition ---------------------------------------------------------------------------


def test_group_entry_lists_its_members_under_their_dotted_paths(element):
    settings, views = _EntityTypeSettings(), {"plan": None}
    tab = Tab("Input", description="tip", visible=False)
    tab.first = element()
    tab._hidden = element()
    tab.second = element()
    entry = tab._generate_entity_type("page.input", view_methods=views, settings=settings)
    assert list(entry) == GROUP_KEYS
    assert entry == {"title": "Input", "type": "tab", "name": "page.input", "description": "tip",
                     "parametrization_path": "page.input", "visible": None,
                     "content": [{"name": "page.input.first", "parametrization_path": "page.input.first"},
                                 {"name": "page.input.second", "parametrization_path": "page.input.second"}]}
    assert tab.first.calls == [("definition", "page.input.first", {"view_methods": views, "settings": settings})]
    assert tab._hidden.calls == []


def test_page_entry_adds_its_views_and_width():
    page = Page("Plan", views=["plan", "map"], width=30)
    entry = page._generate_entity_type("plan_page")
    assert list(entry) == GROUP_KEYS + ["views", "width"]
    assert (entry["views"], entry["width"]) == (["plan", "map"], 30)
    entry["views"].append("changed")
    assert page._views == ["plan", "map"]


@pytest.mark.parametrize("initially_expanded, setting", [(None, None), (False, "local-per-section"),
                                                         (True, "local-per-section")])
def test_section_entry_and_the_expansion_setting(initially_expanded, setting):
    settings = _EntityTypeSettings()
    section = Section("S", initially_expanded=initially_expanded)
    entry = section._generate_entity_type("s", settings=settings)
    assert list(entry) == GROUP_KEYS + ["initially_expanded"]
    assert entry["initially_expanded"] is initially_expanded
    assert settings.section_expansion_setting == setting
    assert section._generate_entity_type("s", settings=None)["initially_expanded"] is initially_expanded


def tab_with(**members):
    tab = Tab("T")
    for name, member in members.items():
        setattr(tab, name, member)
    return tab


def section_with(**members):
    section = Section("S")
    for name, member in members.items():
        setattr(section, name, member)
    return section


@pytest.mark.parametrize("group, message", [
    (tab_with(s=section_with(f=TextField("F"))), None),
    (tab_with(p=Page("P")), "Not allowed to add a Page/Step as attribute of a Tab ('g.p')"),
    (tab_with(p=Step("P")), "Not allowed to add a Page/Step as attribute of a Tab ('g.p')"),
    (tab_with(t=Tab("T")), "Not allowed to add a Tab as attribute of a Tab ('g.t')"),
    (tab_with(a=section_with(b=Section("B"))), "Not allowed to add a Section as attribute of a Section ('g.a.b')"),
    (tab_with(s=Section("S"), p=Page("P")), "Not allowed to add a Page/Step as attribute of a Tab ('g.p')"),
    (tab_with(p=Page("P"), t=Tab("T")), "Not allowed to add a Page/Step as attribute of a Tab ('g.p')"),
    (section_with(p=Step("P")), "Not allowed to add a Page/Step as attribute of a Section ('g.p')"),
    (section_with(t=Tab("T")), "Not allowed to add a Tab as attribute of a Section ('g.t')"),
    (section_with(_s=Section("private members are not checked")), None),
])
def test_nesting_of_tabs_and_sections(group, message):
    group._generate_entity_type("g")
    if message is None:
        group._generate_entity_type("g", view_methods={})
    else:
        with pytest.raises(TypeError) as raised:
            group._generate_entity_type("g", view_methods={})
        assert str(raised.value) == message


def test_a_group_checks_itself_before_its_members_are_described(element):
    tab = tab_with(a=element(), p=Page("P"))
    with pytest.raises(TypeError):
        tab._generate_entity_type("g", view_methods={})
    assert tab.a.calls == []


class PlanPage(Page):
    pass


@pytest.mark.parametrize("page, views, message", [
    (Page("P", views=["view_data", "view_map"]), {"view_data": None, "view_map": None}, None),
    (Page("P", views=["view_data", "view_map"]), {"view_data": None},
     (ValueError, "View method 'view_map' is defined in Page 'page_3', but could not be found in controller.")),
    (PlanPage("P", views="view_map"), {},
     (ValueError, "View method 'view_map' is defined in PlanPage 'page_3', but could not be found in controller.")),
    (Step("P", views="view_map"), {},
     (ValueError, "View method 'view_map' is defined in Step 'page_3', but could not be found in controller.")),
])
def test_page_views_must_exist_in_the_controller(page, views, message):
    page._generate_entity_type("page_3")
    if message is None:
        page._generate_entity_type("page_3", view_methods=views)
    else:
        with pytest.raises(message[0]) as raised:
            page._generate_entity_type("page_3", view_methods=views)
        assert str(raised.value) == message[1]


@pytest.mark.parametrize("kind", [Page, PlanPage, Step])
def test_pages_do_not_nest(kind):
    page = kind("P")
    page._steps = Step("private members are not checked")
    page.tab = Tab("T")
    page._generate_entity_type("outer", view_methods={})
    page.inner = Step("S")
    with pytest.raises(TypeError) as raised:
        page._generate_entity_type("outer", view_methods={})
    assert str(raised.value) == f"Not allowed to add a Page/Step as attribute of {kind.__name__} ('outer.inner')"


# ---- evaluation ---------------------------------------------------------------------------


def test_evaluated_group_entry(element):
    section = Section("S", initially_expanded=True)
    section.a = element(exceptions=[{"label": "A", "parametrization_path": "t.s.a", "message": "m"}])
    section.b = element()
    result = section._generate("t.s", Munch(), **CONTEXT)
    assert list(result) == ["parametrization", "callback_exceptions"]
    entry = result["parametrization"]
    assert list(entry) == GROUP_KEYS + ["initially_expanded", "callback_exceptions"]
    assert entry["content"] == [{"name": "t.s.a"}, {"name": "t.s.b"}]
    assert (entry["visible"], entry["callback_exceptions"]) == (True, [])
    assert result["callback_exceptions"] == [{"label": "A", "parametrization_path": "t.s.a", "message": "m"}]
    # The members are evaluated, then described again for the group's own entry.
    assert section.a.calls == [("evaluation", "t.s.a", CONTEXT),
                               ("definition", "t.s.a", {"view_methods": None, "settings": None})]
    assert Tab("Empty")._generate("e", Munch(), **CONTEXT)["parametrization"]["content"] == []


@pytest.mark.parametrize("visible, params, expected", [
    (False, Munch(), False),
    (lambda params, **kwargs: params.show, Munch(show=False), False),
    (lambda **kwargs: "yes", Munch(), True),
])
def test_group_visibility_is_evaluated(warned, visible, params, expected):
    entry = Page("P", visible=visible)._generate("p", params, **CONTEXT)["parametrization"]
    assert list(entry) == GROUP_KEYS + ["views", "width", "callback_exceptions"]
    assert (entry["visible"], entry["callback_exceptions"]) == (expected, [])


@pytest.mark.parametrize("error, message", [(UserError("hidden for now"), "hidden for now"), (ValueError("x"), None)])
def test_a_failing_group_visibility_is_reported_after_its_members(caplog, element, error, message):
    outer = Tab("Outer")
    outer.inner = Section("Inner", visible=raising(error))
    outer.inner.field = element(exceptions=[{"label": "F", "parametrization_path": "o.inner.field", "message": "f"}])
    outer.after = element(exceptions=[{"label": "G", "parametrization_path": "o.after", "message": "g"}])
    with caplog.at_level(logging.ERROR, logger="hadrel.parametrization"):
        result = outer._generate("o", Munch(), **CONTEXT)
    inner = result["parametrization"]["content"][0]
    assert (inner["visible"], inner["callback_exceptions"]) == (None, [{"origin": "visible", "message": message}])
    assert [entry["label"] for entry in result["callback_exceptions"]] == ["F", "Inner", "G"]
    assert result["callback_exceptions"][1] == {"label": "Inner", "parametrization_path": "o.inner",
                                                "message": message}
    assert [record.getMessage() for record in caplog.records] == [""]


def test_evaluation_runs_no_nesting_check(element):
    tab = tab_with(t=Tab("nested"))
    assert tab._generate("g", Munch(), **CONTEXT)["parametrization"]["content"][0]["type"] == "tab"


def test_settings_are_read_as_python_reads_attributes():
    class FixedTitle(Tab):
        _title = "from the class"

    class Described(Section):
        def __getattr__(self, name):
            return "described" if name == "_description" else super().__getattr__(name)

    assert FixedTitle("T", description="d")._generate_entity_type("t")["title"] == "from the class"
    assert Described("S", description="d")._generate_entity_type("s")["description"] == "described"
    shadowed = Tab("T")
    object.__setattr__(shadowed, "_title", "own storage")
    assert shadowed._generate_entity_type("t")["title"] == "own storage"
