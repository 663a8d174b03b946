"""A controller's view methods with the mistakes a type checker must catch: each marked line is one."""
from hadrel.core import HadrelController
from hadrel.testing import mock_View
from hadrel.views import (AutodeskResult, DataGroup, DataResult, DataView, GeoJSONResult, GeoJSONView, GeometryResult,
                          GeometryView, MapResult, MapView, TableResult, TableView, WebView)


def visible_without_kwargs(params) -> bool:
    return True


class Controller(HadrelController):
    @DataView("Checks")
    def checks(self, params, *, section: int = 1, **kwargs) -> DataResult:
        return DataResult(DataGroup())

    @TableView("Piles")  # mistake mypy[type-var] pyright[reportArgumentType]: a table view returns a table
    def piles(self, params, **kwargs) -> DataResult:
        return DataResult(DataGroup())

    @TableView("Loads")  # mistake pyright[reportArgumentType]: the result inferred is another view's
    def loads(self, params, **kwargs):
        return DataResult(DataGroup())

    @GeoJSONView("Site")
    def site(self, params, **kwargs) -> MapResult:
        return MapResult([])

    @MapView("Plan")  # mistake mypy[type-var] pyright[reportArgumentType]: a map view needs map features
    def plan(self, params, **kwargs) -> GeoJSONResult:
        return GeoJSONResult({"type": "FeatureCollection", "features": []})

    @WebView("Model")  # mistake mypy[type-var] pyright[reportArgumentType]: a viewer's result is not a web page
    def model(self, params, **kwargs) -> AutodeskResult:
        return AutodeskResult("urn:model", access_token="token")

    # mypy takes a view method or a visibility callback without **kwargs, as it must to take one that requires a
    # further keyword argument: only basedpyright refuses these four.
    @DataView("Soil")  # mistake pyright[reportArgumentType]: a view method takes **kwargs
    def soil(self, params) -> DataResult:
        return DataResult(DataGroup())

    @GeometryView("Wall", x_axis_to_right=True)  # mistake pyright[reportArgumentType]: a view method takes **kwargs
    def wall(self, params, *, section: int = 1):
        return GeometryResult([])

    @DataView("Loads by case", visible=visible_without_kwargs)  # mistake pyright[reportArgumentType]: a visibility callback takes **kwargs
    def loads_by_case(self, params, **kwargs) -> DataResult:
        return DataResult(DataGroup())

    @GeometryView("Piles in 3-D", x_axis_to_right=True, visible=lambda params: True)  # mistake pyright[reportArgumentType]: a visibility callback takes **kwargs
    def piles_in_3d(self, params, **kwargs) -> GeometryResult:
        return GeometryResult([])


# The platform calls a view method through the class, with the controller first.
controller = Controller()
checks: DataResult = Controller.checks(controller, params={}, section=2)
Controller.checks(controller, params={}, section="2")  # mistake mypy[arg-type] pyright[reportArgumentType]: the method's own keyword
table: TableResult = Controller.checks(controller, params={})  # mistake mypy[assignment] pyright[reportAssignmentType]: a data result
site: MapResult = Controller.site(controller, params={})


# A test of the app calls its view methods on a controller while mock_View stands in for the platform.
@mock_View(Controller)
def test_the_checks() -> None:
    checks: DataResult = Controller().checks({}, section=2)
    Controller().checks({}, section="2")  # mistake mypy[arg-type] pyright[reportArgumentType]: the method's own keyword
    site: GeoJSONResult = Controller().site(params={})
    plan: MapResult = Controller().site(params={})


test_the_checks()
