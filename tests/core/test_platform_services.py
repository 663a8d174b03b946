import email.parser
import io
import itertools
import json

import pytest
from hadrel_test_platform import Cut, Response

import hadrel.core as core


class TestEndpointAndHeaders:
    @pytest.mark.parametrize(
        "environ, expected",
        [
            ({"HADREL_API_ENDPOINT": "https://a.example/api", "API_HOST": "https://b.example/api/"},
             "https://a.example/api/"),
            ({"API_HOST": "https://b.example/api/"}, "https://b.example/api/"),
            ({"HADREL_API_ENDPOINT": "", "API_HOST": "https://b.example/api/"}, "/"),
        ],
    )
    def test_api_endpoint_from_the_environment(self, monkeypatch, environ, expected):
        monkeypatch.delenv("HADREL_API_ENDPOINT", raising=False)
        monkeypatch.delenv("API_HOST", raising=False)
        for name, value in environ.items():
            monkeypatch.setenv(name, value)
        assert core._get_api_endpoint() == expected

    def test_api_endpoint_without_environment(self, monkeypatch):
        monkeypatch.delenv("HADREL_API_ENDPOINT", raising=False)
        monkeypatch.delenv("API_HOST", raising=False)
        with pytest.raises(EnvironmentError, match="^Environment is not set$"):
            core._get_api_endpoint()

    def test_headers(self):
        headers = core._get_requests_headers("tok")
        assert headers == {**core._get_requests_authorization_header("tok"),
                           **core._get_requests_user_agent_header()}
        assert set(headers) == {"Authorization", "User-Agent"}
        assert "tok" in headers["Authorization"]
        assert json.loads(json.dumps(headers)) == headers

    @pytest.mark.parametrize("url, expected", [("https://x/api", "https://x/api/"), ("https://x/", "https://x/"),
                                               ("", "/")])
    def test_url_slash(self, url, expected):
        assert core._url_slash(url) == expected


@pytest.mark.parametrize("minimum", [0.0, 1.0, 3.0, 30.0])
def test_wait_times_never_run_out_nor_fall_below_the_minimum(minimum):
    waits = list(itertools.islice(core._get_wait_times_for_stepwise_polling(minimum_interval=minimum), 1000))
    assert len(waits) == 1000
    assert all(isinstance(wait, float) and wait >= minimum for wait in waits)
    assert waits == sorted(waits)


def test_multipart_upload_reaches_the_server_whole(platform):
    platform.route("POST", "/upload", Response(204))
    content = bytes(range(256)) * 1000
    stream = io.BytesIO(content)
    fields = {"key": "uploads/a b.json", "policy": 'p="q"', 'a"b': "quoted name"}
    encoder = core._MultipartEncoder(fields, stream)
    response = core._Context.session.post(platform.url + "/upload", data=encoder,
                                          headers={"Content-Type": encoder.content_type}, timeout=10)
    assert response.status_code == 204
    request = platform.requests[0]
    assert int(request.headers["Content-Length"]) == len(request.body) == len(encoder)
    message = email.parser.BytesParser().parsebytes(
        b"Content-Type: " + request.headers["Content-Type"].encode() + b"\r\n\r\n" + request.body)
    parts = message.get_payload()
    names = [part.get_param("name", header="content-disposition") for part in parts]
    assert names == ["key", "policy", "a%22b", "file"]
    assert parts[1].get_payload(decode=True) == b'p="q"'
    assert parts[0].get_payload(decode=True) == b"uploads/a b.json"
    assert parts[-1].get_filename() == "file"
    assert parts[-1].get_payload(decode=True) == content


def test_multipart_reads_in_pieces():
    encoder = core._MultipartEncoder({"a": "1"}, io.BytesIO(b"xyz"))
    whole = core._MultipartEncoder({"a": "1"}, io.BytesIO(b"xyz"))
    pieces = b"".join(iter(lambda: encoder.read(5), b""))
    expected = whole.read()
    assert pieces.replace(encoder._boundary.encode(), b"B") == expected.replace(whole._boundary.encode(), b"B")
    assert encoder.read() == b""


def test_a_field_whose_text_empties_the_fields_leaves_the_other_read():
    """Name and value live only in the fields. Whichever is written first empties them, and
    a part made then would take the place of the other if that were not held."""
    made = []

    class Part:
        def __init__(self, text):
            self.text = text

        def __str__(self):
            fields.clear()
            made.append(Part("other"))
            return self.text

    fields = {Part("n"): Part("value")}
    assert b'name="n"\r\n\r\nvalue\r\n' in core._MultipartEncoder(fields, io.BytesIO(b"xyz")).read()


# Offsets into a body of head, stream and tail, by the lengths of the three.
REWIND_OFFSETS = {
    "start": lambda head, stream, tail: 0,
    "in the head": lambda head, stream, tail: head // 2,
    "start of the stream": lambda head, stream, tail: head,
    "in the stream": lambda head, stream, tail: head + stream // 3,
    "start of the tail": lambda head, stream, tail: head + stream,
    "in the tail": lambda head, stream, tail: head + stream + tail - 1,
    "end": lambda head, stream, tail: head + stream + tail,
}


@pytest.mark.parametrize("offset_in", REWIND_OFFSETS.values(), ids=REWIND_OFFSETS)
def test_multipart_rewinds_to_any_offset(offset_in):
    stream = io.BytesIO(b"skipped" + bytes(range(256)) * 4)
    stream.seek(7)
    encoder = core._MultipartEncoder({"key": "k"}, stream)
    whole = encoder.read()
    assert encoder.tell() == len(encoder) == len(whole)
    offset = offset_in(whole.index(b"\r\n\r\n\x00") + 4, 1024, len(whole) - whole.index(b"\xff\r\n--") - 1)
    assert encoder.seek(offset) == offset == encoder.tell()
    assert encoder.read(100) + encoder.read() == whole[offset:]
    assert encoder.seek(-offset, 2) == len(whole) - offset and encoder.read() == whole[len(whole) - offset:]


@pytest.fixture
def local_stream(tmp_path):
    """Opens a local file of the given content for reading; closed after the test."""
    opened = []

    def make(content: bytes):
        path = tmp_path / f"body{len(opened)}.bin"
        path.write_bytes(content)
        opened.append(open(path, "rb"))
        return opened[-1]

    yield make
    for stream in opened:
        stream.close()


# Every kind of body that is posted as a stream: the multipart form over an
# in-memory or a local file's stream, and a stream alone.
STREAM_BODIES = {
    "multipart over memory": lambda local_stream, content: core._MultipartEncoder({"key": "k"}, io.BytesIO(content)),
    "multipart over a file": lambda local_stream, content: core._MultipartEncoder({"key": "k"},
                                                                                  local_stream(content)),
    "stream": lambda local_stream, content: io.BytesIO(content),
}


@pytest.mark.parametrize("session", ["session_with_retries", "session_with_retries_no_read"])
@pytest.mark.parametrize("make_body", STREAM_BODIES.values(), ids=STREAM_BODIES)
def test_retrying_sessions_send_a_stream_whole_on_every_attempt(platform, local_stream, session, make_body):
    platform.route("POST", "/upload", Response(204))
    platform.fail_next("POST", "/upload", Response(503))
    body = make_body(local_stream, bytes(range(256)) * 4096)
    expected = body.read()
    body.seek(0)
    response = getattr(core._Context, session).post(platform.url + "/upload", data=body, timeout=10)
    assert response.status_code == 204
    assert [request.body for request in platform.requests] == [expected, expected]


def test_session_with_retries_sends_the_body_again_after_a_cut(platform):
    platform.route("POST", "/upload", Response(204))
    platform.fail_next("POST", "/upload", Cut(after=1 << 20))
    encoder = core._MultipartEncoder({}, io.BytesIO(bytes(range(256)) * (16 << 10)))
    response = core._Context.session_with_retries.post(platform.url + "/upload", data=encoder, timeout=10)
    assert response.status_code == 204
    encoder.seek(0)
    cut, whole = platform.requests
    assert len(cut.body) == 1 << 20 and whole.body == encoder.read()


HOUR_LATER = {"Retry-After": "3600"}


@pytest.mark.parametrize("method, statuses, status, sent, sleeps", [
    ("GET", [503, 503], 200, 3, [1.0]),
    ("GET", [503, 504, 502, 503], 503, 4, [1.0, 2.0]),
    ("POST", [429], 429, 1, []),
    ("PATCH", [413], 413, 1, []),
])
@pytest.mark.parametrize("session", ["session_with_retries", "session_with_retries_no_read"])
def test_sessions_with_retries_back_off_their_own_way(platform, retry_sleeps, session, method, statuses, status,
                                                       sent, sleeps):
    # Every busy answer asks for an hour's wait; the sessions keep their own short back-off.
    platform.route(method, "/busy", Response(200, b"ok"))
    platform.fail_next(method, "/busy", *(Response(code, headers=HOUR_LATER) for code in statuses))
    response = getattr(core._Context, session).request(method, platform.url + "/busy", timeout=10)
    assert response.status_code == status
    assert (len(platform.requests), retry_sleeps) == (sent, sleeps)


def test_session_sends_once(platform):
    platform.route("GET", "/busy", Response(503))
    assert core._Context.session.get(platform.url + "/busy", timeout=10).status_code == 503
    assert len(platform.requests) == 1


def test_job_context_outside_a_job():
    assert core._Context.job_token is None
    assert not core._Context.workspace_id and not core._Context.entity_id
    cache = core._Context.api_local_cache
    cache["a"] = 1
    cache["b"] = 2
    cache.popitem(last=False)
    assert list(cache) == ["b"]
    cache.clear()
    assert core._Context.api_local_cache is cache


def test_serializable_object_is_a_base_to_override():
    class Point(core._SerializableObject):
        def _serialize(self):
            return {"x": 1}

    assert Point()._serialize() == {"x": 1}
    with pytest.raises(NotImplementedError):
        core._SerializableObject()._serialize()
