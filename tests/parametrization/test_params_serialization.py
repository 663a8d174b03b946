"""Parameter values turned into stored JSON data: plain data, numpy values,
dates and NaN, and the typed values that each field class writes."""
import datetime
import json
import math
from unittest import mock

import numpy as np
import pandas as pd
import pytest
from munch import Munch

import hadrel.parametrization as form
from hadrel.core import Color
from hadrel.external.autodesk import AutodeskFile
from hadrel.geometry import GeoPoint, GeoPolygon, GeoPolyline
from hadrel.platform_api import ChatConversation, Entity, FileResource
from hadrel_test_child_process import printed_in_child

serialize = form._serialize_params


class Opaque:
    pass


OPAQUE = Opaque()


@pytest.mark.parametrize("value, stored", [
    ("nan", "nan"), (None, None), (True, True), (3, 3), (2.5, 2.5), (math.inf, math.inf), (-math.inf, -math.inf),
    (math.nan, None),
    ([1, math.nan, [math.nan]], [1, None, [None]]),
    ((1, 2), [1, 2]),
    ({"a": math.nan, 2: "b"}, {"a": None, 2: "b"}),
    (Munch(a=Munch(b=1)), {"a": {"b": 1}}),
    (np.array([1.0, np.nan]), [1.0, None]),
    (np.array([[1, 2], [3, 4]]), [[1, 2], [3, 4]]),
    (np.int64(3), 3),
    (np.float32(0.5), 0.5),
    (datetime.date(2024, 1, 2), "2024-01-02"),
    (datetime.datetime(2024, 1, 2, 3, 4, 5), "2024-01-02T03:04:05"),
    (datetime.datetime(2024, 1, 2, 3, 4, 5, 600, tzinfo=datetime.timezone.utc), "2024-01-02T03:04:05.000600+00:00"),
    (OPAQUE, OPAQUE),
    # A numpy NaN is no JSON either.
    (np.float64("nan"), None),
    # Array-likes that numpy reads element-wise are converted element by element.
    (pd.Series([1.0, np.nan]), [1.0, None]),
    (range(3), [0, 1, 2]),
    (np.complex128(complex(math.nan, 0)), None),
])
def test_values(value, stored):
    result = serialize({"value": value})["value"]
    assert result == stored or (result is stored)
    assert type(result) is type(stored)


def test_the_input_is_unchanged_and_shares_nothing_with_the_result():
    rows = [{"d": datetime.date(2024, 1, 2), "n": math.nan}]
    params = Munch(rows=rows, group=Munch(x=[1, 2]), text="t")
    result = serialize(params)
    assert type(result) is dict and list(result) == ["rows", "group", "text"]
    assert result == {"rows": [{"d": "2024-01-02", "n": None}], "group": {"x": [1, 2]}, "text": "t"}
    assert rows == [{"d": datetime.date(2024, 1, 2), "n": rows[0]["n"]}] and math.isnan(rows[0]["n"])
    assert result["rows"] is not rows and result["group"]["x"] is not params.group.x
    assert json.loads(json.dumps(result)) == result


def test_params_without_items_fail():
    with pytest.raises(AttributeError, match="items"):
        serialize(None)


# The typed values, in the order in which they are tested, with the field class that writes each.
TYPED = [
    ("AutodeskFileField", AutodeskFile("https://files.example/model.rvt"), True),
    ("Chat", ChatConversation(api=None, workspace_id=1, entity_id=2, latest_exchange_id=3), True),
    ("ColorField", Color(255, 0, 0), True),
    ("GeoPointField", GeoPoint(1, 2), True),
    ("GeoPolylineField", GeoPolyline(GeoPoint(1, 2), GeoPoint(3, 4)), True),
    ("GeoPolygonField", GeoPolygon(GeoPoint(1, 2), GeoPoint(3, 4), GeoPoint(5, 6)), True),
    ("_EntityOptionField", Entity(None, 1, 5, []), False),
    ("FileField", FileResource(1, 7), False),
]


@pytest.fixture
def writers(monkeypatch):
    """Registers a writer on each field class of a typed value that marks what it wrote; the mark holds a NaN,
    which shows whether the writer's result is converted again."""
    nan = float("nan")
    for field_name, _, _ in TYPED:
        def write(value, field_name=field_name):
            return {"written by": field_name, "of": id(value), "nan": nan}

        writer_class = type(field_name, (getattr(form, field_name),), {"_serialize_param": staticmethod(write)})
        monkeypatch.setattr(form, field_name, writer_class)
    return nan


@pytest.mark.parametrize("field_name, value, written_again", TYPED, ids=[row[0] for row in TYPED])
def test_typed_values_are_written_by_their_field_class(writers, field_name, value, written_again):
    stored = serialize({"a": [{"b": value}]})["a"][0]["b"]
    assert stored["written by"] == field_name and stored["of"] == id(value)
    assert stored["nan"] is (None if written_again else writers)


def test_the_first_matching_kind_decides_and_instance_tests_follow_the_class_a_value_reports(writers):
    class ColoredPoint(GeoPoint, Color):
        pass

    assert serialize({"a": ColoredPoint(1, 2)})["a"]["written by"] == "ColorField"
    entity = mock.Mock(spec=Entity)
    assert serialize({"a": entity})["a"]["of"] == id(entity)


def test_a_writer_is_read_from_the_module_at_each_call(monkeypatch):
    monkeypatch.setattr(form, "ColorField", type("ColorField", (), {"_serialize_param": staticmethod(
        lambda value: [value.r, value.g, value.b])}))
    assert serialize({"c": Color(1, 2, 3)}) == {"c": [1, 2, 3]}


@pytest.mark.parametrize("making", [
    "value = np.empty((), dtype=object); value[()] = value",
    "form.ColorField._serialize_param = staticmethod(lambda color: color); value = Color(1, 2, 3)",
], ids=["an array that holds itself", "a writer that gives back its value"])
def test_a_value_converted_to_itself_raises_recursion_error(making):
    printed = printed_in_child(f"""
import numpy as np
import hadrel.parametrization as form
from hadrel.core import Color
{making}
try:
    form._serialize_params({{"value": value}})
except RecursionError:
    print("RecursionError")
""")
    assert printed == "RecursionError\n"
