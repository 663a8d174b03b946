"""The stored-value readers and writers of the date, colour and chat kinds: the
JSON value that the platform stores, and the typed value that the app sees."""
import datetime

import pytest
from hadrel_test_rest import APP_TOKEN
from munch import Munch

from hadrel.core import Color
from hadrel.parametrization import Chat, ColorField, DateField
from hadrel.platform_api import API, ChatConversation


def typed(value):
    """What a test compares of a typed value."""
    if isinstance(value, Color):
        return ("Color", value.r, value.g, value.b)
    if isinstance(value, ChatConversation):
        return ("ChatConversation", value._workspace_id, value._entity_id, value._latest_exchange_id)
    return value


READS = [
    (DateField, "2024-01-05", datetime.date(2024, 1, 5)),
    (DateField, "2024-1-5", datetime.date(2024, 1, 5)),
    (DateField, None, None),
    (DateField, "", None),
    (DateField, "2024-02-30", None),
    (DateField, "05-01-2024", None),
    (DateField, "2024-01-05T10:00:00", None),
    (DateField, "24-01-05", None),
    (DateField, 20240105, TypeError),
    (ColorField, {"r": 10, "g": 20, "b": 30}, ("Color", 10, 20, 30)),
    (ColorField, {"b": 30, "g": 20, "r": 10}, ("Color", 10, 20, 30)),
    (ColorField, {"r": 10, "g": 20, "b": 30, "a": 1}, None),
    (ColorField, {"r": 10, "g": 20}, None),
    (ColorField, [10, 20, 30], None),
    (ColorField, Munch(r=10, g=20, b=30), None),
    (ColorField, {"r": 10, "g": 20, "b": 300}, None),
    (ColorField, {"r": "10", "g": 20, "b": 30}, None),
    (ColorField, None, None),
    (Chat, 17, ("ChatConversation", 3, 12, 17)),
    (Chat, 0, ("ChatConversation", 3, 12, 0)),
    (Chat, None, None),
    (Chat, True, TypeError),
    (Chat, 17.0, TypeError),
    (Chat, "17", TypeError),
]


@pytest.mark.parametrize("cls, stored, expected", READS)
def test_reader(cls, stored, expected, rest):
    api = API(token=APP_TOKEN)
    read = lambda: cls._deserialize_param(stored, api=api, workspace_id=3, entity_id=12)  # noqa: E731
    if isinstance(expected, type):
        with pytest.raises(expected):
            read()
        return
    value = read()
    assert typed(value) == expected
    if isinstance(value, ChatConversation):
        assert value._api is api
    # Reading a stored value sends nothing to the platform.
    assert rest.server.requests == []


@pytest.mark.parametrize("cls, typed_value, stored", [
    (DateField, datetime.date(2024, 1, 5), "2024-01-05"),
    (DateField, datetime.datetime(2024, 1, 5, 10, 30), "2024-01-05T10:30:00"),
    (ColorField, Color(255, 0, 0), {"r": 255, "g": 0, "b": 0}),
])
def test_writer(cls, typed_value, stored):
    written = cls._serialize_param(typed_value)
    assert written == stored and type(written) is type(stored)
    if isinstance(stored, dict):
        assert list(written) == list(stored)


@pytest.mark.parametrize("cls, make", [
    (DateField, lambda api: datetime.date(1999, 12, 31)),
    (ColorField, lambda api: Color(1, 2, 3)),
    (Chat, lambda api: ChatConversation(api=api, workspace_id=3, entity_id=12, latest_exchange_id=17)),
])
def test_written_values_read_back_to_the_same_value(cls, make, rest):
    api = API(token=APP_TOKEN)
    value = make(api)
    stored = cls._serialize_param(value)
    assert typed(cls._deserialize_param(stored, api=api, workspace_id=3, entity_id=12)) == typed(value)


def test_readers_take_the_stored_value_by_keyword_and_ignore_other_keywords():
    assert DateField._deserialize_param(value="2024-01-05", anything=1) == datetime.date(2024, 1, 5)
    assert typed(ColorField._deserialize_param(value={"r": 1, "g": 2, "b": 3}, other=None)) == ("Color", 1, 2, 3)
    with pytest.raises(TypeError):
        Chat._deserialize_param(1, workspace_id=3, entity_id=12, api=None, other=None)


OUTSIDE_AN_APP = "is required if API is initiated outside of a HADREL app."


@pytest.mark.parametrize("ids, message", [
    ({"workspace_id": None, "entity_id": 12}, "`workspace_id` " + OUTSIDE_AN_APP),
    ({"workspace_id": 0, "entity_id": 12}, "`workspace_id` " + OUTSIDE_AN_APP),
    ({"workspace_id": 3, "entity_id": None}, "`entity_id` " + OUTSIDE_AN_APP),
])
def test_chat_reader_needs_the_evaluation_ids_even_inside_a_job(ids, message, in_a_job):
    with pytest.raises(ValueError) as raised:
        Chat._deserialize_param(17, api=None, **ids)
    assert str(raised.value) == message


def test_chat_reader_refuses_a_wrong_value_before_missing_ids():
    with pytest.raises(TypeError, match="^Chat cannot be instantiated from a non-integer source id.$"):
        Chat._deserialize_param(True)


def test_chat_reader_without_a_client_makes_one_from_the_job(in_a_job, rest, chat):
    latest = chat.add(3, 12, "How deep?", "Eight metres.")
    conversation = Chat._deserialize_param(latest, api=None, workspace_id=3, entity_id=12)
    assert isinstance(conversation._api, API) and rest.server.requests == []
    assert conversation.get_messages() == [{"role": "user", "content": "How deep?"},
                                           {"role": "assistant", "content": "Eight metres."}]


def test_chat_reader_without_a_client_outside_a_job_reports_the_missing_setting(monkeypatch):
    monkeypatch.delenv("HADREL_API_ENDPOINT", raising=False)
    monkeypatch.delenv("API_HOST", raising=False)
    with pytest.raises(EnvironmentError, match="Environment is not set"):
        Chat._deserialize_param(17, api=None, workspace_id=3, entity_id=12)
