import os
import sys
import textwrap

import pytest
import hadrel_test_child_process as child_process
import requests
from hadrel_test_aps import TOKEN, segment
from hadrel_test_platform import Response

from hadrel.external.autodesk import _AECDataModelAPI, _DataManagementAPI

DATA_URL = "https://cloud.example/dm/data/v1/projects/b.proj-1/items/urn:adsk.wipprod:dm.lineage:Ab3_x.y"


@pytest.mark.parametrize(
    "environment, expected",
    [
        ({}, "https://developer.api.autodesk.com"),
        ({"HADREL_APS_BASE_URL": ""}, "https://developer.api.autodesk.com"),
        ({"HADREL_APS_BASE_URL": "http://127.0.0.1:9/"}, "http://127.0.0.1:9"),
    ],
)
def test_base_url_is_read_from_the_environment_at_load(environment, expected):
    env = {name: value for name, value in os.environ.items() if name != "HADREL_APS_BASE_URL"}
    code = ("import hadrel.external.autodesk as m; "
            "print(m._BASE_URL, m._DataManagementAPI.OSS_BASE_URL, m._AECDataModelAPI.GRAPHQL_URL)")
    out = child_process.run([sys.executable, "-c", code], env={**env, **environment}, capture_output=True,
                            text=True, check=True).stdout.split()
    assert out == [expected, expected + "/oss/v2", expected + "/aec/graphql"]


class TestExtraction:
    @pytest.mark.parametrize(
        "extract, url, expected",
        [
            ("extract_item_id_from_url", DATA_URL, "urn:adsk.wipprod:dm.lineage:Ab3_x.y"),
            ("extract_item_id_from_url", "https://h/projects/p/items/urn:a?version=2", "urn:a"),
            ("extract_item_id_from_url", "https://h/projects/p/items/urn:a/versions", "urn:a"),
            ("extract_item_id_from_url", "https://h/projects/p/items/", None),
            ("extract_item_id_from_url", "https://h/projects/p/items/?x=1", None),
            ("extract_item_id_from_url", "https://h/projects/p/Items/urn:a", None),
            ("extract_item_id_from_url", "https://h/items//items/second", "second"),
            ("extract_item_id_from_url", "https://h/items/a%2Fb", "a%2Fb"),
            ("extract_project_id_from_url", "https://h/projects/first/x/projects/second", "first"),
            ("extract_project_id_from_url", "no segments at all", None),
            ("extract_bucket_key_from_url", "https://h/oss/v2/buckets/wip.dm.prod/objects/a%20b.rvt", "wip.dm.prod"),
            ("extract_object_key_from_url", "https://h/oss/v2/buckets/wip.dm.prod/objects/a%20b.rvt", "a%20b.rvt"),
        ],
    )
    def test_first_segment_after_the_category(self, extract, url, expected):
        assert getattr(_DataManagementAPI, extract)(url) == expected
        assert getattr(_DataManagementAPI, extract)(url=url) == expected

    def test_category_is_a_regular_expression(self):
        assert _DataManagementAPI._extract_element_id_from_url(url="/ab/x", element_category="a.") == "x"
        with pytest.raises(TypeError):
            _DataManagementAPI._extract_element_id_from_url("/ab/x", "a.")


class TestDataManagementRequests:
    @pytest.fixture
    def store(self, aps):
        aps.add_hub("b.hub-1", projects=("b.proj-1",))
        aps.add_item("b.proj-1", "urn:adsk.wipprod:dm.lineage:Ab3_x.y", content=b"model")
        return aps

    @pytest.mark.parametrize(
        "operation, arguments, path",
        [
            ("get_hubs", {}, "/project/v1/hubs"),
            ("get_hub", {"hub_id": "b.hub-1"}, "/project/v1/hubs/b.hub-1"),
            ("get_project", {"hub_id": "b.hub-1", "project_id": "b.proj-1"},
             "/project/v1/hubs/b.hub-1/projects/b.proj-1"),
            ("get_item_tip", {"project_id": "b.proj-1", "item_id": "urn:adsk.wipprod:dm.lineage:Ab3_x.y"},
             "/data/v1/projects/b.proj-1/items/urn%3Aadsk.wipprod%3Adm.lineage%3AAb3_x.y/tip"),
            ("get_signed_s3_url", {"bucket_key": "wip.dm.prod", "object_key": "Ab3_x.y-v1.rvt"},
             "/oss/v2/buckets/wip.dm.prod/objects/Ab3_x.y-v1.rvt/signeds3download"),
        ],
    )
    def test_get_request(self, store, sent, operation, arguments, path):
        reply = getattr(_DataManagementAPI, operation)(access_token=TOKEN, **arguments)

        [request] = store.server.requests
        assert (request.method, request.path, request.query, request.body) == ("GET", path, {}, b"")
        assert request.headers["Authorization"] == f"Bearer {TOKEN}"
        [(method, url, options)] = sent
        assert url == store.server.url + path
        assert options == {"headers": {"Authorization": f"Bearer {TOKEN}"}, "timeout": 10}
        assert reply == store.served[-1]

    @pytest.mark.parametrize(
        "item_id, stored_as",
        [
            ("urn:a#fragment", "urn:a#fragment"),
            ("urn:a?query=1", "urn:a?query=1"),
            ("../../oss/v2/buckets/b", "../../oss/v2/buckets/b"),
            ("x/tip", "x/tip"),
            ("urn:ä b", "urn:ä b"),
            ("urn%3Aa%20b", "urn:a b"),
            ("a%2F..%2Fb", "a/../b"),
            ("100%", "100%"),
        ],
    )
    def test_ids_stay_one_path_segment(self, aps, item_id, stored_as):
        aps.add_item("b.proj-1", stored_as, content=b"model")

        reply = _DataManagementAPI.get_item_tip(project_id="b.proj-1", item_id=item_id, access_token=TOKEN)

        assert reply["data"]["attributes"]["versionNumber"] == 1
        assert aps.paths() == [f"/data/v1/projects/b.proj-1/items/{segment(stored_as)}/tip"]

    @pytest.mark.parametrize("hub_id", ["", ".", "..", "%2E%2e", "%2E"])
    def test_ids_that_name_no_resource_are_refused_before_any_request(self, aps, hub_id):
        with pytest.raises(ValueError, match="^Not a usable id in a request path: "):
            _DataManagementAPI.get_project(hub_id=hub_id, project_id="p", access_token=TOKEN)
        assert aps.server.requests == []

    @pytest.mark.parametrize("status", [401, 404])
    def test_error_status_raises_http_error(self, aps, status):
        aps.server.route("GET", "/project/v1/hubs/h", Response(status, b"{}"))
        with pytest.raises(requests.HTTPError) as raised:
            _DataManagementAPI.get_hub(hub_id="h", access_token=TOKEN)
        assert raised.value.response.status_code == status

    def test_wrong_token_is_refused_by_the_service(self, store):
        with pytest.raises(requests.HTTPError, match="^401 "):
            _DataManagementAPI.get_hubs(access_token="other")

    def test_token_that_is_not_text_fails_before_any_request(self, aps):
        with pytest.raises(TypeError, match=r'^can only concatenate str \(not "int"\) to str$'):
            _DataManagementAPI.get_hubs(access_token=123456789)
        assert aps.server.requests == []

    @pytest.mark.parametrize("token", [TOKEN + "\n", TOKEN + "\r\nX-Injected: yes", TOKEN + "\x7f", "\u0100" + TOKEN])
    @pytest.mark.parametrize("call", [
        lambda token: _DataManagementAPI.get_hubs(access_token=token),
        lambda token: _AECDataModelAPI.get_hubs(region="US", access_token=token),
    ])
    def test_token_a_header_cannot_carry_is_refused_without_showing_it(self, aps, shown_texts, call, token):
        with pytest.raises(requests.exceptions.InvalidHeader,
                           match="^The token holds characters that an HTTP header cannot carry") as raised:
            call(token)
        assert raised.value.__context__ is None
        assert not [text for text in shown_texts(raised.value) if TOKEN in text]
        assert aps.server.requests == []

    def test_retry_after_is_not_obeyed(self, store, retry_sleeps):
        store.server.fail_next("GET", "/project/v1/hubs", Response(503, headers={"Retry-After": "3600"}))

        assert _DataManagementAPI.get_hubs(access_token=TOKEN) == store.served[-1]
        assert (len(store.server.requests), retry_sleeps) == (2, [])

    def test_keyword_only_arguments(self, aps):
        with pytest.raises(TypeError):
            _DataManagementAPI.get_hub("h", TOKEN)
        with pytest.raises(TypeError):
            _DataManagementAPI.get_project(hub_id="h", access_token=TOKEN)
        assert aps.server.requests == []


GET_HUBS = textwrap.dedent("""\
    query GetHubs($pagination: PaginationInput) {
      hubs(pagination: $pagination) {
        results {
          id
        }
        pagination {
          cursor
        }
      }
    }""")

GET_ELEMENT_GROUPS = textwrap.dedent("""\
    query GetElementGroupsByHub($hubId: ID!, $filter: ElementGroupFilterInput, $pagination: PaginationInput) {
      elementGroupsByHub(hubId: $hubId, filter: $filter, pagination: $pagination) {
        results {
          id
        }
        pagination {
          cursor
        }
      }
    }""")


class TestGraphQLRequests:
    @pytest.fixture
    def store(self, aps):
        for hub_id in ("P", "Q", "R"):
            aps.add_aec_hub(hub_id)
        aps.add_aec_hub("H", element_groups=(("g1", "urn:a"), ("g2", "urn:b"), ("g3", "urn:a")))
        return aps

    @pytest.mark.parametrize("variables", [None, {}])
    def test_request_without_variables_sends_the_query_alone(self, store, sent, variables):
        reply = _AECDataModelAPI._send_request(GET_HUBS, "US", TOKEN, variables)

        assert store.graphql_requests() == [{"query": GET_HUBS}]
        [(method, url, options)] = sent
        assert (method, url) == ("POST", _AECDataModelAPI.GRAPHQL_URL)
        assert options == {"headers": {"Authorization": f"Bearer {TOKEN}", "Region": "US"},
                           "json": {"query": GET_HUBS}, "timeout": 10}
        assert list(options["headers"]) == ["Authorization", "Region"]
        assert reply["data"]["hubs"]["pagination"] == {"cursor": "after:2"}

    @pytest.mark.parametrize(
        "limit, cursor, pagination, hubs, next_cursor",
        [
            (None, None, {}, ["P", "Q"], "after:2"),
            (0, "", {}, ["P", "Q"], "after:2"),
            (None, "after:2", {"cursor": "after:2"}, ["R", "H"], None),
            (3, None, {"limit": 3}, ["P", "Q", "R"], "after:3"),
            (1, "after:1", {"cursor": "after:1", "limit": 1}, ["Q"], "after:2"),
        ],
    )
    def test_hub_pages(self, store, limit, cursor, pagination, hubs, next_cursor):
        reply = _AECDataModelAPI.get_hubs(region="US", access_token=TOKEN, limit=limit, cursor=cursor)

        [body] = store.graphql_requests()
        assert body == {"query": GET_HUBS, "variables": {"pagination": pagination}}
        assert list(body["variables"]["pagination"]) == list(pagination)
        assert [hub["id"] for hub in reply["data"]["hubs"]["results"]] == hubs
        assert reply["data"]["hubs"]["pagination"]["cursor"] == next_cursor

    @pytest.mark.parametrize(
        "file_urn, variables, groups",
        [
            ("urn:a", {"hubId": "H", "pagination": {}, "filter": {"query": "metadata.fileUrn=='urn:a'"}},
             ["g1", "g3"]),
            ("", {"hubId": "H", "pagination": {}}, ["g1", "g2"]),
            (None, {"hubId": "H", "pagination": {}}, ["g1", "g2"]),
        ],
    )
    def test_element_groups_of_a_hub(self, store, file_urn, variables, groups):
        reply = _AECDataModelAPI.get_element_groups_by_hub(hub_id="H", region="US", access_token=TOKEN,
                                                           file_urn=file_urn)

        [body] = store.graphql_requests()
        assert body == {"query": GET_ELEMENT_GROUPS, "variables": variables}
        assert list(body["variables"]) == list(variables)
        assert [group["id"] for group in reply["data"]["elementGroupsByHub"]["results"]] == groups

    def test_zero_limit_with_a_cursor_sends_the_cursor_alone(self, store):
        _AECDataModelAPI.get_element_groups_by_hub(hub_id="H", region="US", access_token=TOKEN, limit=0,
                                                   cursor="after:1")
        assert store.graphql_requests()[0]["variables"]["pagination"] == {"cursor": "after:1"}

    @pytest.mark.parametrize(
        "arguments, message",
        [
            ({"limit": 5, "cursor": "after:1"}, "^Cannot provide both limit and cursor$"),
            ({"file_urn": "urn:a' || metadata.fileUrn!='"}, "single quote"),
        ],
    )
    def test_element_group_requests_refused_before_sending(self, store, arguments, message):
        with pytest.raises(ValueError, match=message):
            _AECDataModelAPI.get_element_groups_by_hub(hub_id="H", region="US", access_token=TOKEN, **arguments)
        assert store.server.requests == []

    def test_graphql_errors_in_a_reply_are_returned_unchanged(self, store):
        reply = _AECDataModelAPI.get_element_groups_by_hub(hub_id="unknown", region="US", access_token=TOKEN)
        assert reply == {"data": None, "errors": [{"message": "Hub not found"}]}

    @pytest.mark.parametrize("region, token", [("EMEA", TOKEN), ("US", "other")])
    def test_wrong_region_or_token_raises_http_error(self, store, region, token):
        with pytest.raises(requests.HTTPError):
            _AECDataModelAPI.get_hubs(region=region, access_token=token)


@pytest.mark.parametrize("service, address, call", [
    pytest.param(_DataManagementAPI, "PROJECT_BASE_URL", lambda: _DataManagementAPI.get_hubs(access_token=TOKEN),
                 id="data management"),
    pytest.param(_AECDataModelAPI, "GRAPHQL_URL", lambda: _AECDataModelAPI.get_hubs(region="US", access_token=TOKEN),
                 id="GraphQL"),
])
def test_an_address_that_utf8_cannot_write_sends_nothing(aps, monkeypatch, service, address, call):
    # "\udcff" is what os.environ makes of the byte 0xff in HADREL_APS_BASE_URL.
    monkeypatch.setattr(service, address, f"{aps.server.url}/\udcff/{address}")
    with pytest.raises(UnicodeEncodeError):
        call()
    assert aps.server.requests == []
