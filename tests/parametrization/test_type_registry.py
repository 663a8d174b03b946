"""The converters of the field-type registry: each kind's stored value reads as
its typed value, with the keywords the parameter conversion passes, and writes
back as the same stored value, without a request."""
import datetime

import pytest

import hadrel.parametrization as form
from hadrel.core import Color
from hadrel.external.autodesk import AutodeskFile
from hadrel.geometry import GeoPoint, GeoPolygon, GeoPolyline
from hadrel.platform_api import ChatConversation, Entity, FileResource

A, B, C = {"lat": 52.0, "lon": 4.5}, {"lat": 52.1, "lon": 4.6}, {"lat": 52.2, "lon": 4.4}

# type name: (stored value, class of the typed value or of each of its elements)
CONVERSIONS = {
    "geo_point": (A, GeoPoint),
    "geo_polyline": ([A, B], GeoPolyline),
    "geo_polygon": ([A, B, C, A], GeoPolygon),
    "geo_multi_point": ([A, B], [GeoPoint]),
    "geo_multi_polyline": ([[A, B], [B, C]], [GeoPolyline]),
    "geo_multi_polygon": ([[A, B, C, A]], [GeoPolygon]),
    "color": ({"r": 255, "g": 128, "b": 0}, Color),
    "date": ("2024-02-29", datetime.date),
    "generic_entity": (7, Entity),
    "child_entity": (0, Entity),
    "sibling_entity": (8, Entity),
    "multi_generic_entity": ([7, 8], [Entity]),
    "multi_child_entity": ([], [Entity]),
    "multi_sibling_entity": ([9], [Entity]),
    "file": (40, FileResource),
    "multi_file": ([40, 41], [FileResource]),
    "chat-button": (12, ChatConversation),
    "autodesk_file": ("https://acc.example/projects/b.1/items/urn:1?version=2", AutodeskFile),
}


def test_table_covers_the_registry_in_order():
    assert list(CONVERSIONS) == list(form._FIELD_TYPE_MAPPING)


@pytest.mark.parametrize("type_name", CONVERSIONS)
def test_stored_value_reads_and_writes_back(type_name, api, rest, outside_a_job):
    stored, typed = CONVERSIONS[type_name]
    cls = form._FIELD_TYPE_MAPPING[type_name]
    value = cls._deserialize_param(stored, api=api, workspace_id=1, entity_id=2)
    if isinstance(typed, list):
        assert type(value) is list and len(value) == len(stored) and all(type(v) is typed[0] for v in value)
    else:
        assert type(value) is typed
    assert cls._serialize_param(value) == stored
    assert rest.server.requests == []
