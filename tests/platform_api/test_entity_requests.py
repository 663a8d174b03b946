import datetime

import pytest

from hadrel.core import _Context
from hadrel.errors import EntityNotFoundError, InternalError
from hadrel.platform_api import API, _iter_paginated_response
from hadrel_test_form_module import Call
from hadrel_test_platform import Response
from hadrel_test_rest import APP_TOKEN, PERSONAL_TOKEN

# Reads with parameters convert them through the form module.
pytestmark = pytest.mark.usefixtures("form_module")

WORKSPACE = 1


@pytest.fixture
def tree(rest):
    """A root entity with three children, one of them restricted, and a second root."""
    bridge = rest.add_entity_type(WORKSPACE, "Bridge")
    span = rest.add_entity_type(WORKSPACE, "Span")
    root = rest.add_entity(WORKSPACE, "Project", bridge, properties={"length": 12}, param_types={"length": "number"})
    spans = [rest.add_entity(WORKSPACE, f"Span {i}", span, root) for i in range(2)]
    hidden = rest.add_entity(WORKSPACE, "Hidden", bridge, root, restricted=True)
    other = rest.add_entity(WORKSPACE, "Other project", bridge)
    return {"bridge": bridge, "span": span, "root": root, "spans": spans, "hidden": hidden, "other": other}


def entity_args(entity_id, include_params=True, privileged=False):
    return dict(workspace_id=WORKSPACE, entity_id=entity_id, include_params=include_params, privileged=privileged)


def page_args(include_params=True, privileged=False, entity_type_names=None, limit=100, offset=0, **extra):
    return dict(workspace_id=WORKSPACE, entity_type_names=entity_type_names, include_params=include_params,
                privileged=privileged, limit=limit, offset=offset, **extra)


class TestOneEntity:
    def test_reads_and_converts_the_entity(self, rest, api, tree, form_module):
        entity = api._request_entity(**entity_args(tree["root"]))
        assert (entity.id, entity.name, entity.entity_type.id, entity.entity_type.name) == (
            tree["root"], "Project", tree["bridge"], "Bridge")
        assert entity._api is api and entity.last_saved_params == {"length": 12}
        assert form_module.conversions == [Call("_deserialize_params", ({"length": "number"}, {"length": 12}),
                                                {"workspace_id": WORKSPACE, "entity_id": tree["root"], "api": api})]
        request = rest.requests_to(f"workspaces/1/entities/{tree['root']}/")[0]
        assert request.query == {"properties": ["true"], "param_types": ["true"], "privileged": ["false"]}
        assert request.headers["Authorization"] == "Bearer " + APP_TOKEN

    def test_repeated_reads_are_answered_from_the_cache(self, rest, api, tree):
        rich = api._request_entity(**entity_args(tree["root"]))
        assert api._request_entity(**entity_args(tree["root"], include_params=False)) is rich
        assert len(rest.server.requests) == 1
        lean = api._request_entity(**entity_args(tree["other"], include_params=False))
        assert api._request_entity(**entity_args(tree["other"])) is not lean
        assert len(rest.server.requests) == 3

    @pytest.mark.parametrize("which", ["hidden", "missing"])
    def test_refused_and_missing_entities_read_alike(self, rest, api, tree, which):
        entity_id = tree["hidden"] if which == "hidden" else 999
        with pytest.raises(EntityNotFoundError) as caught:
            api._request_entity(**entity_args(entity_id))
        assert str(caught.value) == f"Could not find entity with id {entity_id}, or you do not have permission to access"
        assert len(_Context.api_local_cache) == 0

    def test_privileged_read_reaches_a_restricted_entity(self, api, tree):
        assert api._request_entity(**entity_args(tree["hidden"], privileged=True)).name == "Hidden"

    def test_an_id_cannot_reach_another_path(self, rest, api, tree):
        # Unencoded, "<id>/parent" would read the parent of the entity instead.
        with pytest.raises(EntityNotFoundError):
            api._request_entity(**entity_args(f"{tree['spans'][0]}/parent"))
        assert rest.server.requests[0].path == f"/api/workspaces/1/entities/{tree['spans'][0]}%2Fparent/"

    def test_unmapped_status_is_a_bare_internal_error(self, rest, api):
        rest.server.route("GET", "/api/workspaces/{w}/entities/{e}/", Response(500))
        with pytest.raises(InternalError) as caught:
            api._request_entity(**entity_args(5))
        assert caught.value.args == ()


class TestParent:
    def test_reads_the_parent(self, rest, api, tree):
        parent = api._request_parent_entity(**entity_args(tree["spans"][1]))
        assert parent.id == tree["root"]
        assert rest.server.requests[0].path == f"/api/workspaces/1/entities/{tree['spans'][1]}/parent/"

    @pytest.mark.parametrize("case, message", [
        ("top", "Entity {id} has no parent"),
        ("refused", "Not permitted to access parent of entity with id {id}"),
        ("missing", "Entity {id} not found"),
    ])
    def test_statuses(self, rest, api, tree, case, message):
        entity_id = tree["root"]
        if case == "refused":
            entity_id = rest.add_entity(WORKSPACE, "Under hidden", tree["span"], tree["hidden"])
        elif case == "missing":
            entity_id = 999
        with pytest.raises(EntityNotFoundError, match="^" + message.format(id=entity_id) + "$"):
            api._request_parent_entity(**entity_args(entity_id))


class TestListings:
    def test_children_siblings_and_roots(self, api, tree):
        count, children = api._request_children_entities(entity_id=tree["root"], **page_args())
        assert count == 2 and [c.name for c in children] == ["Span 0", "Span 1"]
        count, siblings = api._request_sibling_entities(entity_id=tree["spans"][0], **page_args())
        assert count == 1 and siblings[0].id == tree["spans"][1]
        count, roots = api._request_root_entities(**page_args())
        assert [r.id for r in roots] == [tree["root"], tree["other"]]

    def test_query_with_type_filter_and_page(self, rest, api, tree):
        for i in range(38):
            rest.add_entity(WORKSPACE, f"Extra {i}", tree["span"], tree["root"])
        count, page = api._request_children_entities(
            entity_id=tree["root"], **page_args(include_params=False, entity_type_names=["Span", "Pier"], limit=1,
                                                offset=3))
        assert count == 40 and [e.name for e in page] == ["Extra 1"]
        assert rest.server.requests[0].query == {
            "properties": ["false"], "param_types": ["false"], "entity_type": ["Span", "Pier"], "limit": ["1"],
            "offset": ["3"], "privileged": ["false"]}

    def test_entities_by_type(self, rest, api, tree):
        count, spans = api._request_entities_by_type(workspace_id=WORKSPACE, entity_type_id=tree["span"],
                                                     include_params=True, privileged=False, limit=100, offset=0)
        assert count == 2 and {s.id for s in spans} == set(tree["spans"])
        assert rest.server.requests[0].path == f"/api/workspaces/1/entity_types/{tree['span']}/entities/"

    @pytest.mark.parametrize("operation, extra", [
        ("_request_children_entities", {"entity_id": 5}),
        ("_request_sibling_entities", {"entity_id": 5}),
        ("_request_root_entities", {}),
    ])
    def test_an_empty_type_filter_sends_nothing(self, rest, api, operation, extra):
        assert getattr(api, operation)(**page_args(entity_type_names=[], **extra)) == (0, [])
        personal = API(token=PERSONAL_TOKEN)
        with pytest.raises(ValueError, match="^Can only use `privileged=True` within the context of the app.$"):
            getattr(personal, operation)(**page_args(entity_type_names=[], privileged=True, **extra))
        assert rest.server.requests == []

    def test_a_walk_requests_each_page_once_per_job(self, rest, api, tree):
        for i in range(248):
            rest.add_entity(WORKSPACE, f"Extra {i}", tree["span"], tree["root"])
        walk = dict(workspace_id=WORKSPACE, entity_id=tree["root"], entity_type_names=None, include_params=False,
                    privileged=False)
        assert len(list(_iter_paginated_response(api._request_children_entities, **walk))) == 250
        assert [r.query["offset"] for r in rest.server.requests] == [["0"], ["100"], ["200"]]
        assert len(list(_iter_paginated_response(api._request_children_entities, **walk))) == 250
        assert len(rest.server.requests) == 3

    @pytest.mark.parametrize("operation, extra, message", [
        ("_request_children_entities", {"entity_id": 999},
         "Could not find children of entity with id 999, or you do not have permission to access"),
        ("_request_sibling_entities", {"entity_id": 999},
         "Could not find siblings of entity with id 999, or you do not have permission to access"),
    ])
    def test_relatives_of_a_missing_entity(self, api, operation, extra, message):
        with pytest.raises(EntityNotFoundError, match="^" + message + "$"):
            getattr(api, operation)(**page_args(**extra))

    @pytest.mark.parametrize("path, operation, extra, status", [
        ("workspaces/{w}/entities/{e}/entities/", "_request_children_entities", {"entity_id": 5}, 201),
        ("workspaces/{w}/entities/{e}/siblings/", "_request_sibling_entities", {"entity_id": 5}, 204),
        ("workspaces/{w}/entity_types/{t}/entities/", "_request_entities_by_type", {"entity_type_id": 5}, 403),
        ("workspaces/{w}/entity_types/{t}/entities/", "_request_entities_by_type", {"entity_type_id": 5}, 404),
    ])
    def test_other_statuses_are_internal_errors(self, rest, api, path, operation, extra, status):
        rest.server.route("GET", "/api/" + path, Response(status))
        arguments = page_args(**extra)
        if operation == "_request_entities_by_type":
            del arguments["entity_type_names"]
        with pytest.raises(InternalError):
            getattr(api, operation)(**arguments)

    def test_roots_refused(self, rest, api):
        rest.server.route("GET", "/api/workspaces/{w}/entities/", Response(403))
        with pytest.raises(EntityNotFoundError,
                           match="^Could not find root entities, or you do not have permission to access$"):
            api._request_root_entities(**page_args())

    @pytest.mark.parametrize("status", [404, 500])
    def test_roots_other_statuses_are_shown_then_internal(self, rest, api, capsys, status):
        rest.server.route("GET", "/api/workspaces/{w}/entities/", Response(status, b'{"detail": "gone"}'))
        with pytest.raises(InternalError):
            api._request_root_entities(**page_args())
        assert capsys.readouterr().out == f'<Response [{status}]> {{"detail": "gone"}}\n'

    def test_by_type_sends_a_privileged_request_with_any_token(self, rest, tree):
        personal = API(token=PERSONAL_TOKEN)
        personal._request_entities_by_type(workspace_id=WORKSPACE, entity_type_id=tree["span"], include_params=False,
                                           privileged=True, limit=10, offset=0)
        assert rest.server.requests[0].query["privileged"] == ["true"]

    def test_privileged_reads_need_the_app_token(self, rest, tree):
        personal = API(token=PERSONAL_TOKEN)
        for operation, arguments in [("_request_entity", entity_args(tree["root"], privileged=True)),
                                     ("_request_parent_entity", entity_args(tree["root"], privileged=True)),
                                     ("_request_root_entities", page_args(privileged=True))]:
            with pytest.raises(ValueError, match="^Can only use `privileged=True` within the context of the app.$"):
                getattr(personal, operation)(**arguments)
        assert rest.server.requests == []


class TestRevisions:
    def test_revisions_page(self, rest, api, tree, form_module):
        first = rest.add_revision(tree["root"], "2024-01-02T03:04:05.000006Z", {"length": 10})
        second = rest.add_revision(tree["root"], "2024-02-02T03:04:05.000000Z", {"length": 12})
        count, revisions = api._request_entity_revisions(**entity_args(tree["root"], include_params=False), limit=10,
                                                         offset=0)
        assert count == 2 and [r.id for r in revisions] == [second, first]
        assert revisions[1].created_date == datetime.datetime(2024, 1, 2, 3, 4, 5, 6)
        assert (revisions[0].previous_revision_id, revisions[1].previous_revision_id) == (first, None)
        # Each revision's parameters are converted in the context of its entity.
        context = {"workspace_id": WORKSPACE, "entity_id": tree["root"], "api": api}
        assert form_module.conversions == [Call("_deserialize_params", (None, {"length": 12}), context),
                                           Call("_deserialize_params", (None, {"length": 10}), context)]
        assert revisions[0].params == {"length": 12}
        request = rest.server.requests[0]
        assert list(request.query.items()) == [("param_types", ["false"]), ("limit", ["10"]), ("offset", ["0"]),
                                               ("privileged", ["false"])]

    def test_revisions_of_a_refused_entity(self, api, tree):
        with pytest.raises(EntityNotFoundError, match=f"^Could not obtain revisions of entity with id {tree['hidden']}, "
                                                      "or you do not have permission to access$"):
            api._request_entity_revisions(**entity_args(tree["hidden"]), limit=10, offset=0)
