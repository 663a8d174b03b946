"""Web results: a URL passed on, or a page uploaded to the loopback platform as "webview.html"."""
import io

import pytest
import requests

from hadrel.core import File
from hadrel.views import DataGroup, DataItem, WebAndDataResult, WebResult, _WebSubResult

PAGE = "<html><body><h1>Pile plan</h1></body></html>"


@pytest.mark.parametrize("make", [
    lambda: PAGE,
    lambda: File.from_data(PAGE),
])
def test_a_page_is_uploaded_as_web_content(in_a_job, uploads, make):
    url = WebResult(html=make())._serialize()["web"]["url"]
    assert uploads() == [("webview.html", "web", PAGE.encode())]
    assert requests.get(url, timeout=10).text == PAGE


def test_a_partly_read_text_stream_is_uploaded_whole(in_a_job, uploads):
    stream = io.StringIO(PAGE)
    stream.read(10)
    WebResult(html=stream)._serialize()
    assert uploads()[0][2] == PAGE.encode()


def test_from_path_reads_the_page_only_when_serialized(in_a_job, uploads, tmp_path):
    page = tmp_path / "page.html"
    result = WebResult.from_path(page)
    page.write_text(PAGE)
    assert isinstance(result.html, File)
    result._serialize()
    result._serialize()
    assert [content for _, _, content in uploads()] == [PAGE.encode()] * 2


@pytest.mark.parametrize("url", ["https://example.org/", ""])
def test_a_url_is_passed_on(rest, url):
    assert WebResult(url=url)._serialize() == {"web": {"url": url}}
    assert rest.server.requests == []


def test_both_warn_once_and_the_url_wins(rest, warned):
    assert WebResult(html=PAGE, url="https://example.org/")._serialize() == {"web": {"url": "https://example.org/"}}
    assert [str(w.message) for w in warned] == ["Both html and url are defined, url is used"]
    assert all(w.category is UserWarning for w in warned)


def test_neither_fails_when_serialized():
    with pytest.raises(ValueError, match="^Either provide html or url named argument$"):
        WebResult()._serialize()


@pytest.mark.parametrize("data", [None, DataGroup()])
def test_web_and_data_without_data_shows_an_empty_group(data):
    serialized = WebAndDataResult(url="https://example.org/", data=data)._serialize()
    assert serialized == {"web": {"url": "https://example.org/"}, "data": []} and list(serialized) == ["web", "data"]
    full = WebAndDataResult(url="u", data=DataGroup(a=DataItem("A", 1)))._serialize()
    assert [item["key"] for item in full["data"]] == ["a"]


def test_reading_back_gives_a_file_of_the_url(in_a_job, read_back):
    read = read_back(WebResult(html=PAGE)._serialize())
    assert read["web"].getvalue() == PAGE
    with pytest.raises(TypeError):
        _WebSubResult._deserialize({"url": "u"}, api=None)
