"""The example app's views, run as an app author runs the example."""
import base64
import json
import pathlib
import sys

import pytest
import hadrel_test_child_process as child_process

DEMO = pathlib.Path(__file__).parents[2] / "examples" / "views_demo.py"


@pytest.fixture(scope="module")
def document():
    completed = child_process.run([sys.executable, str(DEMO)], capture_output=True, text=True)
    assert completed.returncode == 0, completed.stderr
    return json.loads(completed.stdout)


def test_the_view_definitions(document):
    assert {name: view["view_type"] for name, view in document["views"].items()} == {
        "data_view": "data", "map_view": "geojson", "table_view": "table"}
    assert [item["value_path"] for item in document["summary"]] == ["checks.highest"]


def test_the_data_tree(document):
    (checks,) = document["data"]
    assert [child["key"] for child in checks["children"]] == ["highest", "piles"]
    piles = checks["children"][1]["children"]
    assert [(pile["key"], pile["display_value"], pile["status"]) for pile in piles] == [
        ("P1", "82.0", "success"), ("P2", "91.0", "success"), ("P3", "104.0", "error")]


def test_the_map(document):
    features = document["map"]["features"]
    assert [feature["geometry"]["type"] for feature in features] == ["Point"] * 4 + ["Polygon", "LineString",
                                                                                  "Polygon"]
    assert [feature.get("id") for feature in features[:4]] == ["site", "P1", "P2", "P3"]
    zone = features[-1]["geometry"]["coordinates"][0]
    assert len(zone) == 33 and zone[0][0] == features[0]["geometry"]["coordinates"][0]
    assert [entry["label"] for entry in document["map"]["legend"]] == ["Pile checked", "Pile over capacity"]


def test_the_table(document):
    table = document["table"]
    assert [column["data_type"] for column in table["columns"]] == ["string", "number", "number", "date"]
    assert [row[3]["value"] for row in table["rows"]] == ["2024-03-04", "2024-03-05", None]
    assert ["background_color" in row[2] for row in table["rows"]] == [False, False, True]


def test_the_results_as_the_platform_receives_them(document):
    views, buttons = document["results"]["views"], document["results"]["buttons"]
    assert json.loads(views["utilisation_chart"]["plotly"]["figure"])["data"][0]["y"] == [82.0, 91.0, 104.0]
    image = views["pile_plan"]["image"]
    assert image["type"] == "png" and base64.b64decode(image["data"]).startswith(b"\x89PNG\r\n\x1a\n")
    table = views["pile_table"]["table"]
    assert [header["title"] for header in table["row_headers"]] == ["P1", "P2", "P3"]
    assert [(header["title"], header["data_type"]) for header in table["column_headers"]] == [
        ("load (kN)", "number"), ("capacity (kN)", "number"), ("installed", "date")]
    assert table["enable_column_autosizing"] is True
    assert buttons["default_loads"]["set_params"]["parameters"]["checks"] == {
        "checked_on": "2024-03-06", "colour": {"r": 0, "g": 160, "b": 80}}
