"""Views of a small foundation check, built from the view building blocks: a data
view with a summary, a map with features, a legend and labels, and a table; then a
controller whose view methods return results (a Plotly chart, an image, a table of a
pandas frame) and whose set-params button returns new parameter values.

Run: python examples/views_demo.py
Prints one JSON document: the view definitions, the content of each view, and the
JSON of each result as the platform receives it. None of these results uploads a
file, so the example needs no platform.
"""
import datetime
import io
import json

import matplotlib
import pandas as pd  # type: ignore[import-untyped]
import plotly.graph_objects as go  # type: ignore[import-untyped]

from hadrel.core import Color, HadrelController
from hadrel.result import SetParamsResult
from hadrel.views import (DataGroup, DataItem, DataStatus, DataView, ImageResult, ImageView, MapCircle,
                          MapEntityLink, MapLabel, MapLegend, MapPoint, MapPolygon, MapPolyline, MapView,
                          PlotlyResult, PlotlyView, Summary, SummaryItem, TableCell, TableHeader, TableResult,
                          TableView)

matplotlib.use("Agg")
from matplotlib.figure import Figure  # noqa: E402  (after choosing the drawing backend)

SITE = MapPoint(52.0907, 5.1214, title="Site", description="Foundation of the new bridge", identifier="site",
                entity_links=[MapEntityLink("Bridge design", 12)], icon="star")
CHECKED = Color(0, 160, 80)
FAILED = Color(220, 40, 40)

data_view = DataView("Checks", duration_guess=2, description="Bearing capacity of each pile")
map_view = MapView("Site map")
table_view = TableView("Piles")
summary = Summary(utilisation=SummaryItem("Highest utilisation", float, "data_view", "checks.highest", suffix="%"))

PILES = [  # name, latitude, longitude, load (kN), capacity (kN), installed
    ("P1", 52.0905, 5.1210, 820.0, 1000.0, datetime.date(2024, 3, 4)),
    ("P2", 52.0906, 5.1218, 910.0, 1000.0, datetime.date(2024, 3, 5)),
    ("P3", 52.0909, 5.1212, 1040.0, 1000.0, None),
]


def utilisation(load, capacity):
    return 100 * load / capacity


def data_content():
    per_pile = DataGroup(**{
        name: DataItem(name, utilisation(load, capacity), suffix="%", number_of_decimals=1,
                       status=DataStatus.SUCCESS if load <= capacity else DataStatus.ERROR,
                       status_message="" if load <= capacity else "Capacity exceeded")
        for name, _, _, load, capacity, _ in PILES})
    highest = max(utilisation(load, capacity) for *_, load, capacity, _ in PILES)
    checks = DataItem("Checks", subgroup=DataGroup(
        highest=DataItem("Highest utilisation", highest, suffix="%", number_of_decimals=1),
        piles=DataItem("Piles", subgroup=per_pile)))
    group = DataGroup(checks=checks)
    summary._validate({"data_view": data_view})
    group["checks"].subgroup["highest"]._validate(summary["utilisation"], "utilisation")
    return group._serialize()


def map_content():
    piles = [MapPoint(lat, lon, title=name, identifier=name, size="small",
                      color=CHECKED if load <= capacity else FAILED)
             for name, lat, lon, load, capacity, _ in PILES]
    pit = MapPolygon([MapPoint(52.0903, 5.1205), MapPoint(52.0911, 5.1205), MapPoint(52.0911, 5.1223),
                      MapPoint(52.0903, 5.1223)], fill_opacity=0.2, title="Excavation")
    road = MapPolyline(MapPoint(52.0899, 5.1195), MapPoint(52.0905, 5.1214), MapPoint(52.0915, 5.1230),
                       stroke_width=4, dash_size=2, gap_size=1, title="Access road")
    zone = MapCircle(SITE, 150, num_edges=32, fill_opacity=0.1, stroke_opacity=0.6, title="Vibration zone")
    features = [SITE, *piles, pit, road, zone]
    legend = MapLegend([(CHECKED, "Pile checked"), (FAILED, "Pile over capacity")])
    labels = [MapLabel(52.0912, 5.1214, "Bridge", 16)]
    return {"type": "FeatureCollection", "features": [feature._geojson for feature in features],
            "legend": legend._serialize(), "labels": [label._serialize() for label in labels]}


def table_content():
    headers = [TableHeader("Pile", align="left", width=80), TableHeader("Load", num_decimals=0, flex=1),
               TableHeader("Capacity", num_decimals=0, flex=1), TableHeader("Installed", align="center")]
    rows = [[TableCell(name, text_style="bold"), TableCell(load),
             TableCell(capacity, background_color=None if load <= capacity else FAILED), TableCell(installed)]
            for name, _, _, load, capacity, installed in PILES]
    for column, header in enumerate(headers):
        types = {row[column]._get_inferred_type() for row in rows} - {None}
        header._data_type = types.pop() if len(types) == 1 else None
    return {"columns": [header._serialize(column_index=i) for i, header in enumerate(headers)],
            "rows": [[cell._serialize() for cell in row] for row in rows]}


class Controller(HadrelController):
    """The app's controller: view methods that return results, and the method behind the
    set-params button `SetParamsButton("Use the default loads", method="default_loads")`."""

    @PlotlyView("Utilisation chart")
    def utilisation_chart(self, params, **kwargs):
        names = [name for name, *_ in PILES]
        figure = go.Figure(go.Bar(x=names, y=[utilisation(load, capacity) for *_, load, capacity, _ in PILES]),
                           layout={"title": {"text": "Utilisation per pile (%)"}, "yaxis": {"range": [0, 120]}})
        return PlotlyResult(figure)

    @ImageView("Pile plan")
    def pile_plan(self, params, **kwargs):
        figure = Figure(figsize=(3, 3))
        axes = figure.add_subplot()
        for name, lat, lon, load, capacity, _ in PILES:
            axes.scatter(lon, lat, color="green" if load <= capacity else "red")
            axes.annotate(name, (lon, lat))
        image = io.BytesIO()
        figure.savefig(image, format="png")
        return ImageResult(image)

    @TableView("Piles")
    def pile_table(self, params, **kwargs):
        frame = pd.DataFrame({"load (kN)": [load for *_, load, _, _ in PILES],
                              "capacity (kN)": [capacity for *_, capacity, _ in PILES],
                              "installed": [installed for *_, installed in PILES]},
                             index=[name for name, *_ in PILES])
        return TableResult(frame, enable_column_autosizing=True)

    def default_loads(self, params, **kwargs):
        return SetParamsResult({"loads": {name: 800.0 for name, *_ in PILES},
                                "checks": {"checked_on": datetime.date(2024, 3, 6), "colour": CHECKED}})


def results_content():
    """Each method called as the platform calls it, and its result's JSON."""
    controller = Controller()
    views = {name: getattr(Controller, name)(controller, params={})._serialize()
             for name in ("utilisation_chart", "pile_plan", "pile_table")}
    return {"views": views, "buttons": {"default_loads": controller.default_loads(params={})._serialize()}}


def main() -> None:
    document = {
        "views": {"data_view": data_view._serialize(), "map_view": map_view._serialize(),
                  "table_view": table_view._serialize()},
        "summary": summary._serialize(),
        "data": data_content(),
        "map": map_content(),
        "table": table_content(),
        "results": results_content(),
    }
    print(json.dumps(document, indent=2, allow_nan=False))


if __name__ == "__main__":
    main()
