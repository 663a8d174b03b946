"""An app's controller and view content that use every view kind, building block and result as their declarations
allow: numbers as int and as float, text and bytes where both are taken, every literal option, tuples where any
sequence is taken, the optional arguments given and left out."""
import datetime
import io
from collections.abc import Sequence
from typing import assert_type

from hadrel.core import Color, File, HadrelController
from hadrel.external.autodesk import AutodeskFile
from hadrel.geometry import CircularExtrusion, GeoPoint, GeoPolygon, GeoPolyline, Group, Line, Material, Point, Polygon
from hadrel.testing import mock_View
from hadrel.views import (AutodeskResult, AutodeskView, DataGroup, DataItem, DataResult, DataStatus, DataView,
                          GeoJSONAndDataResult, GeoJSONAndDataView, GeoJSONResult, GeoJSONView, GeometryAndDataResult,
                          GeometryAndDataView, GeometryResult, GeometryView, IFCAndDataResult, IFCAndDataView,
                          IFCResult, IFCView, ImageAndDataResult, ImageAndDataView, ImageResult, ImageView,
                          InteractionEvent, Label, MapAndDataResult, MapAndDataView, MapCircle, MapEntityLink,
                          MapFeature, MapLabel, MapLegend, MapLine, MapPoint, MapPolygon, MapPolyline, MapResult,
                          MapView, PDFResult, PDFView, PlotlyAndDataResult, PlotlyAndDataView, PlotlyResult,
                          PlotlyView, Summary, SummaryItem, TableCell, TableHeader, TableResult, TableView, View,
                          WebAndDataResult, WebAndDataView, WebResult, WebView)

RED = Color(200, 0, 0)
FIGURE = {"data": [{"type": "bar", "x": ["a", "b"], "y": [1, 2.5]}], "layout": {}}
SVG = io.StringIO("<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'/>")
PNG = io.BytesIO(b"\x89PNG\r\n\x1a\n")
GEOJSON = {"type": "FeatureCollection", "features": []}

data = DataGroup(
    DataItem("Load", 820, suffix="kN", number_of_decimals=0, status=DataStatus.SUCCESS, status_message="fine",
             explanation_label="The design load", prefix="F ="),
    DataItem("Ratio", 0.75, status=DataStatus.WARNING),
    DataItem("Passed", True, status=DataStatus.ERROR),
    DataItem("Soil", "clay", status=DataStatus.INFO),
    DataItem("Details", None, DataGroup(DataItem("Depth", 2)), number_of_decimals=None),
    DataItem(label="Empty"),
    capacity=DataItem("Capacity", 910.5),
)
data.add(DataItem("Extra", 1), DataItem("More", 2.5))
merged = DataGroup.from_data_groups((data, DataGroup(other=DataItem("Other", "x"))))
subgroup: DataGroup = DataItem("Group", 1, DataGroup()).subgroup

link = MapEntityLink("Pile 1", 7)
point = MapPoint(52, 5, 0.5, icon="circle", size="large", title="Pile 1", description="A pile", color=RED,
                 entity_links=(link,), identifier=1)
second = MapPoint(52.1, 5.1, identifier="second")
from_geo = MapPoint.from_geo_point(GeoPoint(52.0, 5.0), icon="pin", size="small", alt=1, title="From a geo point",
                                   description="", color=RED, entity_links=[link], identifier="geo")
polyline = MapPolyline(point, second, from_geo, stroke_opacity=0.5, stroke_width=2, dash_size=1.5, gap_size=1,
                       title="Route", description="Along the piles", color=RED, entity_links=(link,), identifier=2)
from_polyline = MapPolyline.from_geo_polyline(GeoPolyline(GeoPoint(52, 5), GeoPoint(52.1, 5.1)), stroke_width=1.5)
dashed_from_polyline = MapPolyline.from_geo_polyline(
    GeoPolyline(GeoPoint(52, 5), GeoPoint(52.2, 5)), stroke_opacity=0.5, stroke_width=2, dash_size=1.5, gap_size=1,
    title="Track", description="", color=RED, entity_links=(link,), identifier=6)
line = MapLine(point, second, stroke_opacity=1, stroke_width=3.5, dash_size=2, gap_size=0.5, title="Line",
               description="", color=RED, entity_links=[], identifier=3)
hole = MapPolygon([MapPoint(52.01, 5.01), MapPoint(52.02, 5.02), MapPoint(52.01, 5.02)])
polygon = MapPolygon((point, second, from_geo), holes=(hole,), fill_opacity=0.3, stroke_opacity=1, stroke_width=1,
                     dash_size=2, gap_size=2, title="Site", description="The site", color=RED, entity_links=(link,),
                     identifier=4)
from_polygon = MapPolygon.from_geo_polygon(GeoPolygon(GeoPoint(52, 5), GeoPoint(52.1, 5.1), GeoPoint(52, 5.1)),
                                           holes=[hole], fill_opacity=1)
styled_from_polygon = MapPolygon.from_geo_polygon(
    GeoPolygon(GeoPoint(52, 5), GeoPoint(52.2, 5.2), GeoPoint(52, 5.2)), holes=(hole,), fill_opacity=0.5,
    stroke_opacity=1, stroke_width=1.5, dash_size=2, gap_size=0.5, title="Plot", description="The plot", color=RED,
    entity_links=[link], identifier="plot")
circle = MapCircle(point, 10, num_edges=32, fill_opacity=0.2, stroke_opacity=0.8, stroke_width=2.5, dash_size=1,
                   gap_size=1.5, title="Reach", description="", color=RED, entity_links=(link,), identifier=5)
wide_circle = MapCircle(second, 12.5)
features = (point, second, polyline, line, polygon, circle, from_geo, from_polyline, from_polygon, wide_circle,
            dashed_from_polyline, styled_from_polygon)
legend = MapLegend(((RED, "Pile"), (Color.black(), "Route")))
legend_from_list = MapLegend([(RED, "Pile")])
labels = (MapLabel(52, 5, "Site", 12, fixed_size=True), MapLabel(52.1, 5.1, "North", 10.5))
interaction_groups = {"piles": (point, 2, "second"), "routes": [polyline]}
latitude: float = point.lat

cube = Polygon((Point(0, 0), Point(1, 0.5), Point(1, 1, 2.5)), material=Material("concrete", color=RED, opacity=0.5,
                                                                                  metalness=1, roughness=0))
pile = CircularExtrusion(0.5, Line(Point(0, 0, 0), Point(0, 0, -10.5)), material=Material())
scene = Group([cube, pile])
labels_3d = (Label(Point(0, 0, 1), "Pile 1", "second line", size_factor=2, color=RED), Label(Point(1.5, 2, 0), "A"))

cells = [[TableCell(1, text_color=RED, background_color=Color.white(), text_style="bold"),
          TableCell(2.5, text_style="italic"), TableCell("text", text_style=None), TableCell(True),
          TableCell(datetime.date(2024, 3, 6)), TableCell(datetime.datetime(2024, 3, 6, 12, 0)), TableCell(None)],
         (3, 4.5, "more", False, datetime.date(2024, 3, 7), datetime.datetime(2024, 3, 7), None)]
columns = (TableHeader("Load", align="center", num_decimals=1, width=120, min_width=50, max_width=200),
           TableHeader("Ratio", align="left", flex=2), TableHeader("Name", align="right", flex=1.5),
           TableHeader("Passed", align=TableHeader._ALIGN.LEFT), "Date", TableHeader(title="Time"), "Empty")
rows = [TableHeader("First"), "Second"]

summary = Summary(load=SummaryItem("Load", float, "data_view", "capacity", suffix="kN", prefix="F ="),
                  soil=SummaryItem("Soil", str, "data_view", "soil"))


def visible_when_tall(params, **kwargs):
    return True


def visible_for_any_entity(**kwargs) -> bool:
    return kwargs["params"] is not None


def visible_for_an_entity(params, *, entity_id: int = 0, **kwargs) -> bool:
    return entity_id > 0


# The platform chooses the further keyword arguments that it passes, so a callback or a view method may require one.
def visible_for_the_entity(params, entity_id, **kwargs) -> bool:
    return entity_id > 0


def visible_for_the_entity_by_name(params, *, entity_id: int, **kwargs) -> bool:
    return entity_id > 0


# A kind may be typed through the base, by the result that it wants (the runtime's View takes no subscript, hence the
# quotes), or be a subclass of one of the package's kinds.
def standard_view(label: str) -> "View[DataResult]":
    return DataView(label, description="Computed by the app's standard checks")


def site_view(label: str) -> "View[GeoJSONResult]":
    return GeoJSONView(label, update_label="Update the site")


class ChecksView(DataView):
    """A kind of the app's own, built on one of the package's."""


class Controller(HadrelController):
    summary = summary

    @GeometryView("3D model", 2, description="The wall in 3-D", update_label="Update", view_mode="3D",
                  default_shadow=True, up_axis="Z", x_axis_to_right=True, visible=visible_when_tall)
    def geometry_view(self, params, **kwargs):
        return GeometryResult(scene, labels_3d, geometry_type="gltf")

    @GeometryView("Plan", view_mode="2D", up_axis="Z", visible=visible_for_an_entity)
    def plan_view(self, params, **kwargs):
        return GeometryResult([cube, pile])

    @GeometryView("Side", up_axis="Y", x_axis_to_right=True, visible=False)
    def side_view(self, params, **kwargs):
        return GeometryResult(File.from_data(b"glTF"), geometry_type="gltf")

    @GeometryAndDataView("Model and data", 3, description="", update_label="Go", view_mode="2D",
                         default_shadow=False, up_axis="Z", x_axis_to_right=None, visible=True)
    def geometry_and_data_view(self, params, **kwargs):
        return GeometryAndDataResult((cube,), data, labels=list(labels_3d), geometry_type="gltf")

    @GeometryAndDataView("Side and data", view_mode="3D", up_axis="Y", x_axis_to_right=True)
    def side_and_data_view(self, params, **kwargs):
        return GeometryAndDataResult(scene, data)

    @DataView("Data", description="Checks", update_label="Refresh", visible=visible_when_tall, colour="red")
    def data_view(self, params, **kwargs):
        return DataResult(data)

    @GeoJSONView("GeoJSON")
    def geojson_view(self, params, **kwargs):
        return GeoJSONResult(GEOJSON, list(labels), legend, interaction_groups=interaction_groups)

    @GeoJSONView("Map as GeoJSON", visible=lambda params, **kwargs: bool(params))
    def map_as_geojson_view(self, params, **kwargs) -> MapResult:
        return MapResult(features)

    @GeoJSONAndDataView("Map and data as GeoJSON", visible=lambda **kwargs: True)
    def map_and_data_as_geojson_view(self, params, **kwargs) -> MapAndDataResult:
        return MapAndDataResult(features, data)

    @DataView("Checks of a section", visible=visible_for_any_entity)
    def section_checks_view(self, params, *, section: int = 1, **kwargs) -> DataResult:
        return DataResult(DataGroup(DataItem("Section", section)))

    @DataView("Checks of the entity", visible=visible_for_the_entity)
    def entity_checks_view(self, params, entity_id, **kwargs) -> DataResult:
        return DataResult(DataGroup(DataItem("Entity", entity_id)))

    @GeometryView("Entity in 3-D", visible=visible_for_the_entity_by_name)
    def entity_geometry_view(self, params, *, entity_id: int, **kwargs) -> GeometryResult:
        return GeometryResult([cube])

    @TableView("Table of the entity", visible=lambda params, entity_id, **kwargs: entity_id > 0)
    def entity_table_view(self, params, entity_id, **kwargs):
        return TableResult([[entity_id]])

    @MapView("Map of the entity", visible=lambda params, *, entity_id, **kwargs: entity_id > 0)
    def entity_map_view(self, params, *, entity_id, **kwargs):
        return MapResult(features)

    @GeoJSONAndDataView("GeoJSON and data")
    def geojson_and_data_view(self, params, **kwargs):
        return GeoJSONAndDataResult(GEOJSON, data, labels, legend_from_list, interaction_groups={})

    @MapView("Map", 1)
    def map_view(self, params, **kwargs):
        return MapResult(features, labels, legend, interaction_groups=interaction_groups)

    @MapAndDataView("Map and data")
    def map_and_data_view(self, params, **kwargs):
        return MapAndDataResult(list(features), data, labels=labels, legend=legend, interaction_groups=None)

    @ImageView("Image")
    def image_view(self, params, **kwargs):
        return ImageResult(SVG)

    @ImageView("Image from bytes")
    def png_view(self, params, **kwargs):
        return ImageResult(PNG)

    @ImageAndDataView("Image and data")
    def image_and_data_view(self, params, **kwargs):
        return ImageAndDataResult(File.from_data("<svg/>"), data)

    @WebView("Web")
    def web_view(self, params, **kwargs):
        return WebResult(html="<p>Hello</p>")

    @WebView("Web page")
    def web_page_view(self, params, **kwargs):
        return WebResult(url="https://example.com")

    @WebAndDataView("Web and data")
    def web_and_data_view(self, params, **kwargs):
        return WebAndDataResult(html=io.StringIO("<p>Hi</p>"), data=data)

    @WebAndDataView("Web file and data")
    def web_file_and_data_view(self, params, **kwargs):
        return WebAndDataResult(html=File.from_data("<p/>"), url=None, data=None)

    @PlotlyView("Chart")
    def plotly_view(self, params, **kwargs):
        return PlotlyResult(FIGURE)

    @PlotlyView("Chart from JSON")
    def plotly_json_view(self, params, **kwargs):
        return PlotlyResult('{"data": [], "layout": {}}')

    @PlotlyAndDataView("Chart and data")
    def plotly_and_data_view(self, params, **kwargs):
        return PlotlyAndDataResult(FIGURE, data)

    @PDFView("Report")
    def pdf_view(self, params, **kwargs):
        return PDFResult(file=File.from_data(b"%PDF-1.4"))

    @PDFView("Report online")
    def pdf_url_view(self, params, **kwargs):
        return PDFResult(url="https://example.com/report.pdf")

    @IFCView("Building")
    def ifc_view(self, params, **kwargs):
        return IFCResult(File.from_data("ISO-10303-21;"))

    @IFCAndDataView("Building and data")
    def ifc_and_data_view(self, params, **kwargs):
        return IFCAndDataResult(File.from_data(b"ISO-10303-21;"), data)

    @TableView("Table")
    def table_view(self, params, **kwargs):
        return TableResult(cells, column_headers=columns, row_headers=rows, enable_sorting_and_filtering=True,
                           enable_column_autosizing=True, show_index=False, index_header=TableHeader("Pile"))

    @AutodeskView("Building model")
    def autodesk_view(self, params, **kwargs):
        return AutodeskResult(AutodeskFile("https://acc.autodesk.com/docs/files/projects/b.1/items/urn:2"),
                              access_token="token")

    @AutodeskView("Building model by its address")
    def autodesk_url_view(self, params, **kwargs):
        return AutodeskResult("https://acc.autodesk.com/docs/files/projects/b.1/items/urn:2", access_token="token")

    @standard_view("Standard checks")
    def standard_checks_view(self, params, **kwargs) -> DataResult:
        return DataResult(data)

    @site_view("Site on a map")
    def site_map_view(self, params, **kwargs) -> MapResult:
        return MapResult(features)

    @ChecksView("Checks of a pile", visible=visible_for_an_entity)
    def pile_checks_view(self, params, *, pile: int = 1, **kwargs) -> DataResult:
        return DataResult(DataGroup(DataItem("Pile", pile)))

    @TableView("Plain table", visible=True)
    def plain_table_view(self, params, **kwargs):
        return TableResult([[1, 2.5], ["a", None]], column_headers=["A", "B"], enable_sorting_and_filtering=None)


# The platform calls a view method through the class, with the controller first; the test doubles let an app's test
# call it on a controller as a plain method.
controller = Controller()
table_result: TableResult = Controller.table_view(controller, params={})


@mock_View(Controller)
def test_the_views() -> tuple[DataResult, GeoJSONResult]:
    data_result: DataResult = Controller().data_view(params={})
    geojson_result: GeoJSONResult = Controller().geojson_view({})
    # A view method keeps the result it declares, a subclass of its kind's result included.
    map_result = Controller().map_as_geojson_view(params={})
    assert_type(map_result, MapResult)
    shown: Sequence[MapFeature] = map_result.features
    map_and_data = Controller().map_and_data_as_geojson_view({})
    assert_type(map_and_data, MapAndDataResult)
    shown_beside_data: Sequence[MapFeature] = map_and_data.features
    checks: DataResult = Controller().section_checks_view({}, section=2)
    entity_checks: DataResult = Controller().entity_checks_view({}, 7)
    entity_geometry: GeometryResult = Controller().entity_geometry_view(params={}, entity_id=7)
    standard_checks: DataResult = Controller().standard_checks_view({})
    assert_type(Controller().site_map_view(params={}), MapResult)
    pile_checks: DataResult = Controller().pile_checks_view({}, pile=2)
    return data_result, geojson_result


test_the_views()
event = InteractionEvent("map_select", [1, "second"])
ImageResult.from_path("image.png")
PDFResult.from_path(b"report.pdf")
WebResult.from_path("page.html")
