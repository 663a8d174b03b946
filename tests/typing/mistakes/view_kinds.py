"""Every view kind refuses a method that returns another kind's result, however the kind is typed: each marked line
is one."""
from hadrel.core import HadrelController
from hadrel.views import (AutodeskView, DataResult, DataView, GeoJSONAndDataView, GeoJSONResult, GeoJSONView,
                          GeometryAndDataView, GeometryResult, GeometryView, IFCAndDataResult, IFCAndDataView,
                          IFCResult, IFCView, ImageAndDataResult, ImageAndDataView, ImageResult, ImageView,
                          MapAndDataResult, MapAndDataView, MapResult, MapView, PDFView, PlotlyAndDataResult,
                          PlotlyAndDataView, PlotlyResult, PlotlyView, TableResult, TableView, View, WebAndDataResult,
                          WebAndDataView, WebResult, WebView)


def standard_view(label: str) -> "View[DataResult]":
    return DataView(label, description="Computed by the app's standard checks")


class ChecksView(DataView):
    """A kind of the app's own, built on one of the package's."""


class Controller(HadrelController):
    @GeometryView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def geometry_view(self, params, **kwargs) -> DataResult:
        raise NotImplementedError

    @DataView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def data_view(self, params, **kwargs) -> GeometryResult:
        raise NotImplementedError

    @GeometryAndDataView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def geometry_and_data_view(self, params, **kwargs) -> GeometryResult:
        raise NotImplementedError

    @GeoJSONView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def geojson_view(self, params, **kwargs) -> DataResult:
        raise NotImplementedError

    @GeoJSONAndDataView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def geojson_and_data_view(self, params, **kwargs) -> GeoJSONResult:
        raise NotImplementedError

    @MapView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def map_view(self, params, **kwargs) -> MapAndDataResult:
        raise NotImplementedError

    @MapAndDataView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def map_and_data_view(self, params, **kwargs) -> MapResult:
        raise NotImplementedError

    @ImageView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def image_view(self, params, **kwargs) -> ImageAndDataResult:
        raise NotImplementedError

    @ImageAndDataView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def image_and_data_view(self, params, **kwargs) -> ImageResult:
        raise NotImplementedError

    @WebView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def web_view(self, params, **kwargs) -> WebAndDataResult:
        raise NotImplementedError

    @WebAndDataView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def web_and_data_view(self, params, **kwargs) -> WebResult:
        raise NotImplementedError

    @PlotlyView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def plotly_view(self, params, **kwargs) -> PlotlyAndDataResult:
        raise NotImplementedError

    @PlotlyAndDataView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def plotly_and_data_view(self, params, **kwargs) -> PlotlyResult:
        raise NotImplementedError

    @PDFView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def pdf_view(self, params, **kwargs) -> WebResult:
        raise NotImplementedError

    @IFCView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def ifc_view(self, params, **kwargs) -> IFCAndDataResult:
        raise NotImplementedError

    @IFCAndDataView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def ifc_and_data_view(self, params, **kwargs) -> IFCResult:
        raise NotImplementedError

    @TableView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def table_view(self, params, **kwargs) -> DataResult:
        raise NotImplementedError

    @AutodeskView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: another kind's result
    def autodesk_view(self, params, **kwargs) -> WebResult:
        raise NotImplementedError

    @standard_view("View")  # mistake mypy[type-var] pyright[reportArgumentType]: a data view typed through the base
    def standard_table_view(self, params, **kwargs) -> TableResult:
        raise NotImplementedError

    @ChecksView("View")  # mistake mypy[type-var] pyright[reportArgumentType]: a subclass of a data view
    def checks_table_view(self, params, **kwargs) -> TableResult:
        raise NotImplementedError
