import io

import pytest
import requests

from hadrel.platform_api import API
from hadrel_test_rest import APP_TOKEN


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
    from hadrel_test_platform import Response

    rest.server.route("POST", "/api/storage/temporary_file/", Response.json(reply))
    assert api._generate_temporary_file_urls() == ("U", {}, "D")


def test_refused_upload_raises_the_status_error_without_the_link(rest, api):
    from hadrel_test_platform import Response

    rest.server.route("POST", "/storage/upload/{key}", Response(403))
    with pytest.raises(requests.HTTPError) as caught:
        api._upload_temporary_file(io.BytesIO(b"x"))
    assert caught.value.response.status_code == 403
    assert "storage/upload" not in str(caught.value)


def test_refused_url_request_reads_nothing(rest, api):
    from hadrel_test_platform import Response

    rest.server.route("POST", "/api/storage/temporary_file/", Response(500))
    stream = io.BytesIO(b"content")
    with pytest.raises(requests.HTTPError):
        api._upload_temporary_file(stream)
    assert stream.tell() == 0
