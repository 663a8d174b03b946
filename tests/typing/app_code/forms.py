"""An app's input forms that use every class of the form module as its declarations allow: numbers as int and as
float, every literal option, tuples where any sequence is taken, the optional arguments given and left out."""
import datetime
from typing import Any, assert_type

from munch import Munch  # type: ignore[import-untyped]

from hadrel.core import Color
from hadrel.geometry import GeoPoint, GeoPolygon, GeoPolyline
from hadrel.parametrization import (ActionButton, AnalyseButton, And, AutocompleteField, AutodeskFileField,
                                    BooleanField, Chat, ChildEntityManager, ChildEntityMultiSelectField,
                                    ChildEntityOptionField, ColorField, DateField, DownloadButton, DynamicArray,
                                    DynamicArrayConstraint, EntityMultiSelectField, EntityOptionField, FileField,
                                    FunctionLookup, GeometryMultiSelectField, GeometrySelectField, GeoPointField,
                                    GeoPolygonField, GeoPolylineField, HadrelParametrization, HiddenField, Image,
                                    IntegerField, IsEqual, IsFalse, IsNotEqual, IsNotNone, IsTrue, LineBreak, Lookup,
                                    MapSelectInteraction, MultiFileField, MultipleSelectField, MultiSelectField, Not,
                                    NumberField, OptimiseButton, OptimizationButton, OptionField, OptionListElement,
                                    Or, OutputField, Page, Parametrization, RowLookup, Section, SetParamsButton,
                                    SiblingEntityMultiSelectField, SiblingEntityOptionField, Step, Tab, Table,
                                    TableInput, Text, TextAreaField, TextAreaInput, TextField, ToggleButton)


def maximum_height(params, **kwargs):
    return 12.5


def soil_options(params, **kwargs):
    return ["sand", OptionListElement("clay", "Soft clay")]


def doubled(value, factor=2):
    return value * factor


def shown(params, **kwargs):
    return True


def next_step(params, **kwargs):
    return None


# Callbacks as an app writes them: by any of the four keywords that the form passes, or none, with **kwargs.
def only_kwargs(**kwargs) -> bool:
    return True


def by_entity(*, params: Munch, entity_id: int, entity_name: str = "", **kwargs: Any) -> list[float | str]:
    return [entity_id, entity_name]


def in_workspace(params, workspace_id, **kwargs) -> float:
    return workspace_id


def next_in_entity(params, *, entity_id: int, **kwargs: Any) -> None:
    return None


WIDTH = Lookup("geometry.wall.width")
IS_TALL = IsTrue(Lookup("geometry.wall.tall"))
SOILS: list[float | str | OptionListElement] = [OptionListElement("sand"), OptionListElement(2, "two", visible=IS_TALL),
         OptionListElement(2.5, label="two and a half", visible=False), "clay", 3, 4.5]


class WallForm(Parametrization):
    geometry = Page("Geometry", views=("wall_view", "map_view"), description="The wall", visible=True, width=40)
    geometry.wall = Tab("Wall", description="Its dimensions", visible=Or(IS_TALL, Not(WIDTH), False))
    geometry.wall.dimensions = Section("Dimensions", description="Size", initially_expanded=False,
                                       visible=And(IS_TALL, IsNotNone(WIDTH), IsFalse(Lookup("a")), True))
    geometry.wall.dimensions.height = NumberField("Height", "height", "h", suffix="m", default=4, step=0.25,
                                                  min=0.5, max=12, num_decimals=2, visible=IS_TALL,
                                                  flex=50, variant="slider", description="Height of the wall")
    geometry.wall.dimensions.width = NumberField("Width", min=1, max=WIDTH, default=0.5, visible=shown,
                                                 variant="standard")
    geometry.wall.dimensions.plain = NumberField("Plain", variant=None)
    geometry.wall.dimensions.depth = NumberField("Depth", min=FunctionLookup(doubled, WIDTH, factor=3),
                                                 max=RowLookup("depth"), visible=IsEqual(WIDTH, 2))
    geometry.wall.dimensions.count = IntegerField("Count", "count", "n", suffix="-", default=3, step=1, min=1,
                                                  max=Lookup("limit"), visible=IsNotEqual(WIDTH, "a"), flex=25,
                                                  description="Number of anchors")
    geometry.wall.dimensions.tall = BooleanField("Tall", "tall", default=False, visible=True, flex=10,
                                                 always_available=True, description="A tall wall")
    geometry.wall.dimensions.toggle = ToggleButton("Toggle")
    geometry.wall.dimensions.line = LineBreak()
    geometry.wall.dimensions.total = OutputField("Total", value=12, prefix="=", suffix="m", visible=IS_TALL, flex=30,
                                                 description="Total height")
    geometry.wall.dimensions.ratio = OutputField("Ratio", value=0.5)
    geometry.wall.dimensions.source = OutputField("Source", value="survey")
    geometry.wall.dimensions.checked = OutputField("Checked", value=True)
    geometry.wall.dimensions.looked_up = OutputField("Looked up", value=WIDTH)
    geometry.wall.dimensions.computed = OutputField("Computed", value=FunctionLookup(doubled, 2.5))
    geometry.wall.dimensions.called = OutputField("Called", value=maximum_height)
    geometry.wall.dimensions.in_row = OutputField("In row", value=RowLookup("height"))
    geometry.wall.dimensions.negated = OutputField("Negated", value=Not(WIDTH))
    geometry.wall.name = TextField("Name", "name", "#", suffix="", default="Wall 1", visible=True, flex=50,
                                   description="The wall's name")
    geometry.wall.notes = TextAreaField("Notes", "notes", "None yet", IS_TALL, 100, description="Remarks")
    geometry.wall.remarks = TextAreaInput("Remarks")
    geometry.wall.built = DateField("Built", "built", default=datetime.date(2024, 3, 6), flex=20, visible=True,
                                    description="Date of construction")
    geometry.wall.colour = ColorField("Colour", "colour", default=Color(200, 180, 0), flex=20, visible=IS_TALL,
                                      description="Colour in plots")
    geometry.wall.hidden = HiddenField("Hidden", "hidden")
    geometry.wall.text = Text("Enter the wall's dimensions.", visible=IS_TALL, flex=60)
    geometry.wall.image = Image("wall.png", align="left", caption="Section", flex=40, max_width=300, visible=True)
    geometry.wall.centred = Image("wall.png", align="center")
    geometry.wall.right = Image("wall.png", align="right")

    soil = Page("Soil", views="soil_view")
    soil.choice = Section("Choice")
    soil.choice.soil = OptionField("Soil", SOILS, "soil", "", "", "sand", IS_TALL, 50, description="Main soil",
                                   variant="radio", autoselect_single_option=True)
    soil.choice.inline = OptionField("Inline", ["a", "b"], variant="radio-inline", default="a")
    soil.choice.standard = OptionField("Standard", [1, 2.5, OptionListElement(3)], variant="standard", default=2.5)
    soil.choice.numbers = OptionField("Numbers", [1, 2, 3], default=1)
    soil.choice.dynamic = OptionField("Dynamic", soil_options)
    soil.choice.layers = MultiSelectField("Layers", SOILS, "layers", "", "", ["sand", 2, 2.5], True, 50,
                                          description="Layers present")
    soil.choice.more = MultipleSelectField("More", soil_options, default=("sand", 1))
    soil.choice.search = AutocompleteField("Search", SOILS, "search", "", "", 2.5, IS_TALL, 100,
                                           description="Type to search")
    soil.choice.typed = AutocompleteField("Typed", soil_options, default="clay")

    site = Page("Site")
    site.links = Section("Links")
    site.links.neighbour = EntityOptionField("Neighbour", ("Wall", "Quay"), name="neighbour", visible=True, flex=50,
                                             description="A neighbouring wall")
    site.links.child = ChildEntityOptionField("Child", "child", IS_TALL, 50, entity_type_names=("Anchor",),
                                              description="An anchor")
    site.links.sibling = SiblingEntityOptionField("Sibling", entity_type_names=["Wall"])
    site.links.neighbours = EntityMultiSelectField("Neighbours", ["Wall"], name="neighbours", visible=IS_TALL,
                                                   flex=50, description="Walls nearby")
    site.links.children = ChildEntityMultiSelectField("Children", "children", True, 50,
                                                      entity_type_names=("Anchor",), description="Anchors")
    site.links.siblings = SiblingEntityMultiSelectField("Siblings")
    site.links.survey = FileField("Survey", (".csv", ".txt"), max_size=10_000_000, name="survey", visible=True,
                                  flex=50, description="A soil survey")
    site.links.photos = MultiFileField("Photos", [".png"], max_size=1000, visible=IS_TALL)
    site.links.model = AutodeskFileField("Model", "autodesk", file_types=(".rvt", ".ifc"), name="model",
                                         visible=True, flex=50, description="The building model")
    site.links.anchors = ChildEntityManager("Anchor", visible=IS_TALL)
    site.links.faces = GeometrySelectField("Face", name="face", default="face 1", visible=True, flex=50,
                                           description="A face of the model", view="wall_view")
    site.links.edges = GeometryMultiSelectField("Edges", name="edges", default=("edge 1", "edge 2"), visible=IS_TALL,
                                                flex=50, description="Edges", view="wall_view", min_select=2,
                                                max_select=4)
    site.links.location = GeoPointField("Location", name="location", default=GeoPoint(52.0, 5.0), visible=True,
                                        description="Where the wall stands")
    site.links.route = GeoPolylineField("Route", default=GeoPolyline(GeoPoint(52.0, 5.0), GeoPoint(52.1, 5.1)))
    site.links.area = GeoPolygonField("Area", default=GeoPolygon(GeoPoint(52.0, 5.0), GeoPoint(52.1, 5.1),
                                                                 GeoPoint(52.0, 5.1)), visible=IS_TALL)

    layers = Page("Layers")
    layers.array = DynamicArray("Layers", 1, 10, True, IS_TALL, ({"thickness": 1.5}, {"thickness": 2}),
                                name="layer_rows", description="Soil layers", row_label="Layer")
    layers.array.thickness = NumberField("Thickness", min=0, visible=DynamicArrayConstraint("layers.array",
                                                                                            IsTrue(RowLookup("wet"))))
    layers.array.wet = BooleanField("Wet")
    layers.bounded = DynamicArray("Bounded", min=Lookup("layers.count"),
                                  max=FunctionLookup(doubled, Lookup("layers.count")), visible=shown)
    layers.bounded.depth = NumberField("Depth")
    layers.called = DynamicArray("Called", min=maximum_height)
    layers.called.depth = NumberField("Depth")
    layers.keyed = DynamicArray("Keyed", min=in_workspace, max=lambda **kwargs: 3, visible=only_kwargs)
    layers.keyed.depth = NumberField("Depth", min=in_workspace, max=lambda params, **kwargs: 10,
                                     visible=lambda **kwargs: True)
    layers.keyed.kind = OptionField("Kind", by_entity, visible=only_kwargs)
    layers.keyed.kinds = MultiSelectField("Kinds", lambda params, **kwargs: ["sand"])
    layers.keyed.search = AutocompleteField("Search", by_entity)
    layers.keyed.value = OutputField("Value", value=lambda **kwargs: 1, visible=in_workspace)
    layers.section = Section("Keyed", visible=lambda params, **kwargs: True)
    layers.table = Table("Table", "table_rows", default=({"kind": "sand", "depth": 1}, {"kind": "clay", "depth": 2.5}),
                         visible=IS_TALL, description="Layers as a table")
    layers.table.kind = OptionField("Kind", ["sand", "clay"])
    layers.table.depth = NumberField("Depth", num_decimals=1)
    layers.older = TableInput("Older", default=[{"kind": "sand"}])
    layers.older.kind = AutocompleteField("Kind", ["sand", "clay"])

    actions = Step("Actions", views=("wall_view",), description="Run the checks", enabled=IS_TALL,
                   previous_label="Back", next_label="Check", on_next=next_step, width=30)
    actions.run = ActionButton("Run", "run", False, visible=IS_TALL, always_available=True, flex=30,
                               description="Runs the check",
                               interaction=MapSelectInteraction("map_view", selection=("points",), min_select=1,
                                                                max_select=3))
    actions.analyse = AnalyseButton("Analyse", "analyse")
    actions.download = DownloadButton("Download", "download", True, visible=True, flex=20, description="Report")
    actions.optimise = OptimizationButton("Optimise", "optimise", longpoll=False, always_available=False)
    actions.optimize = OptimiseButton("Optimize", "optimise")
    actions.defaults = SetParamsButton("Defaults", "defaults", interaction=MapSelectInteraction("map_view"))
    actions.chat = Chat("Ask", "ask", first_message="Hello", placeholder="Your question", flex=100, visible=IS_TALL)
    keyed = Page("Keyed", visible=in_workspace)
    last = Step("Last", enabled=shown)
    later = Step("Later", enabled=lambda **kwargs: True, on_next=next_in_entity)
    later.tab = Tab("Tab", visible=only_kwargs)
    later.button = DownloadButton("Download", "download", visible=lambda params, **kwargs: True)


class OlderForm(HadrelParametrization):
    name = TextField("Name")


form = WallForm(width=60)
OlderForm()
option_value = assert_type(OptionListElement(33).value, float | str)
label: str = OptionListElement(33).label
