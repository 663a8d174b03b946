"""The views module as a whole: its public names, logger, declarations and load."""
import collections
import sys
import textwrap

import pytest
import hadrel_test_child_process as child_process

import hadrel.views as views
from hadrel.core import _Result

PUBLIC_NAMES = [
    "AutodeskResult", "AutodeskView", "DataGroup", "DataItem", "DataResult", "DataStatus", "DataView",
    "GeoJSONAndDataResult", "GeoJSONAndDataView", "GeoJSONResult", "GeoJSONView", "GeometryAndDataResult",
    "GeometryAndDataView", "GeometryResult", "GeometryView", "IFCAndDataResult", "IFCAndDataView", "IFCResult",
    "IFCView", "ImageAndDataResult", "ImageAndDataView", "ImageResult", "ImageView", "InteractionEvent", "Label",
    "MapAndDataResult", "MapAndDataView", "MapCircle", "MapEntityLink", "MapFeature", "MapLabel", "MapLegend",
    "MapLine", "MapPoint", "MapPolygon", "MapPolyline", "MapResult", "MapView", "PDFResult", "PDFView",
    "PlotlyAndDataResult", "PlotlyAndDataView", "PlotlyResult", "PlotlyView", "Summary", "SummaryItem", "TableCell",
    "TableHeader", "TableResult", "TableView", "WebAndDataResult", "WebAndDataView", "WebResult", "WebView",
]


def test_public_names_and_logger():
    assert views.__all__ == PUBLIC_NAMES
    namespace = {}
    exec("from hadrel.views import *", namespace)
    assert sorted(set(namespace) - {"__builtins__"}) == PUBLIC_NAMES
    assert "View" not in views.__all__ and isinstance(views.View, type)
    assert views.logger.name == "hadrel.views"


@pytest.mark.parametrize("cls, bases", [
    ("DataGroup", (dict,)),
    ("Summary", (collections.OrderedDict,)),
    ("MapPoint", ("MapFeature",)),
    ("MapLine", ("MapPolyline",)),
    ("MapResult", ("GeoJSONResult",)),
    ("MapAndDataResult", ("GeoJSONAndDataResult",)),
    ("AutodeskResult", ("_ViewResult",)),
    ("_DataSubResult", ("_SubResult",)),
])
def test_declared_bases(cls, bases):
    expected = tuple(getattr(views, base) if isinstance(base, str) else base for base in bases)
    assert getattr(views, cls).__bases__ == expected


RESULTS = {
    "GeometryResult": "geometry", "GeometryAndDataResult": "geometry_and_data", "DataResult": "data",
    "ImageResult": "image", "ImageAndDataResult": "image_and_data", "GeoJSONResult": "geojson",
    "GeoJSONAndDataResult": "geojson_and_data", "MapResult": "geojson", "MapAndDataResult": "geojson_and_data",
    "WebResult": "web", "WebAndDataResult": "web_and_data", "PlotlyResult": "plotly",
    "PlotlyAndDataResult": "plotly_and_data", "PDFResult": "pdf", "IFCResult": "ifc", "IFCAndDataResult": "ifc_and_data",
    "TableResult": "table", "AutodeskResult": "web",
}


def test_result_classes_name_their_view_type_on_the_class():
    assert {name: getattr(views, name)._view_type_name for name in RESULTS} == RESULTS
    assert "_view_type_name" not in vars(views.MapResult)
    assert all(issubclass(getattr(views, name), views._ViewResult) for name in RESULTS)
    with pytest.raises(NotImplementedError):
        views._ViewResult._view_type_name.fget(None)
    assert issubclass(views._SubResult, _Result) and not issubclass(views._ViewResult, _Result)
    assert [views.__dict__[name]._type for name in ("_DataSubResult", "_GeometrySubResult", "_ImageSubResult",
                                                     "_GeoJSONSubResult", "_WebSubResult", "_PlotlySubResult",
                                                     "_PDFSubResult", "_IFCSubResult", "_TableSubResult")] == [
        "data", "geometry", "image", "geojson", "web", "plotly", "pdf", "ifc", "table"]


def test_declarations_come_in_order():
    order = [name for name in vars(views) if isinstance(getattr(views, name), type)]
    assert order.index("DataStatus") < order.index("DataItem") < order.index("DataGroup") < order.index("MapEntityLink")
    assert order.index("MapFeature") < order.index("MapPoint") < order.index("MapPolyline") < order.index("MapLine")
    assert order.index("Label") < order.index("TableCell") < order.index("_SubResult") < order.index("_ViewResult")
    assert order.index("AutodeskResult") < order.index("SummaryItem") < order.index("Summary") < order.index("View")
    assert order.index("TableView") < order.index("InteractionEvent") < order.index("AutodeskView")


def test_the_module_loads_without_pandas_and_plotly():
    script = textwrap.dedent("""
        import sys
        sys.modules["pandas"] = None
        sys.modules["plotly"] = None
        import hadrel.views
        print(sorted(name for name in ("pandas", "plotly") if sys.modules.get(name) is not None))
    """)
    completed = child_process.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert completed.returncode == 0, completed.stderr
    assert completed.stdout.strip() == "[]"
