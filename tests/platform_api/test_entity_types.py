import pytest

from hadrel.errors import InternalError, ResourceNotFoundError
from hadrel.platform_api import App, EntityType, EntityTypeList
from hadrel_test_platform import Response

def type_pages(rest):
    return [r.query["offset"][0] for r in rest.server.requests if r.path.endswith("/entity_types/")]


class TestGetters:
    def test_one_entity_type(self, rest, api):
        rest.add_entity_type(3, "Other")
        bridge = rest.add_entity_type(3, "Bridge", label="A bridge")
        with pytest.raises(ValueError, match="^`workspace_id` is required if API is initiated outside of a HADREL app.$"):
            api.get_entity_type(bridge)
        assert rest.server.requests == []
        entity_type = api.get_entity_type(bridge, workspace_id=3)
        assert type(entity_type) is EntityType
        assert (entity_type.id, entity_type.name, entity_type._api) == (bridge, "Bridge", api)
        assert [r.path for r in rest.server.requests] == [f"/api/workspaces/3/entity_types/{bridge}/"]
        assert api.get_entity_type(bridge, workspace_id=3) is entity_type
        assert len(rest.server.requests) == 1

    @pytest.mark.parametrize("status", [403, 404])
    def test_refused_or_missing_type(self, rest, api, status):
        rest.server.route("GET", "/api/workspaces/{w}/entity_types/{t}/", Response(status))
        with pytest.raises(ResourceNotFoundError,
                           match="^Could not find entity type with id 7, or you do not have permission to access$"):
            api.get_entity_type(7, workspace_id=3)

    def test_other_status_of_one_type(self, rest, api):
        rest.server.route("GET", "/api/workspaces/{w}/entity_types/{t}/", Response(500))
        with pytest.raises(InternalError):
            api.get_entity_type(7, workspace_id=3)

    @pytest.mark.usefixtures("in_a_job")
    def test_type_list_of_the_jobs_workspace_is_read_when_used(self, rest, api):
        rest.add_entity_type(1, "Bridge")
        types = api.get_entity_types()
        assert type(types) is EntityTypeList and types._api is api
        assert rest.server.requests == []
        assert [t.name for t in types] == ["Bridge"]
        assert [r.path for r in rest.server.requests] == ["/api/workspaces/1/entity_types/"]

    def test_type_page(self, rest, api):
        ids = [rest.add_entity_type(3, f"Type {i}") for i in range(5)]
        count, page = api._request_entity_types(workspace_id=3, limit=2, offset=2)
        assert count == 5 and [(t.id, t.name) for t in page] == [(ids[2], "Type 2"), (ids[3], "Type 3")]
        assert all(type(t) is EntityType and t._api is api for t in page)
        assert rest.requests_to("workspaces/3/entity_types/")[0].query == {"limit": ["2"], "offset": ["2"]}

    @pytest.mark.parametrize("status", [403, 404])
    def test_a_refused_type_page_is_internal(self, rest, api, status):
        rest.server.route("GET", "/api/workspaces/{w}/entity_types/", Response(status))
        with pytest.raises(InternalError):
            api._request_entity_types(workspace_id=3, limit=100, offset=0)


class TestEntityTypeLookup:
    @pytest.mark.usefixtures("in_a_job")
    def test_stops_at_the_first_match_and_is_cached(self, rest, api):
        for i in range(230):
            rest.add_entity_type(1, f"Filler {i}")
        wanted = rest.add_entity_type(1, "Bridge")
        rest.add_entity_type(1, "Bridge")
        for i in range(100):
            rest.add_entity_type(1, f"Later {i}")
        assert api._request_entity_type_id(1, "Bridge") == wanted
        assert type_pages(rest) == ["0", "100", "200"]
        assert api._request_entity_type_id(1, "Bridge") == wanted
        assert len(type_pages(rest)) == 3

    def test_first_page_wins(self, rest, api):
        first = rest.add_entity_type(1, "Bridge")
        for i in range(150):
            rest.add_entity_type(1, f"Filler {i}")
        rest.add_entity_type(1, "Bridge")
        assert api._request_entity_type_id(1, "Bridge") == first
        assert type_pages(rest) == ["0"]

    @pytest.mark.parametrize("names, pages", [(["bridge"] + [f"F{i}" for i in range(120)], ["0", "100"]),
                                              ([], ["0"]), (["Bridge "], ["0"])])
    def test_names_are_compared_exactly(self, rest, api, names, pages):
        for name in names:
            rest.add_entity_type(1, name)
        with pytest.raises(ValueError, match="^Entity type 'Bridge' does not exist$") as caught:
            api._request_entity_type_id(1, "Bridge")
        assert caught.value.__cause__ is None and caught.value.__context__ is None
        assert type_pages(rest) == pages

    def test_page_errors_pass_through(self, rest, api):
        rest.server.route("GET", "/api/workspaces/{w}/entity_types/", Response(404))
        with pytest.raises(InternalError):
            api._request_entity_type_id(1, "Bridge")


class TestApps:
    def test_app_page_sends_search_only_when_given(self, rest, api):
        rest.add_app("Bridge designer")
        rest.add_app("Tunnel")
        count, apps = api._request_apps(limit=10, offset=0)
        assert count == 2 and [a.name for a in apps] == ["Bridge designer", "Tunnel"]
        assert all(type(a) is App for a in apps)
        api._request_apps(limit=10, offset=0, search="")
        assert [r.query for r in rest.requests_to("apps/")] == [
            {"limit": ["10"], "offset": ["0"]}, {"limit": ["10"], "offset": ["0"], "search": [""]}]

    def test_lookup_takes_the_exact_name_only(self, rest, api):
        rest.add_app("bridge")
        rest.add_app("Bridge 2")
        wanted = rest.add_app("Bridge")
        assert api._request_app_id("Bridge") == wanted
        assert rest.requests_to("apps/")[0].query == {"search": ["Bridge"], "limit": ["100"], "offset": ["0"]}

    def test_unknown_app(self, rest, api):
        rest.add_app("Bridge 2")
        with pytest.raises(ValueError, match="^App 'Bridge' does not exist$"):
            api._request_app_id("Bridge")

    def test_app_page_errors_are_internal(self, rest, api):
        rest.server.route("GET", "/api/apps/", Response(403))
        with pytest.raises(InternalError):
            api._request_app_id("Bridge")
