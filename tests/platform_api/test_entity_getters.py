import pytest

from hadrel.platform_api import _API, _PRIVILEGED_PARAM_DESCRIPTION, API
from hadrel_test_rest import APP_TOKEN, PERSONAL_TOKEN

pytestmark = pytest.mark.usefixtures("resource_stand_ins")

GETTERS = {
    "get_entity": (5,),
    "get_entity_parent": (5,),
    "get_entity_children": (5,),
    "get_entity_siblings": (5,),
    "get_entity_revisions": (5,),
    "get_root_entities": (),
    "get_entities_by_type": ("Bridge",),
}


@pytest.fixture
def api(rest):
    return API(token=APP_TOKEN)


@pytest.mark.parametrize("getter, args", GETTERS.items())
def test_outside_a_job_the_workspace_is_required(rest, api, getter, args):
    with pytest.raises(ValueError, match="^`workspace_id` is required if API is initiated outside of a HADREL app.$"):
        getattr(api, getter)(*args)
    handle = getattr(api, getter)(*args, workspace_id=3)
    workspace = handle._entity._workspace_id if getter == "get_entity_revisions" else handle._workspace_id
    assert workspace == 3 and handle._api is api
    assert rest.server.requests == []


@pytest.mark.usefixtures("in_a_job")
@pytest.mark.parametrize("given", [None, 0])
def test_inside_a_job_a_falsy_workspace_is_the_jobs(api, given):
    assert api.get_entity(5, workspace_id=given)._workspace_id == 1
    assert api.get_root_entities(workspace_id=given)._workspace_id == 1


@pytest.mark.parametrize("privileged", [False, True])
def test_entity_and_parent_handles(api, privileged):
    entity = api.get_entity(8, privileged=privileged, workspace_id=3)
    assert (entity._origin_id, entity._operations, entity._resolved) == (8, [("origin", privileged)], None)
    parent = api.get_entity_parent(8, privileged=privileged, workspace_id=3)
    assert parent._origin_id == 8 and parent._operations == [("origin", privileged), ("parent", privileged)]


@pytest.mark.parametrize("getter, relation", [("get_entity_children", "children"),
                                              ("get_entity_siblings", "siblings")])
def test_relative_lists(api, getter, relation):
    listing = getattr(api, getter)(7, include_params=False, entity_type_names=["Span"], privileged=True,
                                   workspace_id=3)
    assert (listing._relation, listing._origin._origin_id, listing._origin._operations) == (
        relation, 7, [("origin", True)])
    assert (listing._include_params, listing._entity_type_names, listing._privileged) == (False, ["Span"], True)


def test_revision_list_carries_the_flag(api):
    revisions = api.get_entity_revisions(7, privileged=True, workspace_id=3)
    assert revisions._entity._origin_id == 7 and revisions._privileged is True


def test_root_list(api):
    roots = api.get_root_entities(entity_type_names=["Bridge"], workspace_id=3)
    assert (roots._relation, roots._origin, roots._entity_type_names, roots._include_params, roots._privileged) == (
        "root", None, ["Bridge"], True, False)


def test_entities_by_type_list(api):
    listing = api.get_entities_by_type("Bridge", include_params=False, privileged=True, workspace_id=3)
    assert (listing._relation, listing._origin, listing._entity_type_names, listing._include_params,
            listing._privileged) == ("types", None, ["Bridge"], False, True)


def test_privileged_with_a_personal_token(rest):
    personal = API(token=PERSONAL_TOKEN)
    # The handle is refused by its read request, at first use ...
    assert personal.get_entity(5, privileged=True, workspace_id=3)._operations == [("origin", True)]
    # ... but the listing of a type checks nothing itself, so its getter refuses.
    with pytest.raises(ValueError, match="^Can only use `privileged=True` within the context of the app.$"):
        personal.get_entities_by_type("Bridge", privileged=True, workspace_id=3)
    with pytest.raises(ValueError, match="^`workspace_id` is required"):
        personal.get_entities_by_type("Bridge", privileged=True)


def test_relatives_come_through_the_clients_own_get_entity(rest):
    class Client(API):
        def get_entity(self, id_, *, privileged=False, workspace_id=None):
            entity = super().get_entity(id_, privileged=privileged, workspace_id=workspace_id)
            entity.marked = True
            return entity

    client = Client(token=APP_TOKEN)
    assert client.get_entity_children(7, workspace_id=3)._origin.marked
    assert client.get_entity_revisions(7, workspace_id=3)._entity.marked


def test_flags_are_keyword_only(api):
    with pytest.raises(TypeError):
        api.get_entity(5, True)
    with pytest.raises(TypeError):
        api.get_entity_children(5, True)


@pytest.mark.parametrize("getter", GETTERS)
def test_documentation_ends_with_the_privileged_paragraph(getter):
    assert getattr(_API, getter).__doc__.endswith(_PRIVILEGED_PARAM_DESCRIPTION + "\n")
