import pytest
from hadrel_test_platform import Response
from hadrel_test_rest import APP_TOKEN

from hadrel.core import _Context
from hadrel.errors import BadRequestError, InternalError, ResourceNotFoundError
from hadrel.platform_api import API, ChatConversation, _ConversationExchange


@pytest.fixture
def api(rest, chat):
    return API(token=APP_TOKEN)


def conversation(api, latest):
    return api._get_conversation(latest, workspace_id=3, entity_id=12)


class TestHistory:
    def test_messages_oldest_first_without_the_open_answer(self, api, chat):
        chat.add(3, 12, "hi", "hello")
        chat.add(3, 12, "and?", "")
        latest = chat.add(3, 12, "well?")
        assert conversation(api, latest).get_messages() == [
            {"role": "user", "content": "hi"}, {"role": "assistant", "content": "hello"},
            {"role": "user", "content": "and?"}, {"role": "assistant", "content": ""},
            {"role": "user", "content": "well?"}]

    def test_an_answered_latest_exchange_ends_the_history(self, api, chat):
        latest = chat.add(3, 12, "hi", "hello")
        assert conversation(api, latest).get_messages()[-1] == {"role": "assistant", "content": "hello"}

    def test_long_history_is_read_page_by_page(self, api, rest, chat):
        for number in range(150):
            latest = chat.add(3, 12, f"q{number}", f"a{number}")
        messages = conversation(api, latest).get_messages()
        assert len(messages) == 300 and messages[0]["content"] == "q0"
        requests = rest.requests_to("workspaces/3/entities/12/chatfield_exchanges/")
        assert [r.query for r in requests] == [
            {"limit": ["100"], "offset": ["0"], "latest_exchange": [str(latest)]},
            {"limit": ["100"], "offset": ["100"], "latest_exchange": [str(latest)]}]

    def test_empty_conversation(self, api, chat):
        chat.exchanges[(3, 12)] = []
        assert conversation(api, 1).get_messages() == []

    def test_listing_refused(self, api):
        with pytest.raises(ResourceNotFoundError) as caught:
            conversation(api, 7).get_messages()
        assert str(caught.value) == ("Could not obtain chat-field exchanges within entity 12, workspace 3, "
                                     "or you do not have permission to access")


class TestStreaming:
    @pytest.fixture
    def latest(self, chat):
        return chat.add(3, 12, "question")

    def test_text_is_sent_once(self, api, chat, latest, clock):
        conversation(api, latest)._set_response("x" * 10_000)
        assert chat.updates == [(latest, "x" * 10_000)]

    @pytest.mark.parametrize("chunks, sent", [([], [""]), (["only"], ["only", "only"]), ([1, 2.5], ["1", "12.5"])])
    def test_small_iterables(self, api, chat, latest, clock, chunks, sent):
        conversation(api, latest)._set_response(iter(chunks))
        assert [text for _, text in chat.updates] == sent

    def test_a_burst_of_chunks_is_throttled(self, api, chat, latest, clock):
        def tokens():
            for number in range(100):
                clock.now += 1 / 16  # a token every 62.5 ms: eight make the half second
                yield f"t{number} "

        conversation(api, latest)._set_response(tokens())
        texts = [text for _, text in chat.updates]
        # The first token at once, then every eighth (tokens 9, 17, ..., 97), then the final text.
        assert [text.count("t") for text in texts] == [1, 9, 17, 25, 33, 41, 49, 57, 65, 73, 81, 89, 97, 100]
        assert texts[-1] == "".join(f"t{number} " for number in range(100))
        assert all(later.startswith(earlier) for earlier, later in zip(texts, texts[1:]))

    def test_not_a_response(self, api, chat, latest, clock):
        with pytest.raises(ValueError, match="^Provided response is not a valid string, or string iterable$") as caught:
            conversation(api, latest)._set_response(42)
        assert caught.value.__cause__ is None and chat.updates == []

    def test_a_failing_stream_keeps_what_was_sent(self, api, chat, latest, clock):
        def tokens():
            yield "partial"
            raise RuntimeError("model went away")

        with pytest.raises(ValueError, match="not a valid string") as caught:
            conversation(api, latest)._set_response(tokens())
        assert isinstance(caught.value.__cause__, RuntimeError)
        assert [text for _, text in chat.updates] == ["partial"]

    @pytest.mark.parametrize("status, error, suffix", [
        (400, BadRequestError, ""), (404, ResourceNotFoundError, ", or you do not have permission to access"),
        (500, InternalError, None)])
    def test_update_statuses(self, api, rest, chat, latest, status, error, suffix):
        rest.server.route("PATCH", "/api/workspaces/{w}/entities/{e}/chatfield_exchanges/{x}/", Response(status))
        with pytest.raises(error) as caught:
            api._update_conversation_exchange("text", workspace_id=3, entity_id=12, exchange_id=7)
        if suffix is not None:
            assert str(caught.value) == "Could not update chat-field exchange with id 7 within entity 12, workspace 3" + suffix


class TestConversationHandle:
    def test_ids_come_from_the_job_unless_given(self, api, rest, monkeypatch):
        with pytest.raises(ValueError, match="`workspace_id` is required"):
            api._get_conversation(7)
        with pytest.raises(ValueError, match="`entity_id` is required"):
            api._get_conversation(7, workspace_id=3)
        monkeypatch.setattr(_Context, "workspace_id", 3)
        monkeypatch.setattr(_Context, "entity_id", 12)
        handle = api._get_conversation(7, entity_id=13)
        assert (handle._workspace_id, handle._entity_id, handle._latest_exchange_id) == (3, 13, 7)
        assert rest.server.requests == []

    def test_text_form_and_identity(self, api):
        class Mine(ChatConversation):
            pass

        handle = ChatConversation(api=api, workspace_id=3, entity_id=12, latest_exchange_id=17)
        assert repr(handle) == "ChatConversation(latest_exchange_id=17)"
        assert repr(Mine(api=api, workspace_id=3, entity_id=12, latest_exchange_id=17)).startswith("Mine(")
        assert handle != ChatConversation(api=api, workspace_id=3, entity_id=12, latest_exchange_id=17)

    def test_exchange_record(self):
        exchange = _ConversationExchange.from_json({"prompt": [{"text": "q"}], "response": None, "id": 1})
        assert exchange.to_llm_format() == [{"role": "user", "content": "q"}, {"role": "assistant", "content": ""}]
        with pytest.raises(KeyError):
            _ConversationExchange.from_json({"prompt": []})
