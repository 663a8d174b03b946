"""A controller's view methods with the mistakes a type checker must catch: each marked line is one."""
from hadrel.core import HadrelController
from hadrel.views import (AutodeskResult, DataGroup, DataResult, DataView, GeoJSONResult, GeoJSONView, MapResult,
                          MapView, TableResult, TableView, WebView)


class Controller(HadrelController):
    @DataView("Checks")
    def checks(self, params, *, section: int = 1, **kwargs) -> DataResult:
        return DataResult(DataGroup())

    @TableView("Piles")  # mistake mypy[arg-type] pyright[reportArgumentType]: a table view returns a table
    def piles(self, params, **kwargs) -> DataResult:
        return DataResult(DataGroup())

    @TableView("Loads")  # mistake pyright[reportArgumentType]: the result inferred is another view's
    def loads(self, params, **kwargs):
        return DataResult(DataGroup())

    @GeoJSONView("Site")
    def site(self, params, **kwargs) -> MapResult:
        return MapResult([])

    @MapView("Plan")  # mistake mypy[arg-type] pyright[reportArgumentType]: a map view needs map features
    def plan(self, params, **kwargs) -> GeoJSONResult:
        return GeoJSONResult({"type": "FeatureCollection", "features": []})

    @WebView("Model")  # mistake mypy[arg-type] pyright[reportArgumentType]: a viewer's result is not a web page
    def model(self, params, **kwargs) -> AutodeskResult:
        return AutodeskResult("urn:model", access_token="token")


checks: DataResult = Controller().checks({}, section=2)
Controller().checks({}, section="2")  # mistake mypy[arg-type] pyright[reportArgumentType]: the method's own keyword
table: TableResult = Controller().checks({})  # mistake mypy[assignment] pyright[reportAssignmentType]: a data result
site: GeoJSONResult = Controller().site({})
