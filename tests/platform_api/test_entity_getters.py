from types import SimpleNamespace

import pytest

from hadrel.errors import EntityNotFoundError
from hadrel.platform_api import _API, _PRIVILEGED_PARAM_DESCRIPTION, API, Entity, EntityList, EntityRevisionList
from hadrel_test_rest import APP_TOKEN, PERSONAL_TOKEN

# Revisions and reads with parameters convert them through the form module.
pytestmark = pytest.mark.usefixtures("form_module")


@pytest.fixture
def deck(rest):
    """Workspace 3: the root Deck with two Girders, one restricted, and a Bearing under that one."""
    bridge = rest.add_entity_type(3, "Bridge")
    span = rest.add_entity_type(3, "Span")
    deck = rest.add_entity(3, "Deck", bridge)
    girder = rest.add_entity(3, "Girder", span, deck)
    hidden = rest.add_entity(3, "Hidden girder", span, deck, restricted=True)
    bearing = rest.add_entity(3, "Bearing", span, hidden)
    rest.add_revision(girder, "2024-03-05T07:08:09.5Z")
    return SimpleNamespace(bridge=bridge, span=span, deck=deck, girder=girder, hidden=hidden, bearing=bearing)


# Each getter with its arguments, how its result is first used, what that gives
# on the platform, and the request it ends with.
GETTERS = {
    "get_entity": (lambda d: (d.girder,), lambda h: h.name, "Girder", "entities/{girder}/"),
    "get_entity_parent": (lambda d: (d.girder,), lambda h: h.name, "Deck", "entities/{girder}/parent/"),
    "get_entity_children": (lambda d: (d.deck,), len, 1, "entities/{deck}/entities/"),
    "get_entity_siblings": (lambda d: (d.girder,), len, 0, "entities/{girder}/siblings/"),
    "get_entity_revisions": (lambda d: (d.girder,), len, 1, "entities/{girder}/revisions/"),
    "get_root_entities": (lambda d: (), len, 1, "entities/"),
    "get_entities_by_type": (lambda d: ("Span",), len, 2, "entity_types/{span}/entities/"),
}


@pytest.mark.parametrize("getter", GETTERS)
def test_outside_a_job_the_workspace_is_required_and_nothing_is_sent_before_use(rest, api, deck, getter):
    arguments, use, result, last_path = GETTERS[getter]
    with pytest.raises(ValueError, match="^`workspace_id` is required if API is initiated outside of a HADREL app.$"):
        getattr(api, getter)(*arguments(deck))
    handle = getattr(api, getter)(*arguments(deck), workspace_id=3)
    assert handle._api is api
    assert rest.server.requests == []
    assert use(handle) == result
    assert rest.server.requests[-1].path == "/api/workspaces/3/" + last_path.format(**vars(deck))
    assert {r.headers["Authorization"] for r in rest.server.requests} == {"Bearer " + APP_TOKEN}
    assert all(r.path.startswith("/api/workspaces/3/") for r in rest.server.requests)


@pytest.mark.usefixtures("in_a_job")
@pytest.mark.parametrize("given", [None, 0])
def test_inside_a_job_a_falsy_workspace_is_the_jobs(rest, api, given):
    bridge = rest.add_entity_type(1, "Bridge")
    site = rest.add_entity(1, "Site", bridge)
    assert api.get_entity(site, workspace_id=given).name == "Site"
    assert len(api.get_root_entities(workspace_id=given)) == 1
    assert [r.path for r in rest.server.requests] == [f"/api/workspaces/1/entities/{site}/",
                                                      "/api/workspaces/1/entities/"]


@pytest.mark.parametrize("privileged", [False, True])
def test_entity_and_parent_handles_send_their_flag(rest, api, deck, privileged):
    entity = api.get_entity(deck.hidden, privileged=privileged, workspace_id=3)
    parent = api.get_entity_parent(deck.bearing, privileged=privileged, workspace_id=3)
    assert (entity._resolved, parent._resolved) == (None, None)
    assert parent._operations == [("origin", privileged), ("parent", privileged)]
    assert rest.server.requests == []
    if privileged:
        assert (entity.name, parent.name) == ("Hidden girder", "Hidden girder")
    else:
        with pytest.raises(EntityNotFoundError, match="^Could not find entity with id"):
            entity.name
        with pytest.raises(EntityNotFoundError, match="^Not permitted to access parent of entity with id"):
            parent.name
    flag = [str(privileged).lower()]
    assert [(r.path, r.query["privileged"]) for r in rest.server.requests] == [
        (f"/api/workspaces/3/entities/{deck.hidden}/", flag),
        (f"/api/workspaces/3/entities/{deck.bearing}/parent/", flag)]


@pytest.mark.parametrize("getter, relation", [("get_entity_children", "entities"),
                                              ("get_entity_siblings", "siblings")])
def test_relative_lists_send_their_filters_with_the_entity_id(rest, api, deck, getter, relation):
    listing = getattr(api, getter)(deck.girder, include_params=False, entity_type_names=["Span"], privileged=True,
                                   workspace_id=3)
    assert type(listing) is EntityList
    names = [entity.name for entity in listing]
    assert names == ([] if relation == "entities" else ["Hidden girder"])
    # The id of a handle from get_entity needs no read: the listing is the only request.
    [request] = rest.server.requests
    assert request.path == f"/api/workspaces/3/entities/{deck.girder}/{relation}/"
    assert request.query == {"properties": ["false"], "param_types": ["false"], "entity_type": ["Span"],
                             "limit": ["100"], "offset": ["0"], "privileged": ["true"]}


def test_revision_list_carries_the_flag(rest, api, deck):
    revisions = api.get_entity_revisions(deck.girder, privileged=True, workspace_id=3)
    assert type(revisions) is EntityRevisionList
    assert len(revisions) == 1
    [request] = rest.server.requests
    assert request.path == f"/api/workspaces/3/entities/{deck.girder}/revisions/"
    assert request.query["privileged"] == ["true"]


def test_root_list_asks_with_parameters_and_unprivileged_by_default(rest, api, deck):
    roots = api.get_root_entities(entity_type_names=["Bridge"], workspace_id=3)
    assert [root.name for root in roots] == ["Deck"]
    assert rest.server.requests[0].query == {"properties": ["true"], "param_types": ["true"],
                                             "entity_type": ["Bridge"], "limit": ["100"], "offset": ["0"],
                                             "privileged": ["false"]}


def test_entities_by_type_list(rest, api, deck):
    listing = api.get_entities_by_type("Span", include_params=False, privileged=True, workspace_id=3)
    assert [entity.name for entity in listing] == ["Girder", "Hidden girder", "Bearing"]
    lookup, page = rest.server.requests
    assert lookup.path == "/api/workspaces/3/entity_types/"
    assert page.path == f"/api/workspaces/3/entity_types/{deck.span}/entities/"
    assert page.query == {"properties": ["false"], "param_types": ["false"], "limit": ["100"], "offset": ["0"],
                          "privileged": ["true"]}


def test_privileged_with_a_personal_token(rest, deck):
    personal = API(token=PERSONAL_TOKEN)
    # The handle is refused by its read request, at first use ...
    entity = personal.get_entity(deck.girder, privileged=True, workspace_id=3)
    with pytest.raises(ValueError, match="^Can only use `privileged=True` within the context of the app.$"):
        entity.name
    # ... but the listing of a type checks nothing itself, so its getter refuses.
    with pytest.raises(ValueError, match="^Can only use `privileged=True` within the context of the app.$"):
        personal.get_entities_by_type("Span", privileged=True, workspace_id=3)
    with pytest.raises(ValueError, match="^`workspace_id` is required"):
        personal.get_entities_by_type("Span", privileged=True)
    assert rest.server.requests == []


def test_relatives_come_through_the_clients_own_get_entity(rest, deck):
    class Client(API):
        def get_entity(self, id_, *, privileged=False, workspace_id=None):
            entity = super().get_entity(id_, privileged=privileged, workspace_id=workspace_id)
            entity.marked = True
            return entity

    client = Client(token=APP_TOKEN)
    assert client.get_entity_children(deck.deck, workspace_id=3)._origin.marked
    assert client.get_entity_revisions(deck.girder, workspace_id=3)._entity.marked
    assert type(client.get_entity_parent(deck.girder, workspace_id=3)) is Entity
    assert rest.server.requests == []


def test_flags_are_keyword_only(api):
    with pytest.raises(TypeError):
        api.get_entity(5, True)
    with pytest.raises(TypeError):
        api.get_entity_children(5, True)


@pytest.mark.parametrize("getter", GETTERS)
def test_documentation_ends_with_the_privileged_paragraph(getter):
    assert getattr(_API, getter).__doc__.endswith(_PRIVILEGED_PARAM_DESCRIPTION + "\n")
