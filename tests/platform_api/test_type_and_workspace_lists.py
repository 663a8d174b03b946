import pytest

from hadrel.errors import PermissionDeniedError
from hadrel.platform_api import API, EntityType, EntityTypeList, Workspace, WorkspaceList
from hadrel_test_rest import PERSONAL_TOKEN


@pytest.fixture
def personal(rest, workspaces):
    return API(token=PERSONAL_TOKEN)


def pages(rest, path):
    """The queries of the requests made to /api/<path>, in order."""
    return [r.query for r in rest.requests_to(path)]


def page(limit, offset, **filters):
    return {"limit": [str(limit)], "offset": [str(offset)], **{key: [value] for key, value in filters.items()}}


class TestEntityTypeList:
    def test_length_of_workspace_seven(self, rest, api):
        rest.add_entity_type(7, "Bridge")
        assert len(EntityTypeList(api, 7)) == 1
        assert pages(rest, "workspaces/7/entity_types/") == [page(1, 0)]

    @pytest.mark.parametrize("index, offsets, name", [
        (2, [2], "C"), (3, [3], None), (-1, [0, 2], "C"), (-4, [0], None),
    ])
    def test_index(self, rest, api, index, offsets, name):
        for class_name in "ABC":
            rest.add_entity_type(7, class_name)
        types = EntityTypeList(api=api, workspace_id=7)
        if name is None:
            with pytest.raises(IndexError, match="^list index out of range$"):
                types[index]
        else:
            assert types[index].name == name
        assert pages(rest, "workspaces/7/entity_types/") == [page(1, offset) for offset in offsets]

    def test_iteration_of_150_types(self, rest, api):
        names = [f"Type{i}" for i in range(150)]
        ids = [rest.add_entity_type(7, name) for name in names]
        types = [entity_type for entity_type in EntityTypeList(api, 7)]
        assert all(type(entity_type) is EntityType for entity_type in types)
        assert [(t.id, t.name) for t in types] == list(zip(ids, names))
        assert pages(rest, "workspaces/7/entity_types/") == [page(100, 0), page(100, 100)]

    def test_page_method_takes_nothing_else(self, rest, api):
        with pytest.raises(TypeError, match="unexpected keyword argument 'include_params'"):
            EntityTypeList(api, 7)._resolve(limit=1, offset=0, include_params=True)
        assert rest.server.requests == []


class TestWorkspaceList:
    def test_default_filters_travel_with_every_request(self, rest, workspaces, personal):
        workspaces.add(11, "Archived", is_archived=True)
        workspaces.add(12, "Open")
        listed = WorkspaceList(personal)
        assert len(listed) == 1
        assert listed[0].name == "Open"
        assert [w.name for w in listed] == ["Open"]
        assert [type(w) for w in listed] == [Workspace]
        # The index asked for the same page as the length, which the client's cache answered.
        assert pages(rest, "workspaces/") == [page(1, 0, include_archived="False"),
                                              page(100, 0, include_archived="False")]
        assert rest.requests_to("apps/") == []

    def test_app_and_archived_filters_travel_with_every_request(self, rest, workspaces, personal):
        bridges = {"id": rest.add_app("bridges"), "name": "bridges"}
        workspaces.add(11, "Other")
        workspaces.add(12, "Old", app=bridges, is_archived=True)
        workspaces.add(13, "New", app=bridges)
        listed = WorkspaceList(personal, "bridges", True)
        assert len(listed) == 2
        assert listed[-1].name == "New"
        assert [w.name for w in listed] == ["Old", "New"]
        filters = {"include_archived": "True", "app": str(bridges["id"])}
        assert pages(rest, "workspaces/") == [page(1, 0, **filters), page(1, 1, **filters), page(100, 0, **filters)]
        assert pages(rest, "apps/") == [page(100, 0, search="bridges")]

    def test_page_method_without_filters_and_with_foreign_keywords(self, rest, workspaces, personal):
        WorkspaceList(personal, app_name="ignored")._resolve(limit=5, offset=10, colour="red")
        assert [r.path for r in rest.server.requests] == ["/api/workspaces/"]
        assert pages(rest, "workspaces/") == [page(5, 10, include_archived="False")]

    def test_without_a_personal_token_the_first_read_fails(self, rest, api):
        listed = WorkspaceList(api=api, app_name=None, include_archived=False)
        assert rest.server.requests == [] and listed._filters == {"app_name": None, "include_archived": False}
        with pytest.raises(PermissionDeniedError, match="^Cannot retrieve workspace\\(s\\) without a token"):
            iter(listed).__next__()
        assert rest.server.requests == []

    def test_an_unknown_app_fails_when_first_read(self, rest, personal):
        rest.add_app("tunnels 2")
        with pytest.raises(ValueError, match="^App 'tunnels' does not exist$"):
            len(WorkspaceList(personal, "tunnels"))
        assert rest.requests_to("workspaces/") == []


@pytest.mark.parametrize("make", [lambda api: EntityTypeList(api, 7), lambda api: WorkspaceList(api)])
def test_a_text_index_is_refused_without_a_request(rest, personal, make):
    with pytest.raises(TypeError, match="^list indices must be integers, not str$"):
        make(personal)["0"]
    assert rest.server.requests == []
