"""The view result protocol: the JSON envelope, the view type names, the summary check
passed on to the sub-results, and the registry through which stored results are read back."""
import io

import pytest

from hadrel import views
from hadrel.core import _Result, _get_view_result_types
from hadrel.platform_api import FileResource
from hadrel.views import (DataGroup, DataItem, DataResult, GeoJSONAndDataResult, IFCAndDataResult,
                          ImageAndDataResult, MapAndDataResult, MapResult, PDFResult, PlotlyAndDataResult, Summary,
                          SummaryItem, TableResult, WebAndDataResult)

SUB_RESULTS = {"data": "_DataSubResult", "geometry": "_GeometrySubResult", "image": "_ImageSubResult",
               "geojson": "_GeoJSONSubResult", "web": "_WebSubResult", "plotly": "_PlotlySubResult",
               "pdf": "_PDFSubResult", "ifc": "_IFCSubResult", "table": "_TableSubResult"}


def test_every_sub_result_kind_is_registered_under_its_type():
    registry = _get_view_result_types()
    for kind, class_name in SUB_RESULTS.items():
        assert registry[kind] is getattr(views, class_name) and registry[kind]._type == kind


def test_the_bases():
    assert issubclass(views._SubResult, _Result) and not issubclass(views._ViewResult, _Result)
    assert views._SubResult.__abstractmethods__ == {"_serialize", "_deserialize"}
    with pytest.raises(TypeError):
        views._SubResult()
    with pytest.raises(TypeError, match="_sub_results"):
        type("Partial", (views._ViewResult,), {"_view_type_name": "probe"})(1)
    result = DataResult(DataGroup())
    assert result._version == 1
    for abstract_property in ("_view_type_name", "_sub_results"):
        with pytest.raises(NotImplementedError):
            getattr(views._ViewResult, abstract_property).fget(result)


@pytest.mark.parametrize("make, keys", [
    (lambda images: DataResult(DataGroup()), ["data"]),
    (lambda images: ImageAndDataResult(io.BytesIO(images["png"]), DataGroup()), ["image", "data"]),
    (lambda images: PlotlyAndDataResult("{}", DataGroup()), ["plotly", "data"]),
    (lambda images: GeoJSONAndDataResult({}, DataGroup()), ["geojson", "data"]),
    (lambda images: MapAndDataResult([], DataGroup()), ["geojson", "data"]),
    (lambda images: WebAndDataResult(url="https://example.org/"), ["web", "data"]),
    (lambda images: IFCAndDataResult(FileResource(1, 5), DataGroup()), ["ifc", "data"]),
    (lambda images: MapResult([]), ["geojson"]),
    (lambda images: PDFResult(url="https://example.org/a.pdf"), ["pdf"]),
    (lambda images: TableResult([[1]]), ["table"]),
])
def test_the_envelope_holds_each_sub_results_payload_under_its_type_in_order(images, make, keys):
    result = make(images)
    serialized = result._serialize()
    assert list(serialized) == keys
    assert [sub_result._serialize() for sub_result in result._sub_results] == list(serialized.values())


def test_sub_results_are_made_anew_on_every_access():
    result = TableResult([[1]])
    first, second = result._sub_results, result._sub_results
    assert first is not second and first[0] is not second[0] and first[0].data is second[0].data


def test_validation_is_passed_to_each_sub_result_and_only_data_checks_the_summary():
    summary = Summary(total=SummaryItem("Total", float, "view", "missing.path"))
    assert PlotlyAndDataResult("{}", DataGroup(missing=DataItem("M", 1)))._validate(summary, "other") is None
    assert MapResult([])._validate(summary, "view") is None
    with pytest.raises(ValueError, match=r"^Missing key `missing.path` for summary$"):
        PlotlyAndDataResult("{}", DataGroup(missing=DataItem("M", 1)))._validate(summary, method_name="view")


def test_a_stored_key_of_no_kind_keeps_its_value(read_back):
    stored = {"other": {"x": [1]}, "data": [{"key": "a", "value": 1}]}
    assert read_back(stored) == stored
