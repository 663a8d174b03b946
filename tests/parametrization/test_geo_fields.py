"""Geographic fields, single and multiple: their definition entries and
evaluation, and the readers and writers of stored points, polylines and polygons."""
import numpy as np
import pytest

import hadrel.parametrization as form
from hadrel.geometry import GeoPoint, GeoPolygon, GeoPolyline
from hadrel.parametrization import GeoPointField, GeoPolygonField, GeoPolylineField

A, B, C = GeoPoint(52.0, 4.5), GeoPoint(52.1, 4.6), GeoPoint(52.2, 4.4)
STORED_A, STORED_B, STORED_C = ({"lat": p.lat, "lon": p.lon} for p in (A, B, C))
BAD = {"lat": "52", "lon": 4}


def golden(type_name, default):
    return [("name", "map.site"), ("description", None), ("parametrization_path", "map.site"), ("type", type_name),
            ("ui_name", "Site"), ("default", default), ("visible", None), ("callback_exceptions", [])]


GOLDEN = [
    (lambda: GeoPointField("Site"), golden("geo_point", None)),
    (lambda: GeoPolylineField("Site", default=GeoPolyline(A, B)), golden("geo_polyline", [STORED_A, STORED_B])),
    (lambda: GeoPolygonField("Site", default=GeoPolygon(A, B, C), visible=False),
     golden("geo_polygon", [STORED_A, STORED_B, STORED_C, STORED_A])),
    (lambda: form._GeoMultiPointField("Site", default=[B, A]), golden("geo_multi_point", [STORED_B, STORED_A])),
    (lambda: form._GeoMultiPolylineField("Site", default=None), golden("geo_multi_polyline", [])),
    (lambda: form._GeoMultiPolygonField("Site", default=[GeoPolygon(A, B, C)]),
     golden("geo_multi_polygon", [[STORED_A, STORED_B, STORED_C, STORED_A]])),
]


@pytest.mark.parametrize("make, golden", GOLDEN, ids=[dict(golden)["type"] for _, golden in GOLDEN])
def test_definition_entry_and_evaluation(check_entries, make, golden):
    check_entries(make(), "map.site", golden)


@pytest.mark.parametrize("default", [None, [], 0])
def test_multi_default_is_always_a_new_list(default):
    first, second = form._GeoMultiPointField("P", default=default), form._GeoMultiPointField("P", default=default)
    assert first._default == [] and first._default is not second._default


def test_explicit_name_and_no_width():
    entry = GeoPointField("Site", name="site")._generate_entity_type("map.site")
    assert (entry["name"], entry["parametrization_path"]) == ("site", "map.site")
    with pytest.raises(TypeError):
        GeoPointField("Site", flex=50)


@pytest.mark.parametrize("operation", ["_serialize_param", "_deserialize_param"])
def test_base_has_no_converters(operation):
    with pytest.raises(NotImplementedError) as raised:
        getattr(form._GeoField, operation)(STORED_A)
    assert raised.value.args == ()


class TestPointReader:
    read = staticmethod(GeoPointField._deserialize_param)

    @pytest.mark.parametrize("stored, lat, lon", [({"lat": 52, "lon": 4}, 52, 4), (STORED_A, 52.0, 4.5)])
    def test_numbers_become_a_point(self, stored, lat, lon):
        point = self.read(stored, api=None, workspace_id=1, entity_id=2)
        assert type(point) is GeoPoint and (point.lat, point.lon) == (lat, lon)
        assert type(point.lat) is type(lat)

    @pytest.mark.parametrize("stored", [None, BAD, {"lat": True, "lon": 4}, {"lat": np.float64(52.0), "lon": 4},
                                        {"lat": 52, "lon": None}, {"lat": "52"}, {"lat": 91, "lon": 4}])
    def test_unreadable_points_are_none(self, stored):
        assert self.read(stored) is None

    @pytest.mark.parametrize("stored, error", [({"lat": 52}, KeyError), ("52,4", TypeError), (5, TypeError)])
    def test_malformed_points_raise(self, stored, error):
        with pytest.raises(error):
            self.read(stored)


class TestChainReaders:
    @pytest.mark.parametrize("stored, points", [
        ([STORED_A, STORED_B], [A, B]),
        ([STORED_A, BAD], None),
        ([STORED_A], None),  # the geometry module refuses a polyline of one point
        ((p for p in [STORED_B, STORED_C]), [B, C]),
        (None, None),
    ])
    def test_polyline(self, stored, points):
        line = GeoPolylineField._deserialize_param(stored, api=None)
        assert (line is None) if points is None else (line == GeoPolyline(*points))

    @pytest.mark.parametrize("stored, points", [
        ([STORED_A, STORED_B, STORED_C, STORED_A], [A, B, C]),
        ([STORED_A, STORED_B, STORED_C], [A, B, C]),  # stored open: the last vertex is kept
        ([STORED_A, STORED_B, STORED_A], None),  # two points are no polygon
        ([STORED_A, STORED_B, STORED_C, BAD], None),
        ([{"lat": 52, "lon": 4.5}, STORED_B, STORED_C, STORED_A], [GeoPoint(52, 4.5), B, C]),
        ([], None),
        (None, None),
    ])
    def test_polygon(self, stored, points):
        polygon = GeoPolygonField._deserialize_param(stored, api=None)
        assert (polygon is None) if points is None else (polygon == GeoPolygon(*points))

    @pytest.mark.parametrize("field, stored, message", [
        (GeoPolylineField, 5, "GeoPolyline must be constructed from a sequence of GeoPoints."),
        (GeoPolygonField, 5, "GeoPolygon must be constructed from a sequence of GeoPoints."),
        (GeoPolygonField, {STORED_A["lat"]}, "GeoPolygon must be constructed from a sequence of GeoPoints."),
    ])
    def test_values_that_are_no_sequence(self, field, stored, message):
        with pytest.raises(TypeError) as raised:
            field._deserialize_param(stored)
        assert str(raised.value) == message and raised.value.__suppress_context__

    def test_element_errors_propagate(self):
        with pytest.raises(KeyError, match="lon"):
            GeoPolylineField._deserialize_param([STORED_A, {"lat": 1}])


@pytest.mark.parametrize("field, value", [
    (GeoPointField, A), (GeoPolylineField, GeoPolyline(A, B, C)), (GeoPolygonField, GeoPolygon(C, B, A)),
    (form._GeoMultiPointField, [A, C]), (form._GeoMultiPolylineField, [GeoPolyline(A, B), GeoPolyline(B, C)]),
    (form._GeoMultiPolygonField, [GeoPolygon(A, B, C), GeoPolygon(C, A, B)]), (form._GeoMultiPointField, []),
])
def test_written_values_read_back_the_same(field, value):
    stored = field._serialize_param(value)
    assert field._deserialize_param(stored, workspace_id=1) == value


class TestMultiReaders:
    @pytest.mark.parametrize("field, kind", [(form._GeoMultiPointField, "GeoPoint"),
                                             (form._GeoMultiPolylineField, "GeoPolyline"),
                                             (form._GeoMultiPolygonField, "GeoPolygon")])
    @pytest.mark.parametrize("stored", [None, 5])
    def test_values_that_are_no_sequence(self, field, kind, stored):
        with pytest.raises(TypeError) as raised:
            field._deserialize_param(stored)
        assert str(raised.value) == f"Could not create a list of {kind} objects: value is not a sequence."

    @pytest.mark.parametrize("field, stored, kept, index", [
        (form._GeoMultiPointField, [STORED_A, BAD, STORED_C], [A, C], 1),
        (form._GeoMultiPolylineField, [None, [STORED_A, STORED_B]], [GeoPolyline(A, B)], 0),
        (form._GeoMultiPolygonField, [[STORED_A, STORED_B, STORED_C, STORED_A], [STORED_A, BAD, STORED_C]],
         [GeoPolygon(A, B, C)], 1),
    ])
    def test_an_unreadable_shape_is_left_out_with_a_warning(self, warned, field, stored, kept, index):
        assert field._deserialize_param(stored) == kept
        kind = field.__name__.removeprefix("_GeoMulti").removesuffix("Field")
        assert [str(w.message) for w in warned] == [
            f"Could not read element {index} of a list of Geo{kind} objects: it is left out."]

    @pytest.mark.parametrize("field, stored, error", [
        (form._GeoMultiPointField, [STORED_A, {"lat": 1}], KeyError),
        (form._GeoMultiPolygonField, [[STORED_A, STORED_B, STORED_C], 5], TypeError),
    ])
    def test_element_errors_propagate(self, field, stored, error):
        with pytest.raises(error):
            field._deserialize_param(stored)
