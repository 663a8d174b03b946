"""Plotly results: the figure carried as JSON text, whatever form the app gives it in."""
import json

import plotly.graph_objects as go
import pytest

from hadrel.views import DataGroup, PlotlyAndDataResult, PlotlyResult, _PlotlySubResult


def figure_text(figure):
    return PlotlyResult(figure)._serialize()["plotly"]["figure"]


@pytest.mark.parametrize("figure, text", [
    ('{"data": []}', '{"data": []}'),
    ("not json {", "not json {"),
    ({"data": [], "layout": {}}, '{"data": [], "layout": {}}'),
    ({"layout": {"title": {"text": "Spannung σ"}}}, '{"layout": {"title": {"text": "Spannung \\u03c3"}}}'),
])
def test_text_and_mappings(figure, text):
    assert figure_text(figure) == text


def test_a_figure_object_writes_its_own_json():
    figure = go.Figure(go.Bar(x=["P1", "P2"], y=[82, 91]), layout={"title": {"text": "Utilisation"}})
    text = figure_text(figure)
    assert text == figure.to_json()
    assert json.loads(text)["data"][0]["y"] == [82, 91]


def test_a_value_without_json_fails_only_when_serialized():
    result = PlotlyResult(3)
    with pytest.raises(AttributeError):
        result._serialize()
    with pytest.raises(TypeError):
        PlotlyResult({"x": {1, 2}})._serialize()


def test_plotly_and_data_and_reading_back(read_back):
    stored = PlotlyAndDataResult({"data": []}, DataGroup())._serialize()
    assert stored == {"plotly": {"figure": '{"data": []}'}, "data": []}
    assert list(stored) == ["plotly", "data"]
    assert read_back(stored) == stored
    payload = {"figure": "{}"}
    assert _PlotlySubResult._deserialize(payload, api=None, workspace_id=1) is payload
