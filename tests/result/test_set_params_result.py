"""The set-params result: new field values in their stored JSON form, and reading them back."""
import datetime

import pytest
from munch import Munch

from hadrel.core import Color
from hadrel.result import SetParametersResult, SetParamsResult

PARAMS = {"tab_1": {"section_1": {"numberfield_1": 1234}}}


def test_empty_params():
    assert SetParamsResult({})._serialize() == {"set_params": {"parameters": {}}}


def test_values_are_written_in_their_stored_form():
    params = Munch(geometry=Munch(start=datetime.date(2024, 3, 4), colour=Color(255, 128, 0), depth=12.5))
    parameters = SetParametersResult(params)._serialize()["set_params"]["parameters"]
    assert parameters == {"geometry": {"start": "2024-03-04", "colour": {"r": 255, "g": 128, "b": 0}, "depth": 12.5}}
    assert type(parameters) is dict and type(parameters["geometry"]) is dict
    assert params.geometry.start == datetime.date(2024, 3, 4)


def test_the_params_are_read_when_serialized():
    params = {"a": 1}
    result = SetParamsResult(params)
    params["b"] = 2
    assert result._serialize()["set_params"]["parameters"] == {"a": 1, "b": 2}
    with pytest.raises(AttributeError):
        SetParamsResult(None)._serialize()


def test_get_reads_a_top_level_key_only():
    result = SetParamsResult(PARAMS)
    assert result.get("tab_1") is PARAMS["tab_1"]
    for key in ("tab_1.section_1", "absent"):
        with pytest.raises(KeyError):
            result.get(key)


def test_reading_back(read_back):
    assert read_back(SetParamsResult(PARAMS)._serialize()) == {"set_params": PARAMS}
    payload = {"parameters": {"x": [1]}}
    assert SetParamsResult._deserialize(payload, api=None, workspace_id=1) is payload["parameters"]
    with pytest.raises(KeyError):
        SetParamsResult._deserialize({}, api=None, workspace_id=1)
