"""The example app, run as the README runs it: its forms as the platform sees them."""
import copy
import functools
import json
import pathlib
import sys

import pytest
import hadrel_test_child_process as child_process

APP = pathlib.Path(__file__).parents[2] / "examples" / "retaining_wall.py"
PARTS = ["form definition", "evaluated form", "stored parameters", "parameters read back"]


@pytest.fixture(scope="module")
def printed():
    run = child_process.run([sys.executable, str(APP)], capture_output=True, text=True, check=True)
    assert run.stderr == ""
    sections = {}
    for block in run.stdout.split("## ")[1:]:
        title, _, body = block.partition("\n")
        sections[title] = json.loads(body)
    return sections


def flattened(entries):
    """Every entry of a form that has a parameter path (display elements have none), groups before their content."""
    for entry in entries:
        if "parametrization_path" in entry:
            yield entry
        yield from flattened(entry.get("content", []))


def test_every_form_is_shown_in_four_parts(printed):
    assert list(printed) == [f"{form}: {part}" for form in ("Retaining wall", "Design check") for part in PARTS]


def test_form_definitions(printed):
    wall = {entry["parametrization_path"]: entry for entry in flattened(printed["Retaining wall: form definition"])}
    assert [entry["name"] for entry in printed["Retaining wall: form definition"]] == ["geometry", "loads", "site"]
    assert wall["geometry"]["views"] == ["plan_view", "section_view"] and wall["geometry"]["width"] == 40
    assert wall["geometry.wall.dimensions"]["initially_expanded"] is True
    layers = wall["geometry.soil.layers"]
    assert layers["options"] == {"copylast": True}
    assert [item["name"] for item in layers["arrayItems"]] == ["thickness", "soil", "saturated", "saturated_weight"]
    assert "geometry.wall.base.key_depth" in wall
    assert [(wall[path]["type"], wall[path].get("default")) for path in ("site.location", "site.neighbour",
                                                                         "site.survey")] == [
        ("geo_point", {"lat": 51.9, "lon": 4.5}), ("sibling_entity", None), ("file", None)]
    steps = printed["Design check: form definition"]
    assert [(step["type"], step["has_on_next"], step["enabled"]) for step in steps] == [("step", True, None),
                                                                                      ("step", False, None)]


def test_evaluated_forms(printed):
    wall = printed["Retaining wall: evaluated form"]
    entries = {entry["parametrization_path"]: entry for entry in flattened(wall["parametrization"])}
    assert entries["geometry.wall.base.key_depth"]["visible"] is True
    assert entries["loads.acceleration"]["visible"] is False
    layers = entries["geometry.soil.layers"]
    assert layers["options"] == {"copylast": True, "min": 1, "max": 8}
    assert [item["visible"] for item in layers["arrayItems"]] == [[True, True]] * 3 + [[False, True]]
    check = printed["Design check: evaluated form"]
    assert [step["enabled"] for step in check["parametrization"]] == [True, True]
    assert check["parametrization"][1]["content"][1]["visible"] is True
    assert wall["callback_exceptions"] == check["callback_exceptions"] == []


def test_evaluated_values_of_callbacks(printed):
    entries = {entry["parametrization_path"]: entry
               for entry in flattened(printed["Retaining wall: evaluated form"]["parametrization"])}
    assert entries["geometry.wall.dimensions.area"]["value"] == 2.5
    assert [option["value"] for option in entries["geometry.wall.finish.drainage"]["options"]] == [
        "gravel backfill", "drain pipe", "weep holes"]
    assert entries["loads.return_period"]["visible"] is False


def test_parameters_are_stored_as_json_and_read_back(printed):
    stored, read = printed["Retaining wall: stored parameters"], printed["Retaining wall: parameters read back"]
    assert stored["site"] == {"location": {"lat": 51.92, "lon": 4.48}, "neighbour": 7, "survey": 40}
    assert stored["geometry"]["wall"]["finish"]["colour"] == {"r": 120, "g": 110, "b": 100}
    assert stored["revision"] == 3
    expected = copy.deepcopy(stored)
    for *path, name, kind in [("site", "location", "GeoPoint"), ("site", "neighbour", "Entity"),
                              ("site", "survey", "FileResource"), ("geometry", "wall", "finish", "colour", "Color")]:
        group = functools.reduce(dict.__getitem__, path, expected)
        group[name] = {"type": kind, "stored": group[name]}
    assert read == expected
    stored = printed["Design check: stored parameters"]
    assert stored == {"inspection": {"inspector": "R. Jansen", "inspection_date": "2024-05-14"},
                      "check": {"use_default_factor": False, "factor": 1.3}}
    assert printed["Design check: parameters read back"] == {
        "inspection": {"inspector": "R. Jansen", "inspection_date": {"type": "date", "stored": "2024-05-14"}},
        "check": stored["check"]}
