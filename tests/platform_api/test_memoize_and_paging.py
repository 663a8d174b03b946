import collections
import hashlib
import json

import pytest

from hadrel.core import _Context
from hadrel.platform_api import _API, _iter_paginated_response, _memoize, _serialize_target


class Client(_API):
    """A client whose one memoized read records its calls (on the class: the
    instance's fields are part of the cache key)."""

    calls = []

    def __init__(self, token="t"):
        super().__init__(token, "https://x/api/")

    @_memoize
    def _read(self, *args, **kwargs):
        Client.calls.append((args, kwargs))
        if kwargs.get("fail"):
            raise LookupError("refused")
        return object()


@pytest.fixture
def client(monkeypatch):
    monkeypatch.setattr(_Context, "job_token", "job")  # inside a job: discarding clients keeps the cache
    Client.calls.clear()
    return Client()


class TestMemoize:
    def test_equal_calls_share_one_result(self, client):
        first = client._read(1, a=1, b=2)
        assert client._read(1, b=2, a=1) is first
        assert len(client.calls) == 1
        assert client._read(a=1, b=2) is not first

    def test_include_params_false_reuses_the_richer_result(self, client):
        rich = client._read(x=1, include_params=True)
        assert client._read(x=1, include_params=False) is rich
        assert len(client.calls) == 1
        lean = Client()._read(y=1, include_params=False)
        assert Client()._read(y=1, include_params=True) is not lean

    def test_a_miss_without_params_asks_without_params(self, client):
        client._read(z=1, include_params=False)
        assert client.calls == [((), {"z": 1, "include_params": False})]

    def test_include_params_by_position_never_reuses(self, client):
        client._read(True)
        client._read(False)
        assert len(client.calls) == 2

    def test_first_in_first_out(self, client):
        results = [client._read(i=i) for i in range(10)]
        assert client._read(i=0) is results[0]  # a hit does not protect the oldest entry
        client._read(i=10)
        assert len(_Context.api_local_cache) == 10
        assert client._read(i=1) is results[1]
        assert client._read(i=0) is not results[0]
        assert len(client.calls) == 12

    def test_unserializable_arguments_always_request(self, client):
        marker = object()
        client._read(value=marker)
        client._read(value=marker)
        assert len(client.calls) == 2 and len(_Context.api_local_cache) == 0

    def test_failures_leave_nothing_behind(self, client):
        for _ in range(2):
            with pytest.raises(LookupError):
                client._read(fail=True)
        assert len(client.calls) == 2 and len(_Context.api_local_cache) == 0

    def test_clients_with_other_tokens_do_not_share(self, client):
        first = client._read(k=1)
        assert Client()._read(k=1) is first
        assert Client(token="other")._read(k=1) is not first

    def test_wrapper_keeps_the_operation_signature(self):
        import inspect

        assert str(inspect.signature(Client._read)) == "(self, *args, **kwargs)"
        assert Client._read.__name__ == "_read" and Client._read.__wrapped__.__name__ == "_read"

    @pytest.mark.parametrize("sequence", [tuple, list, collections.UserList])
    def test_key_text(self, sequence):
        client = _API("tök", "https://x/api/")
        document = {"name": "_read", "api_instance": vars(client), "args": [1], "kwargs": {"b": "é"}}
        expected = hashlib.md5(json.dumps(document, sort_keys=True).encode()).hexdigest()
        key = _serialize_target(Client._read.__wrapped__, sequence([client, 1]), {"b": "é"})
        assert key == "api-memoize-" + expected

    @pytest.mark.parametrize("args, kind", [(None, "NoneType"), ({0: "client"}, "dict"), (iter([1]), "list_iterator")])
    def test_positional_arguments_that_are_no_sequence(self, args, kind):
        with pytest.raises(TypeError, match=rf"^args must be a sequence of positional arguments \(the client first\), "
                                            rf"not {kind}$"):
            _serialize_target(Client._read.__wrapped__, args, {})


class TestPagedWalk:
    @staticmethod
    def listing(total, empty_from=None):
        calls = []

        def page(*, limit, offset, **kwargs):
            calls.append((offset, kwargs))
            if empty_from is not None and offset >= empty_from:
                return total, []
            return total, list(range(offset, min(offset + limit, total)))

        return page, calls

    @pytest.mark.parametrize("total, offsets", [(250, [0, 100, 200]), (100, [0]), (0, [0]), (101, [0, 100])])
    def test_pages(self, total, offsets):
        page, calls = self.listing(total)
        assert list(_iter_paginated_response(page, tag="x")) == list(range(total))
        assert calls == [(offset, {"tag": "x"}) for offset in offsets]

    def test_nothing_is_requested_before_the_first_item(self):
        page, calls = self.listing(250)
        walk = _iter_paginated_response(page)
        assert calls == []
        assert next(walk) == 0 and len(calls) == 1

    def test_an_empty_page_ends_the_walk(self):
        page, calls = self.listing(500, empty_from=100)
        assert len(list(_iter_paginated_response(page))) == 100
        assert len(calls) == 2

    def test_given_limit_collides(self):
        page, _ = self.listing(5)
        with pytest.raises(TypeError, match="multiple values for keyword argument 'limit'|got multiple values"):
            list(_iter_paginated_response(page, limit=3))
