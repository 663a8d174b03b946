"""Parameter values through the whole trip: written as JSON data, sent as JSON
text, and read back for app code by the field type of their path."""
import datetime
import json
import math

import numpy as np
import pandas as pd
import pytest
from munch import Munch

from hadrel_test_files import StoredFile

import hadrel.parametrization as form
from hadrel.core import Color
from hadrel.external.autodesk import AutodeskFile
from hadrel.geometry import GeoPoint, GeoPolygon, GeoPolyline
from hadrel.platform_api import ChatConversation, Entity, FileResource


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


def every_kind(api):
    """One typed value for each kind of the field-type registry, by its type name."""
    a, b, c = GeoPoint(52.0, 4.5), GeoPoint(52.1, 4.6), GeoPoint(52.2, 4.4)
    entity = lambda id_: api.get_entity(id_, workspace_id=1)  # noqa: E731
    return {
        "geo_point": a, "geo_polyline": GeoPolyline(a, b), "geo_polygon": GeoPolygon(a, b, c),
        "geo_multi_point": [a, c], "geo_multi_polyline": [GeoPolyline(a, b), GeoPolyline(b, c)],
        "geo_multi_polygon": [GeoPolygon(a, b, c)], "color": Color(255, 128, 0), "date": datetime.date(2024, 2, 29),
        "generic_entity": entity(7), "child_entity": entity(0), "sibling_entity": entity(8),
        "multi_generic_entity": [entity(7), entity(8)], "multi_child_entity": [], "multi_sibling_entity": [entity(9)],
        "file": FileResource(1, 40, api), "multi_file": [FileResource(1, 40, api), FileResource(1, 41, api)],
        "chat-button": ChatConversation(api=api, workspace_id=1, entity_id=2, latest_exchange_id=12),
        "autodesk_file": AutodeskFile("https://acc.example/projects/b.1/items/urn:1?version=2"),
    }


def identity(value):
    """What identifies a typed value: platform handles compare by identity, so by what they refer to."""
    if isinstance(value, list):
        return [identity(item) for item in value]
    if isinstance(value, Entity):
        return ("Entity", value._workspace_id, value.id)
    if isinstance(value, FileResource):
        return ("FileResource", value._workspace_id, value._source_id)
    if isinstance(value, ChatConversation):
        return ("ChatConversation", value._workspace_id, value._entity_id, value._latest_exchange_id)
    if isinstance(value, AutodeskFile):
        return ("AutodeskFile", value.url)
    return value


def test_round_trip_of_a_parameter_set_with_every_registry_kind(api, rest, outside_a_job):
    values = every_kind(api)
    assert list(values) == list(form._FIELD_TYPE_MAPPING)
    params = Munch(kinds=Munch({name.replace("-", "_"): value for name, value in values.items()}))
    types = {f"kinds.{name.replace('-', '_')}": {"type": name} for name in values}
    sent = json.loads(json.dumps(form._serialize_params(params), allow_nan=False))
    received = form._deserialize_params(types, sent, workspace_id=1, entity_id=2, api=api)
    assert {name: identity(value) for name, value in received.kinds.items()} == {
        name: identity(value) for name, value in params.kinds.items()}
    assert rest.server.requests == []


def test_stored_references_are_read_without_a_request_until_used(in_a_job, rest, files):
    site_type = rest.add_entity_type(1, "Site")
    site = rest.add_entity(1, "Harbour", site_type)
    files.stored[(1, 40)] = StoredFile("soil.csv", b"depth;qc\n")
    types = {"site": {"type": "generic_entity"}, "nearby": {"type": "multi_sibling_entity"},
             "soil": {"type": "file"}}
    received = form._deserialize_params(types, {"site": site, "nearby": [site], "soil": 40}, workspace_id=1,
                                        entity_id=2)
    assert rest.server.requests == []
    assert received.site.name == "Harbour" and received.soil.filename == "soil.csv"
    assert [r.path for r in rest.server.requests] == [f"/api/workspaces/1/entities/{site}/",
                                                       "/api/workspaces/1/files/40/"]
