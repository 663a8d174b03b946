import pytest

from hadrel.errors import PermissionDeniedError
from hadrel.platform_api import EntityType, EntityTypeList, WorkspaceList
from hadrel_test_scripted_client import PERSONAL_TOKEN, ScriptedClient


@pytest.fixture
def personal():
    return ScriptedClient(token=PERSONAL_TOKEN)


def pages(client, operation):
    return [call.kwargs for call in client.calls_to(operation)]


class TestEntityTypeList:
    def test_length_of_workspace_seven(self, client):
        client.add_entity_type(7, "Bridge")
        assert len(EntityTypeList(client, 7)) == 1
        assert pages(client, "_request_entity_types") == [{"workspace_id": 7, "limit": 1, "offset": 0}]

    @pytest.mark.parametrize("index, offsets, name", [
        (2, [2], "C"), (3, [3], None), (-1, [0, 2], "C"), (-4, [0], None),
    ])
    def test_index(self, client, index, offsets, name):
        for class_name in "ABC":
            client.add_entity_type(7, class_name)
        types = EntityTypeList(api=client, workspace_id=7)
        if name is None:
            with pytest.raises(IndexError, match="^list index out of range$"):
                types[index]
        else:
            assert types[index].name == name
        assert [page["offset"] for page in pages(client, "_request_entity_types")] == offsets

    def test_iteration_of_150_types(self, client):
        names = [f"Type{i}" for i in range(150)]
        ids = [client.add_entity_type(7, name) for name in names]
        types = [entity_type for entity_type in EntityTypeList(client, 7)]
        assert all(type(entity_type) is EntityType for entity_type in types)
        assert [(t.id, t.name) for t in types] == list(zip(ids, names))
        assert pages(client, "_request_entity_types") == [{"workspace_id": 7, "limit": 100, "offset": 0},
                                                          {"workspace_id": 7, "limit": 100, "offset": 100}]

    def test_page_method_takes_nothing_else(self, client):
        with pytest.raises(TypeError, match="unexpected keyword argument 'include_params'"):
            EntityTypeList(client, 7)._resolve(limit=1, offset=0, include_params=True)


class TestWorkspaceList:
    def test_default_filters_travel_with_every_request(self, personal):
        personal.add_workspace("Archived", archived=True)
        personal.add_workspace("Open")
        workspaces = WorkspaceList(personal)
        assert len(workspaces) == 1
        assert workspaces[0]["name"] == "Open"
        assert [w["name"] for w in workspaces] == ["Open"]
        assert pages(personal, "_request_workspaces") == [
            {"limit": 1, "offset": 0, "include_archived": False, "app_name": None},
            {"limit": 1, "offset": 0, "include_archived": False, "app_name": None},
            {"limit": 100, "offset": 0, "include_archived": False, "app_name": None},
        ]

    def test_app_and_archived_filters_travel_with_every_request(self, personal):
        personal.add_workspace("Other")
        for name in ("Old", "New"):
            personal.add_workspace(name, app="bridges", archived=name == "Old")
        workspaces = WorkspaceList(personal, "bridges", True)
        assert len(workspaces) == 2
        assert workspaces[-1]["name"] == "New"
        assert [w["name"] for w in workspaces] == ["Old", "New"]
        assert {(page["app_name"], page["include_archived"]) for page in pages(personal, "_request_workspaces")} == {
            ("bridges", True)}
        assert len(pages(personal, "_request_workspaces")) == 4

    def test_page_method_without_filters_and_with_foreign_keywords(self, personal):
        WorkspaceList(personal, app_name="ignored")._resolve(limit=5, offset=10, colour="red")
        assert pages(personal, "_request_workspaces") == [
            {"limit": 5, "offset": 10, "include_archived": False, "app_name": None}]

    def test_without_a_personal_token_the_first_read_fails(self, client):
        workspaces = WorkspaceList(api=client, app_name=None, include_archived=False)
        assert client.calls == [] and workspaces._filters == {"app_name": None, "include_archived": False}
        with pytest.raises(PermissionDeniedError, match="^Cannot retrieve workspace\\(s\\) without a token"):
            iter(workspaces).__next__()

    def test_an_unknown_app_fails_when_first_read(self, personal):
        with pytest.raises(ValueError, match="^App 'tunnels' does not exist$"):
            len(WorkspaceList(personal, "tunnels"))


@pytest.mark.parametrize("make", [lambda api: EntityTypeList(api, 7), lambda api: WorkspaceList(api)])
def test_a_text_index_is_refused_without_a_request(personal, make):
    with pytest.raises(TypeError, match="^list indices must be integers, not str$"):
        make(personal)["0"]
    assert personal.calls == []
