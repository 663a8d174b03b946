"""The Autodesk viewer result: a viewer page with the token and the document id, uploaded as a
web page; the file's latest version is fetched from a loopback stand-in of the Autodesk services."""
import base64
import importlib.util
import json
import pathlib
import re
import sys

import pytest

from hadrel.external.autodesk import AutodeskFile, _DataManagementAPI
from hadrel.views import AutodeskResult

PROJECT = "b.proj-1"
ITEM = "urn:adsk.wipprod:dm.lineage:Ab3"
TOKEN_LITERAL = re.compile(r"const accessToken = (.*);\n")


@pytest.fixture
def aps(platform, monkeypatch):
    """The Autodesk services on the loopback server, reached through the data service URL."""
    name = "hadrel_test_aps"
    if name not in sys.modules:
        spec = importlib.util.spec_from_file_location(name, pathlib.Path(__file__).parents[1] / "platform" / "aps.py")
        sys.modules[name] = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(sys.modules[name])
    monkeypatch.setattr(_DataManagementAPI, "DATA_BASE_URL", platform.url + "/data/v1")
    return sys.modules[name].FakeAutodeskPlatformServices(platform)


def page_of(uploads):
    ((name, view_type, content),) = uploads()
    assert (name, view_type) == ("webview.html", "web")
    return content.decode("utf-8")


def document_id(urn):
    return "urn:" + base64.urlsafe_b64encode(urn.encode()).decode().rstrip("=")


def test_a_version_urn_needs_no_request_to_the_autodesk_services(in_a_job, rest, uploads):
    urn = "urn:adsk.wipprod:fs.file:vf.x~~~?>?version=2"
    serialized = AutodeskResult(urn, access_token="tok-123")._serialize()
    assert list(serialized) == ["web"] and list(serialized["web"]) == ["url"]
    page = page_of(uploads)
    assert {request.path.split("/")[1] for request in rest.server.requests} == {"api", "storage"}
    assert document_id(urn).count("-") and document_id(urn).count("_") and "=" not in document_id(urn)
    assert page.count(document_id(urn)) == 1 and f"const documentId = '{document_id(urn)}';" in page
    assert page.count("tok-123") == 1 and page.index("tok-123") < page.index(document_id(urn))
    assert "documentId.substring(0, 40)" in page and "accessToken.length" in page
    assert 'href="https://developer.api.autodesk.com/modelderivative/v2/viewers/7.*/style.min.css"' in page


@pytest.mark.parametrize("token", ["</script><script>alert(1)</script>", "a'b\"c\\d&<!--", "line\u2028break"])
def test_the_token_is_a_string_literal_that_cannot_leave_the_script(in_a_job, uploads, token):
    AutodeskResult("urn:x", access_token=token)._serialize()
    page = page_of(uploads)
    (literal,) = TOKEN_LITERAL.findall(page)
    assert json.loads(literal) == token
    assert not set("<>&\u2028") & set(literal)
    assert page.count("</script>") == 2


def test_a_file_asks_for_its_latest_version_once(in_a_job, uploads, aps):
    version = aps.add_item(PROJECT, ITEM, content=b"model")
    result = AutodeskResult(AutodeskFile(f"https://cloud.example/data/v1/projects/{PROJECT}/items/{ITEM}"),
                            access_token=aps.token)
    result._validate(None, "view")
    first, second = (result._serialize()["web"]["url"] for _ in range(2))
    assert first != second
    tips = [path for path in aps.paths() if path.endswith("/tip")]
    assert len(tips) == 1
    assert [document_id(version["id"]) in content.decode() for _, _, content in uploads()] == [True, True]


def test_a_failed_version_request_uploads_nothing(in_a_job, uploads, aps):
    result = AutodeskResult(AutodeskFile(f"https://cloud.example/data/v1/projects/{PROJECT}/items/{ITEM}"),
                            access_token=aps.token)
    with pytest.raises(ValueError, match="^Request to get latest item version from Autodesk Platform Services failed$"):
        result._serialize()
    assert uploads() == []


def test_a_value_that_is_no_text_cannot_make_a_page():
    with pytest.raises(AttributeError):
        AutodeskResult(None, access_token="t")._sub_results
