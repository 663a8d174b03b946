"""The chat result: the answer written into the conversation's latest exchange on the loopback
platform, whole or while it streams; its JSON carries nothing."""
import pytest
from hadrel_test_rest import APP_TOKEN

import hadrel.platform_api
from hadrel.platform_api import API, ChatConversation
from hadrel.result import ChatResult


@pytest.fixture
def conversation(rest, chat):
    entity_type = rest.add_entity_type(1, "Bridge")
    entity = rest.add_entity(1, "Bridge 1", entity_type)
    exchange = chat.add(1, entity, "What is the highest utilisation?")
    return ChatConversation(api=API(token=APP_TOKEN), workspace_id=1, entity_id=entity, latest_exchange_id=exchange)


def chunks(clock, *timed):
    """Yields each text after the clock has moved on by its delay, in seconds."""
    for delay, text in timed:
        clock.now += delay
        yield text


@pytest.mark.parametrize("response, sent", [
    ("82 %", ["82 %"]),
    ("", [""]),
    (["82", " %"], ["82", "82 %"]),
    ([], [""]),
    ([1, 2], ["1", "12"]),
])
def test_answers(conversation, chat, fake_time, response, sent):
    fake_time(hadrel.platform_api)
    assert ChatResult(conversation, response)._serialize() == {"chat": None}
    assert [text for _, text in chat.updates] == sent


def test_a_stream_is_written_at_most_twice_a_second(conversation, chat, fake_time):
    clock = fake_time(hadrel.platform_api)
    stream = chunks(clock, (0, "a"), (0.2, "b"), (0.4, "c"), (0.1, "d"), (0.6, "e"))
    ChatResult(conversation, stream)._serialize()
    assert [text for _, text in chat.updates] == ["a", "abc", "abcde", "abcde"]


def test_an_answer_that_is_no_text_writes_nothing(conversation, chat):
    with pytest.raises(ValueError, match="^Provided response is not a valid string, or string iterable$"):
        ChatResult(conversation, None)._serialize()
    assert chat.updates == []


def test_reading_back_gives_nothing(read_back):
    assert ChatResult._deserialize(None, api=None, workspace_id=1) is None
    assert ChatResult._deserialize({"anything": 1}) is None
    assert read_back({"chat": None}) == {"chat": None}
