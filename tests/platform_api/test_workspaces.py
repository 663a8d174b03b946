import pytest
from hadrel_test_platform import Response
from hadrel_test_rest import APP_TOKEN, PERSONAL_TOKEN
from hadrel_test_workspaces import workspace_json

from hadrel.core import Color
from hadrel.errors import InternalError, PermissionDeniedError, ResourceNotFoundError
from hadrel.platform_api import API, App, AppVersion, Label, User, Workspace

APP = {"id": 9, "name": "Bridges"}
VERSION = {"id": 4, "tag": "v2", "status": "published", "app_type": "editor", "sdk_version": "1.0",
           "python_version": "3.11", "created_at": "2026-01-01T00:00:00Z"}
LABELS = [{"id": 1, "name": "steel", "description": "", "color": "#ff0000"},
          {"id": 2, "name": "wood", "description": "", "color": "00ff00"}]


@pytest.fixture
def personal(rest, workspaces):
    workspaces.add(5, "Bridges", app=APP, app_version=VERSION, labels=LABELS)
    workspaces.add(6, "Old", is_archived=True)
    return API(token=PERSONAL_TOKEN)


class TestWorkspaceRecord:
    def test_nested_records(self, personal):
        workspace = personal.get_workspace(5)
        assert workspace.app == App(personal, 9, "Bridges")
        assert isinstance(workspace.app_version, AppVersion) and workspace.app_version.tag == "v2"
        assert [label.name for label in workspace.labels] == ["steel", "wood"]
        assert workspace.labels[0].color == Color(255, 0, 0) and isinstance(workspace.labels[1], Label)
        assert workspace.created_at == "2026-01-02T03:04:05.678901Z"
        assert repr(workspace) == "Workspace(id=5, name=Bridges)"

    @pytest.mark.parametrize("empty", [None, {}])
    def test_development_workspace(self, empty):
        workspace = Workspace._from_json("api", workspace_json(3, "Dev", app=empty, app_version=empty, labels=None))
        assert workspace.app is None and workspace.app_version is None and workspace.labels == []

    def test_from_json(self):
        reply = workspace_json(3, "Dev", unknown=1)
        workspace = Workspace._from_json("api", reply)
        assert "id" not in reply and workspace.id == 3
        with pytest.raises(TypeError):
            Workspace._from_json("api", {"id": 3, "name": "x"})
        with pytest.raises(TypeError):
            Workspace._from_json("api", workspace_json(3, "Dev", api="other"))

    def test_equality_and_text(self):
        class Mine(Workspace):
            pass

        first = Workspace._from_json("api", workspace_json(3, "A"))
        assert first == Mine._from_json("b", workspace_json(3, "A", description="other"))
        assert first != Workspace._from_json("api", workspace_json(3, "B")) and first != 3
        assert repr(Mine._from_json("api", workspace_json(3, "A", is_archived=True))) == "Mine(id=3, name=A) [Archived]"
        with pytest.raises(TypeError):
            {first}

    @pytest.mark.parametrize("call", [
        lambda w: w.get_root_entities(), lambda w: w.get_entity(1), lambda w: w.get_entity_types(),
        lambda w: w.get_entity_type(1)])
    def test_archived_workspace_refuses_reads(self, personal, rest, call):
        workspace = personal.get_workspace(6)
        before = len(rest.server.requests)
        with pytest.raises(ResourceNotFoundError, match="^Workspace is archived. Cannot access resources within an "
                                                        "archived workspace.$"):
            call(workspace)
        assert len(rest.server.requests) == before

    def test_compute_runs_even_in_an_archived_workspace(self, personal, rest, jobs, form_module):
        entity = rest.add_entity(6, "e", rest.add_entity_type(6, "T"))
        workspace = personal.get_workspace(6)
        assert workspace.entity_compute(entity_id=entity, method_name="run", params={}) == {}
        assert jobs.created == [{"params": {}, "method_name": "run"}]


class TestWorkspaceRequests:
    def test_single_workspace_needs_a_personal_token(self, rest, workspaces):
        with pytest.raises(PermissionDeniedError) as caught:
            API(token=APP_TOKEN).get_workspace(5)
        assert str(caught.value) == ("Cannot retrieve workspace(s) without a token. Please initialize the API class "
                                     "with a `token` argument.")
        assert rest.server.requests == []

    def test_page_needs_a_personal_token(self, rest, workspaces):
        with pytest.raises(PermissionDeniedError) as caught:
            API(token=APP_TOKEN)._request_workspaces(limit=1, offset=0, include_archived=False, app_name=None)
        assert "initialize the API class with a token argument." in str(caught.value)
        assert rest.server.requests == []

    def test_memoized_reads(self, personal, rest):
        assert personal.get_workspace(5) is personal.get_workspace(5)
        assert len(rest.requests_to("workspaces/5/")) == 1

    @pytest.mark.parametrize("status, error", [(404, ResourceNotFoundError), (403, ResourceNotFoundError),
                                               (500, InternalError)])
    def test_single_workspace_statuses(self, personal, rest, status, error):
        rest.server.route("GET", "/api/workspaces/{w}/", Response(status))
        with pytest.raises(error):
            personal.get_workspace(77)

    def test_page(self, personal, rest):
        count, items = personal._request_workspaces(limit=10, offset=0, include_archived=True, app_name="")
        assert count == 2 and [w.name for w in items] == ["Bridges", "Old"]
        assert rest.requests_to("workspaces/")[0].query == {"limit": ["10"], "offset": ["0"],
                                                           "include_archived": ["True"]}

    @pytest.mark.parametrize("status, error", [(403, PermissionDeniedError), (404, InternalError)])
    def test_page_statuses(self, personal, rest, status, error):
        rest.server.route("GET", "/api/workspaces/", Response(status))
        with pytest.raises(error):
            personal._request_workspaces(limit=1, offset=0, include_archived=False, app_name=None)


class TestCurrentUser:
    def test_with_any_token(self, rest, workspaces):
        api = API(token=APP_TOKEN)
        user = api.get_current_user()
        assert isinstance(user, User) and user.full_name == "Ada Byron"
        assert api.get_current_user() is user
        assert len(rest.requests_to("users/current/")) == 1

    def test_refused(self, rest, workspaces):
        rest.server.route("GET", "/api/users/current/", Response(401))
        with pytest.raises(ValueError, match=r"^Could not retrieve current user\.$"):
            API(token=APP_TOKEN).get_current_user()
