"""A retaining wall app: the input forms of its two entity types, a wall and a
design check of the wall, as the app declares them.

Run: python3 examples/retaining_wall.py

Below the app, `main` plays the platform's part: for each form it prints the
form definition, the evaluated form for a sample set of parameters, and those
parameters as the platform stores them (JSON) and as the app reads them back.
Reading them back sends no request: the wall's neighbour (an entity) and its
soil survey (an uploaded file) are handles that ask the platform only when the
app uses them. The wall's section view uses both, and the app storage; the
app's tests (examples/tests/test_apps.py) run it with the test
doubles of hadrel.testing, without the platform.
"""
import csv
import datetime
import json

from munch import Munch  # type: ignore[import-untyped]

from hadrel.core import Color, File, HadrelController, Storage
from hadrel.errors import UserError
from hadrel.geometry import GeoPoint
from hadrel.parametrization import (AutocompleteField, BooleanField, ColorField, DateField, DynamicArray, FileField,
                                    FunctionLookup, GeoPointField, HiddenField, IntegerField, IsTrue, LineBreak,
                                    Lookup, MultiSelectField, Not, NumberField, OptionField, OptionListElement,
                                    OutputField, Page, Parametrization, RowLookup, Section, SetParamsButton,
                                    SiblingEntityOptionField, Step, Tab, Text, TextAreaField, TextField)
from hadrel.platform_api import API, FileResource
from hadrel.views import DataGroup, DataItem, DataResult, DataView

# ---- The app -------------------------------------------------------------------------------


def minimum_base_width(params, **kwargs):
    """A base narrower than 40 % of the wall's height cannot carry the wall."""
    return round(0.4 * params.geometry.wall.dimensions.height, 2)


def half(value):
    return value / 2


def stem_area(params, **kwargs):
    dimensions = params.geometry.wall.dimensions
    return round(dimensions.height * dimensions.thickness, 3)


def drainage_options(params, **kwargs):
    """Weep holes only where the wall is high enough to need them."""
    options = ["gravel backfill", "drain pipe"]
    if params.geometry.wall.dimensions.height > 3:
        options.append("weep holes")
    return options


class WallParametrization(Parametrization):
    geometry = Page("Geometry", views=["plan_view", "section_view"], width=40)
    geometry.wall = Tab("Wall")
    geometry.wall.intro = Text("Dimensions are those of one metre of wall.")
    geometry.wall.dimensions = Section("Dimensions", initially_expanded=True)
    geometry.wall.dimensions.height = NumberField("Height", suffix="m", default=4, min=1, max=12, step=0.25)
    geometry.wall.dimensions.thickness = NumberField(
        "Thickness", suffix="m", default=0.4, min=0.2, max=FunctionLookup(half, Lookup("geometry.wall.dimensions.height")))
    geometry.wall.dimensions.new_line = LineBreak()
    geometry.wall.dimensions.area = OutputField("Stem area", value=stem_area, suffix="m²")
    geometry.wall.base = Section("Base", description="The footing below the wall")
    geometry.wall.base.width = NumberField("Base width", suffix="m", default=2.5, min=minimum_base_width)
    geometry.wall.base.shear_key = BooleanField("Shear key")
    geometry.wall.base.key_depth = NumberField("Key depth", suffix="m",
                                               visible=IsTrue(Lookup("geometry.wall.base.shear_key")))
    geometry.wall.finish = Section("Finish")
    geometry.wall.finish.colour = ColorField("Facing colour", default=Color(180, 170, 150))
    geometry.wall.finish.drainage = MultiSelectField("Drainage", drainage_options)
    geometry.wall.finish.concrete = AutocompleteField(
        "Concrete class", [OptionListElement("C25/30", "C25/30 (standard)"), "C30/37", "C35/45"], default="C25/30")
    geometry.wall.finish.notes = TextAreaField("Notes")
    geometry.soil = Tab("Soil")
    geometry.soil.layers = DynamicArray("Soil layers", min=1, max=8, copylast=True, row_label="Layer",
                                        default=[{"thickness": 2.0, "soil": "sand", "saturated": False}])
    geometry.soil.layers.thickness = NumberField("Thickness", suffix="m", min=0.1)
    geometry.soil.layers.soil = OptionField("Soil", ["sand", "clay", "gravel"], default="sand")
    geometry.soil.layers.saturated = BooleanField("Below the water table")
    geometry.soil.layers.saturated_weight = NumberField("Saturated unit weight", suffix="kN/m³",
                                                        visible=RowLookup("saturated"))

    loads = Page("Loads", views="load_view")
    loads.surcharge = NumberField("Surcharge", suffix="kPa", default=10, min=0)
    loads.seismic = BooleanField("Seismic design")
    loads.acceleration = NumberField("Ground acceleration", suffix="g", visible=Lookup("loads.seismic"))
    loads.return_period = IntegerField("Return period", suffix="years", default=475, min=50, visible=Lookup("loads.seismic"))
    loads.reset = SetParamsButton("Use the default loads", method="default_loads")
    loads.revision = HiddenField("Revision", name="revision")

    site = Page("Site", views="map_view")
    site.location = GeoPointField("Location", default=GeoPoint(51.9, 4.5))
    site.neighbour = SiblingEntityOptionField("Neighbouring wall", entity_type_names=["Wall"])
    site.survey = FileField("Soil survey", file_types=[".gef", ".csv"], max_size=20_000_000)


def unit_weights():
    """The unit weight (kN/m³) of each soil, kept for the whole workspace in the app storage."""
    with Storage().get("unit_weights.json", scope="workspace").open_binary() as stream:
        return json.load(stream)


def surveyed_depth(survey):
    """The deepest level (m) of a soil survey: a CSV file of depth and cone resistance rows below a header."""
    with survey.open(encoding="utf-8") as text:
        rows = list(csv.reader(text))[1:]
    return max(float(depth) for depth, _ in rows)


class WallController(HadrelController):
    label = "Retaining wall"
    parametrization = WallParametrization(width=40)

    def plan_view(self, params, **kwargs):
        pass

    @DataView("Section", duration_guess=1)
    def section_view(self, params, **kwargs):
        weights = unit_weights()
        stress = sum(layer.thickness * (layer.saturated_weight if layer.saturated else weights[layer.soil])
                     for layer in params.geometry.soil.layers)
        items = {"stress": DataItem("Vertical stress below the soil layers", round(stress, 1), suffix="kPa"),
                 "survey": DataItem("Surveyed depth", surveyed_depth(params.site.survey), suffix="m")}
        if params.site.neighbour:
            neighbour = params.site.neighbour.last_saved_params.geometry.wall.dimensions.height
            step = params.geometry.wall.dimensions.height - neighbour
            items["step"] = DataItem(f"Step to {params.site.neighbour.name}", round(step, 2), suffix="m")
        # The design check of this wall reads the stress from the wall's own storage.
        Storage().set("section.json", File.from_data(json.dumps({"stress": stress})), scope="entity")
        return DataResult(DataGroup(**items))

    def load_view(self, params, **kwargs):
        pass

    def map_view(self, params, **kwargs):
        pass

    def default_loads(self, params, **kwargs):
        pass


def inspection_possible(params, **kwargs):
    return params.inspection.inspection_date is not None


def confirm_inspection(params, **kwargs):
    if not params.inspection.inspector:
        raise UserError("Name the inspector before the check runs.")


class DesignCheckParametrization(Parametrization):
    inspection = Step("Inspection", next_label="To the check", on_next=confirm_inspection)
    inspection.inspector = TextField("Inspector")
    inspection.inspection_date = DateField("Inspection date")
    check = Step("Check", views="report_view", previous_label="Back to the inspection", enabled=inspection_possible)
    check.use_default_factor = BooleanField("Use the code's safety factor", default=True)
    check.factor = NumberField("Safety factor", default=1.5, min=1, visible=Not(Lookup("check.use_default_factor")))


class DesignCheckController:
    label = "Design check"
    parametrization = DesignCheckParametrization()

    def report_view(self, params, **kwargs):
        pass


# ---- What the platform does with it ----------------------------------------------------------

def samples(api):
    """A set of parameters for each form, as the app sees them in a job of workspace 1."""
    return {
        WallController: wall_sample(api),
        DesignCheckController: Munch(
            inspection=Munch(inspector="R. Jansen", inspection_date=datetime.date(2024, 5, 14)),
            check=Munch(use_default_factor=False, factor=1.3)),
    }


def wall_sample(api):
    return Munch(
        geometry=Munch(
            wall=Munch(dimensions=Munch(height=5.0, thickness=0.5, area=None),
                       base=Munch(width=3.0, shear_key=True, key_depth=0.6),
                       finish=Munch(colour=Color(120, 110, 100), drainage=["drain pipe", "weep holes"],
                                    concrete="C30/37", notes="Fair-faced on the road side.")),
            soil=Munch(layers=[Munch(thickness=1.5, soil="sand", saturated=False, saturated_weight=None),
                               Munch(thickness=3.0, soil="clay", saturated=True, saturated_weight=20.0)])),
        loads=Munch(surcharge=12.5, seismic=False, acceleration=None, return_period=475),
        site=Munch(location=GeoPoint(51.92, 4.48), neighbour=api.get_entity(7, workspace_id=1),
                   survey=FileResource(1, 40, api)),
        revision=3)


def view_methods(controller):
    return {name: method for name, method in vars(controller).items() if name.endswith("_view")}


def parameter_types(entries):
    """The type of the stored value at each path, as the platform records it from a form definition."""
    types = {}
    for entry in entries:
        if "content" in entry:
            types.update(parameter_types(entry["content"]))
        elif "arrayItems" in entry:
            types[entry["name"]] = {"type": entry["type"], "sub_types": {
                item["name"]: {"type": item["type"]} for item in entry["arrayItems"]}}
        elif "name" in entry:
            types[entry["name"]] = {"type": entry["type"]}
    return types


def typed(value):
    """How the printout shows a typed value: its type and the stored form that it is written back as (what an
    entity or a file holds would have to be fetched)."""
    from hadrel.parametrization import _serialize_params

    return {"type": type(value).__name__, "stored": _serialize_params({"value": value})["value"]}


def show(title, value):
    print(f"## {title}")
    print(json.dumps(value, indent=2, default=typed))


def main():
    from hadrel.parametrization import _deserialize_params, _serialize_params

    # The client of the running job, as the platform hands it to the app. This run sends nothing with it: the
    # host and the token stand in for those of a real job.
    api = API(environment="https://platform.example/api/", token="token-of-the-job")
    for controller, params in samples(api).items():
        form = controller.parametrization
        definition = form._generate_entity_type(view_methods=view_methods(controller))
        show(f"{controller.label}: form definition", definition)
        entries, callback_exceptions = form._generate(params, entity_id=1, entity_name=controller.label,
                                                      workspace_id=1)
        show(f"{controller.label}: evaluated form", {"parametrization": entries,
                                                     "callback_exceptions": callback_exceptions})
        stored = _serialize_params(params)
        show(f"{controller.label}: stored parameters", stored)
        read_back = _deserialize_params(parameter_types(definition), json.loads(json.dumps(stored)),
                                        workspace_id=1, entity_id=1, api=api)
        show(f"{controller.label}: parameters read back", read_back)


if __name__ == "__main__":
    main()
