"""Parameter values through the whole trip: written as JSON data, sent as JSON
text, and read back for app code by the field type of their path."""
import datetime
import json
import math

import numpy as np
import pandas as pd
import pytest
from munch import Munch

import hadrel.parametrization as form
from hadrel.core import Color
from hadrel.geometry import GeoPoint, GeoPolygon, GeoPolyline


def point_data(point):
    return {"lat": point.lat, "lon": point.lon}


def point_of(data):
    return GeoPoint(data["lat"], data["lon"])


# Stand-ins for the readers and writers of the geographic field classes, after
# the stored forms they exchange, for as long as those classes have none of
# their own; registered where the converters look them up.
CODECS = {
    "GeoPointField": ("geo_point", point_data, lambda data, **_: point_of(data)),
    "GeoPolylineField": ("geo_polyline", lambda line: [point_data(point) for point in line._points],
                         lambda data, **_: GeoPolyline(*map(point_of, data))),
    "GeoPolygonField": ("geo_polygon", lambda area: [point_data(point) for point in area._points + area._points[:1]],
                        lambda data, **_: GeoPolygon(*map(point_of, data[:-1]))),
}


@pytest.fixture(autouse=True)
def codecs(monkeypatch):
    for field_name, (type_name, write, read) in CODECS.items():
        if hasattr(getattr(form, field_name), "_deserialize_param"):
            continue
        members = {"_serialize_param": staticmethod(write), "_deserialize_param": staticmethod(read)}
        field_class = type(field_name, (getattr(form, field_name),), members)
        monkeypatch.setattr(form, field_name, field_class)
        monkeypatch.setitem(form._FIELD_TYPE_MAPPING, type_name, field_class)


SQUARE = [GeoPoint(0, 0), GeoPoint(0, 1), GeoPoint(1, 1)]


@pytest.mark.parametrize("value, type_name, stored, read", [
    (datetime.date(2024, 1, 2), "date", "2024-01-02", datetime.date(2024, 1, 2)),
    (datetime.datetime(2024, 1, 2, 3, 4, 5), "text", "2024-01-02T03:04:05", "2024-01-02T03:04:05"),
    (Color(255, 0, 0), "color", {"r": 255, "g": 0, "b": 0}, Color(255, 0, 0)),
    (GeoPoint(51.9, 4.5), "geo_point", {"lat": 51.9, "lon": 4.5}, GeoPoint(51.9, 4.5)),
    (GeoPolyline(*SQUARE), "geo_polyline", [{"lat": 0, "lon": 0}, {"lat": 0, "lon": 1}, {"lat": 1, "lon": 1}],
     GeoPolyline(*SQUARE)),
    (GeoPolygon(*SQUARE), "geo_polygon",
     [{"lat": 0, "lon": 0}, {"lat": 0, "lon": 1}, {"lat": 1, "lon": 1}, {"lat": 0, "lon": 0}], GeoPolygon(*SQUARE)),
    (np.float64(2.5), "number", 2.5, 2.5),
    (np.int32(7), "integer", 7, 7),
    (np.array([[1, 2], [3, 4]]), "number", [[1, 2], [3, 4]], [[1, 2], [3, 4]]),
    (np.float64("nan"), "number", None, None),
    (math.nan, "number", None, None),
    (pd.Series([1.5, np.nan]), "number", [1.5, None], [1.5, None]),
    ([Color(0, 0, 255), None], "multi", [{"r": 0, "g": 0, "b": 255}, None], [{"r": 0, "g": 0, "b": 255}, None]),
])
def test_round_trip(value, type_name, stored, read):
    params = Munch(tab=Munch(value=value))
    written = form._serialize_params(params)
    assert written == {"tab": {"value": stored}}
    sent = json.loads(json.dumps(written, allow_nan=False))
    received = form._deserialize_params({"tab.value": {"type": type_name}}, sent, workspace_id=1, entity_id=2)
    assert received.tab.value == read and type(received.tab.value) is type(read)


def test_round_trip_of_dynamic_array_rows():
    rows = [{"colour": Color(1, 2, 3), "depth": np.float64(1.5)}, {"colour": None, "depth": math.nan}]
    sent = json.loads(json.dumps(form._serialize_params({"layers": rows}), allow_nan=False))
    types = {"layers": {"type": "DynamicArray", "sub_types": {"colour": {"type": "color"}, "depth": {"type": "number"}}}}
    received = form._deserialize_params(types, sent)
    assert received.layers == [{"colour": Color(1, 2, 3), "depth": 1.5}, {"colour": None, "depth": None}]
