"""The entries of a whole form, in both passes, with their exact key orders: a
page holding a tab holding a section, a dynamic array, a table and a step."""
import pytest
from munch import Munch

from hadrel.parametrization import DynamicArray, Page, Parametrization, Section, Step, Tab, Table, TextField

CONTEXT = dict(entity_id=1, entity_name="Wall", workspace_id=3)


def on_next(**kwargs):
    pass


@pytest.fixture
def form(element):
    class WallForm(Parametrization):
        geometry = Page("Geometry", views=["plan"], description="Shape", width=40)
        geometry.wall = Tab("Wall")
        geometry.wall.size = Section("Size", initially_expanded=True)
        geometry.wall.size.height = element()
        layers = DynamicArray("Layers", min=1, copylast=True, default=[{"depth": 1.5}], row_label="Layer")
        layers.depth = element()
        grid = Table("Grid", default=[{"size": "a"}])
        grid.size = TextField("Size")
        check = Step("Check", previous_label="Back", next_label="Run", on_next=on_next)

    return WallForm(width=60)


def ordered(value):
    """The value with every mapping turned into its list of items, so that key order counts."""
    if isinstance(value, dict):
        return [(key, ordered(item)) for key, item in value.items()]
    if isinstance(value, list):
        return [ordered(item) for item in value]
    return value


def field(path):
    return {"name": path, "parametrization_path": path}


def section(**evaluated):
    return {"title": "Size", "type": "section", "name": "geometry.wall.size", "description": None,
            "parametrization_path": "geometry.wall.size", "content": [field("geometry.wall.size.height")],
            "visible": None, "initially_expanded": True, **evaluated}


def tab(content, **evaluated):
    return {"title": "Wall", "type": "tab", "name": "geometry.wall", "description": None,
            "parametrization_path": "geometry.wall", "content": [content], "visible": None, **evaluated}


def page(content, **evaluated):
    return {"title": "Geometry", "type": "page", "name": "geometry", "description": "Shape",
            "parametrization_path": "geometry", "content": [content], "visible": None, "views": ["plan"],
            "width": 40, **evaluated}


def array(options, items, **evaluated):
    return {"ui_name": "Layers", "name": "layers", "description": None, "row_label": "Layer",
            "parametrization_path": "layers", "type": "DynamicArray", "dynamic": True, "options": options,
            "arrayItems": items, "default": [{"depth": 1.5}], "visible": None, "callback_exceptions": [],
            **evaluated}


def table(column, **evaluated):
    return {"name": "grid", "description": None, "parametrization_path": "grid", "type": "table",
            "ui_name": "Grid", "options": [], "default": [{"size": "a"}], "column_fields": [column], "visible": None,
            "callback_exceptions": [], **evaluated}


def step(**evaluated):
    return {"title": "Check", "type": "step", "name": "check", "description": None, "parametrization_path": "check",
            "content": [], "views": [], "width": None, "previous_label": "Back", "next_label": "Run",
            "has_on_next": True, "enabled": None, **evaluated}


def test_definition(form):
    column = form.grid.size._generate_entity_type("size")
    expected = [page(tab(section())), array({"copylast": True}, [field("depth")]), table(column), step()]
    assert ordered(form._generate_entity_type(view_methods={"plan": None})) == ordered(expected)


def test_evaluation(form):
    params = Munch(geometry=Munch(wall=Munch(size=Munch(height=3))), layers=[Munch(depth=1.5)],
                   grid=[Munch(size="a")], check=Munch())
    column = form.grid.size._generate("size", params, dynamic_array_name=None, **CONTEXT)["parametrization"]
    evaluated = section(visible=True, callback_exceptions=[], content=[{"name": "geometry.wall.size.height"}])
    evaluated = tab(evaluated, visible=True, callback_exceptions=[])
    expected = [page(evaluated, visible=True, callback_exceptions=[]),
                array({"copylast": True, "min": 1}, [{"name": "depth"}], visible=True),
                table(column, visible=True),
                step(enabled=True)]
    entries, exceptions = form._generate(params, **CONTEXT)
    assert ordered(entries) == ordered(expected) and exceptions == []
