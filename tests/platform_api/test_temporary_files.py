import io
import time

import pytest
import requests
from hadrel_test_platform import Cut, Response

from hadrel.platform_api import API
from hadrel_test_rest import APP_TOKEN

EIGHT_MIB = bytes(range(256)) * (32 << 10)


@pytest.fixture
def api(rest):
    return API(token=APP_TOKEN)


@pytest.mark.parametrize("view_type, query", [(None, {}), ("web", {"view_type": ["web"]}), ("", {"view_type": [""]})])
def test_url_request(rest, api, view_type, query):
    upload, fields, download = api._generate_temporary_file_urls(view_type=view_type)
    request = rest.requests_to("storage/temporary_file/")[0]
    assert request.json() == {"file_name": ""}
    assert request.query == query
    assert upload.startswith(rest.server.url) and fields["key"] and download.endswith("?signature=s3cr3t")


def test_upload_streams_the_content_without_the_platform_token(rest, api):
    content = b"\x00binary\xff" * 5000
    first = api._upload_temporary_file(io.BytesIO(content), file_name="model.ifc")
    second = api._upload_temporary_file(io.BytesIO(content), file_name="model.ifc")
    assert first != second
    assert requests.get(first, timeout=10).content == content
    upload = [r for r in rest.server.requests if r.path.startswith("/storage/upload/")][0]
    assert "Authorization" not in upload.headers
    assert upload.headers["Content-Type"].startswith("multipart/form-data; boundary=")
    assert upload.headers["User-Agent"].startswith("hadrel/")


@pytest.mark.parametrize("reply", [{"temporary_upload_url": "U", "temporary_download_url": "D"},
                                   {"temporary_upload_url": "U", "temporary_upload_kwargs": {},
                                    "temporary_download_url": "D"}])
def test_missing_upload_fields_are_empty(rest, api, reply):
    rest.server.route("POST", "/api/storage/temporary_file/", Response.json(reply))
    assert api._generate_temporary_file_urls() == ("U", {}, "D")


def test_refused_upload_raises_the_status_error_without_the_link(rest, api):
    rest.server.route("POST", "/storage/upload/{key}", Response(403))
    with pytest.raises(requests.HTTPError) as caught:
        api._upload_temporary_file(io.BytesIO(b"x"))
    assert caught.value.response.status_code == 403
    assert "storage/upload" not in str(caught.value)


def test_refused_url_request_reads_nothing(rest, api):
    rest.server.route("POST", "/api/storage/temporary_file/", Response(500))
    stream = io.BytesIO(b"content")
    with pytest.raises(requests.HTTPError):
        api._upload_temporary_file(stream)
    assert stream.tell() == 0


@pytest.mark.parametrize("stream", [io.StringIO("text"), io.TextIOWrapper(io.BytesIO(b"text"))])
def test_a_text_stream_is_refused_before_any_request(rest, api, stream):
    with pytest.raises(TypeError, match=f"^a binary stream is required, not {type(stream).__name__}$"):
        api._upload_temporary_file(stream)
    assert rest.server.requests == []


def _upload_attempts(rest):
    return [request for request in rest.server.requests if request.path.startswith("/storage/upload/")]


@pytest.mark.parametrize("failure", [Response(503), Cut(after=1 << 20)], ids=["busy", "cut mid-body"])
def test_upload_sends_the_whole_content_again_after_a_failed_attempt(rest, api, failure):
    rest.server.fail_next("POST", "/storage/upload/{key}", failure)
    started = time.monotonic()
    download = api._upload_temporary_file(io.BytesIO(EIGHT_MIB))
    # Below the 10 s a read may take, with room for a loaded machine: a retry never waits it out.
    assert time.monotonic() - started < 8
    first, second = _upload_attempts(rest)
    assert len(first.body) == (len(second.body) if isinstance(failure, Response) else 1 << 20)
    assert len(second.body) == int(second.headers["Content-Length"])
    assert requests.get(download, timeout=10).content == EIGHT_MIB


def test_failed_upload_names_the_storage_host_only(rest, api, monkeypatch):
    monkeypatch.setattr(time, "sleep", lambda seconds: None)  # the session's back-off between attempts
    rest.server.fail_next("POST", "/storage/upload/{key}", *[Cut(after=0)] * 4)
    with pytest.raises(requests.ConnectionError) as caught:
        api._upload_temporary_file(io.BytesIO(b"content"))
    host = rest.server.url.removeprefix("http://")
    assert str(caught.value) == f"Could not upload the file to {host}: ConnectionError"
    assert caught.value.__context__ is None and caught.value.request is None
    assert len(_upload_attempts(rest)) == 4 and rest.stored_files == {}
