"""The optimization result: a table of designs with display texts, labels and an optional image."""
import datetime
import io

import pytest
from munch import Munch

from hadrel.result import OptimisationResult, OptimizationResult, OptimizationResultElement


def payload(*args, **kwargs):
    return OptimizationResult(*args, **kwargs)._serialize()["optimization"]


def test_an_empty_result():
    assert payload([]) == {"input_columns": [], "optimization": [], "output_headers": [],
                           "views": {"definitions": [], "data": []}}
    assert list(payload([])) == ["input_columns", "optimization", "output_headers", "views"]


@pytest.mark.parametrize("output_headers", [None, {}])
def test_without_output_headers_every_element_has_empty_display_data(output_headers):
    (element,) = payload([OptimizationResultElement({"a": 1}, {"r": 2})], output_headers=output_headers)["optimization"]
    assert element == {"design": {"a": 1}, "analysis": {"r": 2}, "output_display_data": []}
    assert "output_display_data" not in OptimizationResultElement({"a": 1})._serialize(None)


def test_designs_with_their_results_in_the_order_given():
    elements = [OptimizationResultElement(Munch(tab=Munch(length=5, made=datetime.date(2024, 1, 2))),
                                          {"result1": 100, "result2": None}),
                OptimizationResultElement({"tab": {"length": 3}}, {"result1": 10}),
                OptimizationResultElement({"tab": {"length": 4}})]
    result = OptimisationResult(elements, ["tab.length"], {"result2": "Result 2", "result1": "Result 1"})
    body = result._serialize()["optimization"]
    assert body["input_columns"] == ["tab.length"] and body["output_headers"] == ["Result 2", "Result 1"]
    assert [element["output_display_data"] for element in body["optimization"]] == [
        ["None", "100"], ["", "10"], ["", ""]]
    assert body["optimization"][0]["design"] == {"tab": {"length": 5, "made": "2024-01-02"}}
    assert body["optimization"][2]["analysis"] == {}
    assert body["input_columns"] is result.result_column_names_input


def test_an_image_is_shown_beside_the_table():
    from PIL import Image

    from hadrel.views import ImageResult

    png = io.BytesIO()
    Image.new("RGB", (2, 2)).save(png, "PNG")
    image = ImageResult(png)
    views = payload([], image=image)["views"]
    assert views == {"definitions": [{"label": "", "type": "image"}], "data": [image._serialize()]}


def test_values_of_the_wrong_kind_fail_when_serialized():
    with pytest.raises(TypeError):
        payload(None)
    with pytest.raises(AttributeError):
        payload([], image="not a view")


def test_reading_back(read_back):
    stored = OptimizationResult([OptimizationResultElement({"a": 1}, {"r": 1})], output_headers={"r": "R"})._serialize()
    assert read_back(stored) == stored
    body = {"x": 1}
    assert OptimizationResult._deserialize(body, api=None, workspace_id=0) is body
