"""A controller whose methods carry view and params-from-file declarations, as an app module declares it."""
from hadrel.core import HadrelController, ParamsFromFile
from hadrel.views import DataGroup, DataItem, DataResult, DataView

calls = []


class BaseController(HadrelController):
    @DataView("Inherited")
    def inherited_view(self, params, **kwargs):
        return DataResult(DataGroup(DataItem("Inherited", 1)))


class Controller(BaseController):
    @DataView("Data")
    def data_view(self, params, **kwargs):
        calls.append((self, params, kwargs))
        return DataResult(DataGroup(DataItem("Width", params["width"])))

    @ParamsFromFile(file_types=[".txt"])
    def process_file(self, file, **kwargs):
        return {"width": float(file.getvalue())}
