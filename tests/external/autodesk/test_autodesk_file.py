import dataclasses
import logging
import traceback

import pytest
import requests
from hadrel_test_aps import GRAPHQL_PATH, TOKEN
from hadrel_test_platform import Response

from hadrel.core import File
from hadrel.external.autodesk import AutodeskFile, AutodeskFileVersion

PROJECT = "b.proj-1"
URN = "urn:adsk.wipprod:dm.lineage:Ab3_x.y"
URL = f"https://cloud.example/dm/data/v1/projects/{PROJECT}/items/{URN}?version=2"
NO_PROJECT_URL = f"https://cloud.example/dm/data/v1/items/{URN}"
NO_ITEM_URL = f"https://cloud.example/dm/data/v1/projects/{PROJECT}/folders/f1"

HUBS_FAILED = "Request to get AEC Data Model hubs from Autodesk Platform Services failed"
GROUPS_FAILED = "Request to get AEC Data Model element groups from Autodesk Platform Services failed"
VERSION_FAILED = "Request to get latest item version from Autodesk Platform Services failed"
DOWNLOAD_FAILED = "Request to get a short-lived download URL from Autodesk Platform Services failed"


def chain(error):
    """(type, text) of the error and each of its causes."""
    links = []
    while error is not None:
        links.append((type(error), str(error)))
        error = error.__cause__
    return links


def assert_chain(error, *expected):
    """The error and its causes, each expected as (type, text) or as a type alone."""
    links = chain(error)
    assert len(links) == len(expected), links
    for (kind, text), want in zip(links, expected):
        assert (kind, text) == want if isinstance(want, tuple) else issubclass(kind, want)


def raised(call, *args):
    with pytest.raises(Exception) as info:
        call(*args)
    return info.value


class TestAutodeskFile:
    def test_any_text_makes_a_file_and_nothing_is_fetched(self, aps):
        file = AutodeskFile(url="no segments at all")

        assert file.url == "no segments at all"
        assert vars(file) == {"_url": "no segments at all", "_latest_version": None, "_hub": None,
                              "_aec_data_model_element_group": None}
        assert file != AutodeskFile("no segments at all") and file == file
        assert (AutodeskFile(URL).urn, AutodeskFile(URL).project_id) == (URN, PROJECT)
        assert aps.server.requests == []

    @pytest.mark.parametrize(
        "url, prop, message",
        [
            (f"https://h/projects/{PROJECT}/items/", "urn", "Could not extract urn (item id) from URL"),
            (f"https://h/projects/{PROJECT}/items/?x=1", "urn", "Could not extract urn (item id) from URL"),
            (NO_PROJECT_URL, "project_id", "Could not extract project id from URL"),
        ],
    )
    def test_missing_id_shows_when_it_is_read(self, url, prop, message):
        assert_chain(raised(getattr, AutodeskFile(url), prop), (ValueError, message))


class TestLatestVersion:
    def test_fetched_once_and_kept_with_its_token(self, aps):
        data = aps.add_item(PROJECT, URN, content=b"model")
        file = AutodeskFile(URL)

        version = file.get_latest_version(TOKEN)

        assert version == AutodeskFileVersion(_access_token=TOKEN, _data=data)
        assert version.urn == data["id"]
        assert version.attributes is version._data["attributes"]
        assert version.storage_url == data["relationships"]["storage"]["meta"]["link"]["href"]
        assert file.get_latest_version(access_token="another token") is version
        assert version._access_token == TOKEN
        assert aps.paths() == [f"/data/v1/projects/{PROJECT}/items/urn%3Aadsk.wipprod%3Adm.lineage%3AAb3_x.y/tip"]

    @pytest.mark.parametrize(
        "url, tip_reply, cause, requests_sent",
        [
            (NO_PROJECT_URL, None, (ValueError, "Could not extract project id from URL"), 0),
            ("https://h/nothing", None, (ValueError, "Could not extract project id from URL"), 0),
            (NO_ITEM_URL, None, (ValueError, "Could not extract urn (item id) from URL"), 0),
            (URL, None, requests.HTTPError, 1),
            (URL, {"jsonapi": {"version": "1.0"}}, (KeyError, "'data'"), 1),
        ],
    )
    def test_failure(self, aps, url, tip_reply, cause, requests_sent):
        if tip_reply is not None:
            aps.server.route("GET", f"/data/v1/projects/{PROJECT}/items/urn%3Aadsk.wipprod%3Adm.lineage%3AAb3_x.y/tip",
                             Response.json(tip_reply))
        file = AutodeskFile(url)

        error = raised(file.get_latest_version, TOKEN)

        assert_chain(error, (ValueError, VERSION_FAILED), cause)
        assert len(aps.server.requests) == requests_sent
        assert file._latest_version is None

    @pytest.mark.parametrize("url", [f"https://h/projects/{PROJECT}/items/..", f"https://h/projects/../items/{URN}"])
    def test_dot_ids_from_the_url_send_nothing(self, aps, url):
        error = raised(AutodeskFile(url).get_latest_version, TOKEN)

        assert chain(error)[0] == (ValueError, VERSION_FAILED)
        assert chain(error)[1][1].startswith("Not a usable id in a request path: ")
        assert aps.server.requests == []


class TestFileVersion:
    def test_is_a_dataclass_whose_printable_form_hides_the_token(self):
        version = AutodeskFileVersion("secret", {"id": "v"})

        assert dataclasses.is_dataclass(AutodeskFileVersion)
        assert [field.name for field in dataclasses.fields(version)] == ["_access_token", "_data"]
        assert version == AutodeskFileVersion(_access_token="secret", _data={"id": "v"})
        assert version != AutodeskFileVersion("other", {"id": "v"})
        assert version != AutodeskFileVersion("secret", {"id": "w"})
        assert repr(version) == "AutodeskFileVersion(_data={'id': 'v'})"
        with pytest.raises(TypeError):
            AutodeskFileVersion("secret")

    @pytest.mark.parametrize(
        "data, prop, message",
        [({}, "urn", "Could not obtain URN (id)"), ({"id": "v"}, "attributes", "Could not obtain attributes")],
    )
    def test_missing_member(self, data, prop, message):
        error = raised(getattr, AutodeskFileVersion(TOKEN, data), prop)
        assert type(error) is ValueError and str(error) == message
        assert isinstance(error.__cause__, KeyError)

    @pytest.mark.parametrize(
        "data",
        [{}, {"relationships": {}}, {"relationships": {"storage": {}}},
         {"relationships": {"storage": {"meta": {"link": {}}}}}],
    )
    def test_storage_url_with_a_missing_member_is_none(self, data):
        assert AutodeskFileVersion(TOKEN, data).storage_url is None

    def test_storage_url_passes_other_failures(self):
        with pytest.raises(TypeError):
            AutodeskFileVersion(TOKEN, {"relationships": None}).storage_url

    def test_get_file_downloads_through_a_fresh_signed_link_each_call(self, aps):
        aps.add_item(PROJECT, URN, content=b"\x00model bytes", object_key="a b.rvt")
        version = AutodeskFile(URL).get_latest_version(TOKEN)

        first, second = version.get_file(), version.get_file()

        assert isinstance(first, File) and first.source_type == File.SourceType.URL
        assert first.getvalue_binary() == b"\x00model bytes"
        signed = "/oss/v2/buckets/wip.dm.prod/objects/a%20b.rvt/signeds3download"
        assert aps.paths()[1:] == [signed, signed, "/download/1"]
        assert aps.server.requests[-1].query == {"signature": ["s1"]}
        assert second.source == first.source

    @pytest.mark.parametrize(
        "href, signed_reply, token, cause",
        [
            (None, None, TOKEN, (ValueError, "Could not obtain storage URL")),
            ("", None, TOKEN, (ValueError, "Could not extract bucket_key from storage URL")),
            ("{url}/oss/v2/buckets/b1", None, TOKEN, (ValueError, "Could not extract object_key from storage URL")),
            ("{url}/oss/v2/buckets/b1/objects/unknown", None, TOKEN, requests.HTTPError),
            ("{url}/oss/v2/buckets/b1/objects/o1", {"status": "complete"}, TOKEN, (KeyError, "'url'")),
            ("{url}/oss/v2/buckets/b1/objects/o1", None, "expired token", requests.HTTPError),
        ],
    )
    def test_get_file_failure(self, aps, href, signed_reply, token, cause):
        aps.add_object("b1", "o1", b"content")
        if signed_reply is not None:
            aps.server.route("GET", "/oss/v2/buckets/b1/objects/o1/signeds3download", Response.json(signed_reply))
        storage = {} if href is None else {"meta": {"link": {"href": href.format(url=aps.server.url)}}}
        version = AutodeskFileVersion(token, {"id": "v", "relationships": {"storage": storage}})

        error = raised(version.get_file)

        assert_chain(error, (ValueError, DOWNLOAD_FAILED), cause)
        assert len(aps.server.requests) == (1 if href and "objects" in href else 0)


def hubs_a_to_d(aps):
    """A without id, B refusing the project, C holding it, D holding it too but after C."""
    aps.hubs.append({"type": "hubs", "attributes": {"region": "US"}})
    aps.add_hub("B")
    aps.server.route("GET", f"/project/v1/hubs/B/projects/{PROJECT}", Response(403, b"{}"))
    aps.add_hub("C", projects=(PROJECT,), region="EMEA")
    aps.add_hub("D", projects=(PROJECT,))


class TestHub:
    def test_first_hub_that_knows_the_project_is_kept(self, aps):
        hubs_a_to_d(aps)
        file = AutodeskFile(URL)

        assert file.get_hub_id(TOKEN) == "C"
        assert file.get_region("another token") == "EMEA"
        assert aps.paths() == ["/project/v1/hubs", f"/project/v1/hubs/B/projects/{PROJECT}",
                               f"/project/v1/hubs/C/projects/{PROJECT}"]
        assert file._hub == aps.hubs[2]

    @pytest.mark.parametrize(
        "url, token, hub_list, causes",
        [
            (URL, TOKEN, [], [(ValueError, "No hub found")]),
            (URL, TOKEN, [{"id": "X"}], [(ValueError, "No hub found")]),
            (URL, TOKEN, None, [(ValueError, "Request to get hubs from Autodesk Platform Services failed"),
                                (KeyError, "'data'")]),
            (URL, "expired token", [], [(ValueError, "Request to get hubs from Autodesk Platform Services failed"),
                                        requests.HTTPError]),
            (NO_PROJECT_URL, TOKEN, [{"id": "X"}],
             [(ValueError, "Request to get project from Autodesk Platform Services failed"),
              (ValueError, "Could not extract project id from URL")]),
        ],
    )
    @pytest.mark.parametrize("lookup, message", [("get_hub_id", "Could not obtain hub id"),
                                                 ("get_region", "Could not obtain hub region")])
    def test_failure(self, aps, url, token, hub_list, causes, lookup, message):
        body = {"data": hub_list} if hub_list is not None else {"links": {}}
        aps.server.route("GET", "/project/v1/hubs", Response.json(body) if token == TOKEN else Response(401, b"{}"))
        file = AutodeskFile(url)

        error = raised(getattr(file, lookup), token)

        assert_chain(error, (ValueError, message), *causes)
        assert file._hub is None

    def test_failed_lookup_is_repeated_by_the_next_call(self, aps):
        aps.add_hub("X")
        file = AutodeskFile(URL)
        with pytest.raises(ValueError, match="^Could not obtain hub id$"):
            file.get_hub_id(TOKEN)

        aps.add_hub("Y", projects=(PROJECT,))

        assert file.get_hub_id(TOKEN) == "Y"

    def test_hub_without_region_raises_key_error(self, aps):
        aps.hubs.append({"type": "hubs", "id": "X"})
        aps.projects.add(("X", PROJECT))

        with pytest.raises(KeyError):
            AutodeskFile(URL).get_region(TOKEN)


def fail_for_hub(aps, hub_id):
    """The GraphQL endpoint answers 404 for the element groups of one hub."""
    serve = aps.answer_graphql

    def handler(request):
        if request.json().get("variables", {}).get("hubId") == hub_id:
            return Response(404, b"{}")
        return serve(request)

    aps.server.route("POST", GRAPHQL_PATH, handler)


def page_hubs_with(aps, next_cursor, results=({"id": "H"},)):
    """Hub pages whose cursor follows from the cursor sent; element groups from the stand-in.

    Answers 500 after many requests, so that a walk that does not end fails instead of hanging."""
    serve = aps.answer_graphql

    def handler(request):
        if len(aps.server.requests) > 150:
            return Response(500, b"{}")
        body = request.json()
        if not body["query"].startswith("query GetHubs("):
            return serve(request)
        cursor = next_cursor(body["variables"]["pagination"].get("cursor"))
        return Response.json({"data": {"hubs": {"results": list(results), "pagination": {"cursor": cursor}}}})

    aps.server.route("POST", GRAPHQL_PATH, handler)


def hub_page_cursors(aps):
    return [body["variables"]["pagination"].get("cursor") for body in aps.graphql_requests()
            if body["query"].startswith("query GetHubs(")]


class TestElementGroup:
    @pytest.fixture
    def located(self, aps):
        """The file's project lies in hub C, region US."""
        aps.add_hub("C", projects=(PROJECT,))
        return aps

    def test_walks_every_hub_page_then_the_hubs_in_order(self, located):
        aps = located
        aps.add_aec_hub("P")
        aps.aec_hubs.append({"id": "gone"})  # the service answers "data": null with errors
        aps.add_aec_hub("Q", element_groups=((("q1", URN)),))
        aps.add_aec_hub("R", element_groups=(("r0", "urn:other"), ("r1", URN), ("r2", URN)))
        fail_for_hub(aps, "Q")
        file = AutodeskFile(URL)

        assert file.get_aec_data_model_element_group_id(TOKEN) == "r1"
        assert file._aec_data_model_element_group == {"id": "r1"}
        assert file.get_aec_data_model_element_group_id("another token") == "r1"

        bodies = aps.graphql_requests()
        assert [body["variables"] for body in bodies] == [
            {"pagination": {}},
            {"pagination": {"cursor": "after:2"}},
            *({"hubId": hub, "pagination": {}, "filter": {"query": f"metadata.fileUrn=='{URN}'"}}
              for hub in ("P", "gone", "Q", "R")),
        ]
        graphql = [request for request in aps.server.requests if request.path == GRAPHQL_PATH]
        assert {request.headers["Region"] for request in graphql} == {"US"}
        assert aps.paths().count("/project/v1/hubs") == 1

    @pytest.mark.parametrize(
        "name, next_cursor, cursors_sent",
        [
            ("last page", lambda cursor: None, [None]),
            ("empty cursor", lambda cursor: "", [None]),
            ("same cursor again", lambda cursor: "K", [None, "K"]),
            ("cursors in a cycle", {None: "K1", "K1": "K2", "K2": "K1"}.get, [None, "K1", "K2"]),
            ("endless fresh cursors", lambda cursor: f"K{int((cursor or 'K0')[1:]) + 1}",
             [None] + [f"K{n}" for n in range(1, 100)]),
        ],
    )
    def test_hub_paging_always_ends(self, located, name, next_cursor, cursors_sent):
        located.add_aec_hub("H", element_groups=(("g1", URN),))
        page_hubs_with(located, next_cursor)

        assert AutodeskFile(URL).get_aec_data_model_element_group_id(TOKEN) == "g1"
        assert hub_page_cursors(located) == cursors_sent

    @pytest.mark.parametrize(
        "page, causes",
        [
            ({"data": {"hubs": {"results": [{"id": "H"}]}}}, [(ValueError, HUBS_FAILED), (KeyError, "'pagination'")]),
            ({"data": None, "errors": [{"message": "denied"}]}, [(ValueError, HUBS_FAILED), (KeyError, "'data'")]),
        ],
    )
    def test_a_bad_second_page_fails_the_lookup(self, located, page, causes):
        first = {"data": {"hubs": {"results": [{"id": "H"}], "pagination": {"cursor": "K"}}}}
        located.server.route("POST", GRAPHQL_PATH, lambda request: Response.json(
            page if request.json()["variables"]["pagination"] else first))

        assert_chain(raised(AutodeskFile(URL).get_aec_data_model_element_group_id, TOKEN), *causes)

    @pytest.mark.parametrize(
        "url, aec_hubs, causes",
        [
            (URL, (), [(ValueError, "AEC Data Model Element Group ID not found")]),
            (URL, ("P",), [(ValueError, "AEC Data Model Element Group ID not found")]),
            (NO_ITEM_URL, ("P",), [(ValueError, GROUPS_FAILED), (ValueError, "Could not extract urn (item id) from URL")]),
        ],
    )
    def test_failure(self, located, url, aec_hubs, causes):
        for hub_id in aec_hubs:
            located.add_aec_hub(hub_id, element_groups=(("g", "urn:other"),))
        file = AutodeskFile(url)

        assert_chain(raised(file.get_aec_data_model_element_group_id, TOKEN), *causes)
        assert file._aec_data_model_element_group is None

    def test_hub_failure_passes_on_unchanged_without_graphql_requests(self, aps):
        error = raised(AutodeskFile(URL).get_aec_data_model_element_group_id, TOKEN)

        assert_chain(error, (ValueError, "Could not obtain hub region"), (ValueError, "No hub found"))
        assert aps.graphql_requests() == []

    def test_region_of_the_hub_goes_to_the_graphql_endpoint(self, aps):
        aps.region = "EMEA"
        aps.add_hub("C", projects=(PROJECT,))
        aps.add_aec_hub("H", element_groups=(("g1", URN),))

        assert AutodeskFile(URL).get_aec_data_model_element_group_id(TOKEN) == "g1"


@pytest.mark.parametrize("token", [TOKEN + "\n", " \r" + TOKEN])
@pytest.mark.parametrize("call, message", [
    (lambda token: AutodeskFile(URL).get_latest_version(token), VERSION_FAILED),
    (lambda token: AutodeskFile(URL).get_region(token), "Could not obtain hub region"),
    (lambda token: AutodeskFileVersion(token, {"id": "v", "relationships": {"storage": {"meta": {"link": {
        "href": "https://h/oss/v2/buckets/b/objects/o"}}}}}).get_file(), DOWNLOAD_FAILED),
])
def test_token_a_header_cannot_carry_fails_without_showing_it(aps, shown_texts, token, call, message):
    aps.add_hub("C", projects=(PROJECT,))
    error = raised(call, token)

    assert_chain(error, (ValueError, message), requests.exceptions.InvalidHeader)
    assert error.__cause__.__context__ is None
    assert not [text for text in shown_texts(error) if TOKEN in text]
    assert aps.server.requests == []


def test_token_never_reaches_logs_reprs_or_error_texts(aps, caplog):
    caplog.set_level(logging.DEBUG)
    aps.add_hub("C", projects=(PROJECT,))
    aps.add_item(PROJECT, URN, content=b"model")
    aps.add_aec_hub("H", element_groups=(("g1", URN),))
    file = AutodeskFile(URL)
    version = file.get_latest_version(TOKEN)
    downloaded = version.get_file()
    assert downloaded.getvalue_binary() == b"model"
    texts = [repr(file), repr(version), repr(downloaded), file.get_hub_id(TOKEN),
             file.get_aec_data_model_element_group_id(TOKEN)]
    failures = [
        raised(AutodeskFile(URL.replace("Ab3", "missing")).get_latest_version, TOKEN),
        raised(AutodeskFileVersion(TOKEN, {}).get_file),
        raised(AutodeskFile(NO_ITEM_URL).get_aec_data_model_element_group_id, TOKEN),
        raised(AutodeskFileVersion(TOKEN, {"id": "v", "relationships": {"storage": {"meta": {"link": {
            "href": f"{aps.server.url}/oss/v2/buckets/b/objects/missing"}}}}}).get_file),
    ]
    texts += ["".join(traceback.format_exception(error)) for error in failures]
    texts += [record.getMessage() for record in caplog.records]

    assert any("/tip" in record.getMessage() for record in caplog.records)  # the requests were logged
    assert not [text for text in texts if TOKEN in text]
