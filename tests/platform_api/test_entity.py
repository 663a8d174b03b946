import copy
from types import SimpleNamespace

import pytest

from hadrel.errors import EntityNotFoundError
from hadrel.platform_api import Entity, EntityType, _ResolvedEntity
from hadrel_test_scripted_client import PERSONAL_TOKEN, Call, ScriptedClient


@pytest.fixture
def tree(client):
    """Site > Span > Pier in workspace 1."""
    bridge = client.add_entity_type(1, "Bridge")
    site = client.add_entity(1, "Site", bridge)
    span = client.add_entity(1, "Span", bridge, site)
    pier = client.add_entity(1, "Pier", bridge, span)
    return SimpleNamespace(type_id=bridge, site=site, span=span, pier=pier)


def read(operation, entity_id, include_params, privileged=False):
    return Call(operation, (), {"workspace_id": 1, "entity_id": entity_id, "include_params": include_params,
                                "privileged": privileged})


class TestConstruction:
    class Id(int):
        pass

    @pytest.mark.parametrize("origin_id, text", [(True, "True"), ("12", "12"), (12.0, "12.0"), (None, "None"),
                                                 (Id(3), "3")])
    def test_origin_must_be_exactly_an_int(self, client, origin_id, text):
        with pytest.raises(TypeError, match=f"^Incorrect entity id '{text}' \\(must be integer\\)$"):
            Entity(client, 1, origin_id, [("origin", False)])

    def test_stores_everything_else_unchecked_and_requests_nothing(self, client):
        path = ["anything"]
        entity = Entity("api", None, 12, path, resolved="cache")
        assert vars(entity) == {"_api": "api", "_workspace_id": None, "_origin_id": 12, "_operations": path,
                                "_resolved": "cache"}
        assert entity._operations is path
        assert client.calls == []

    def test_from_resolved_is_a_resolved_one_step_handle(self, client):
        class AppEntity(Entity):
            pass

        resolved = _ResolvedEntity(client, "Pier", 7, EntityType(client, 3, "Bridge"))
        entity = AppEntity._from_resolved(resolved, workspace_id=4)
        assert type(entity) is AppEntity
        assert (entity._api, entity._workspace_id, entity._origin_id) == (client, 4, 7)
        assert entity._operations == [("origin", False)] and entity._resolved is resolved
        assert repr(entity) == "AppEntity(id=7, name=Pier)"
        with pytest.raises(TypeError, match="Incorrect entity id 'True'"):
            Entity._from_resolved(_ResolvedEntity(client, "Pier", True, None), workspace_id=4)

    def test_properties_are_read_only_and_handles_compare_by_identity(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1)
        with pytest.raises(AttributeError):
            entity.name = "other"
        twin = client.get_entity(tree.pier, workspace_id=1)
        assert entity != twin and len({entity, twin}) == 2

    def test_deep_copy_keeps_the_cache(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1)
        entity.name
        copied = copy.deepcopy(entity)
        assert copied.name == "Pier" and copied._resolved is not entity._resolved
        assert len(client.calls_to("_request_entity")) == 1


class TestResolution:
    def test_one_step_handle_reads_once_without_parameters(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1)
        assert (entity.id, repr(entity)) == (tree.pier, f"Entity(id={tree.pier})")
        assert client.calls_to("_request_entity") == []
        assert entity.name == "Pier"
        assert entity.entity_type == EntityType(None, tree.type_id, "Bridge")
        with pytest.raises(AttributeError, match="last_saved_summary"):
            entity.last_saved_summary
        assert client.calls_to("_request_entity") == [read("_request_entity", tree.pier, False)]
        assert repr(entity) == f"Entity(id={tree.pier}, name=Pier)"

    def test_parameters_need_a_second_read_unless_the_reply_carries_none(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1)
        entity.name
        for _ in range(2):
            with pytest.raises(AttributeError, match="^`params` are not present"):
                entity.last_saved_params
        # The reply carried no parameters, so each read with parameters asks again.
        assert client.calls_to("_request_entity") == [read("_request_entity", tree.pier, False),
                                                      read("_request_entity", tree.pier, True),
                                                      read("_request_entity", tree.pier, True)]
        assert entity._resolved._last_saved_params is None

    def test_a_read_with_parameters_serves_every_later_read(self, client, tree, form_module):
        client.entities[tree.pier].properties = {"height": 4}
        entity = client.get_entity(tree.pier, workspace_id=1)
        entity.name
        first = entity._resolved
        assert entity.last_saved_params == {"height": 4}
        assert entity._resolved is not first
        assert (entity.name, entity.last_saved_params.height) == ("Pier", 4)
        assert [call.kwargs["include_params"] for call in client.calls_to("_request_entity")] == [False, True]

    @pytest.mark.parametrize("p0, p1, p2", [(False, True, False), (True, False, True)])
    def test_parent_path_is_walked_in_order_and_the_origin_flag_never_sent(self, client, tree, form_module, p0, p1,
                                                                           p2):
        client.entities[tree.site].properties = {"x": 1}
        first = client.get_entity(tree.pier, privileged=p0, workspace_id=1)
        second = first.parent(privileged=p1)
        third = second.parent(privileged=p2)
        assert (repr(second), repr(third)) == ("Entity()", "Entity()")
        assert third._operations == [("origin", p0), ("parent", p1), ("parent", p2)]
        assert client.calls == [Call("get_entity", (tree.pier,), {"privileged": p0, "workspace_id": 1})]

        assert third.name == "Site"
        assert third.last_saved_params == {"x": 1}
        assert client.calls[1:] == [read("_request_parent_entity", tree.pier, False, p1),
                                    read("_request_parent_entity", tree.span, False, p2),
                                    read("_request_parent_entity", tree.pier, False, p1),
                                    read("_request_parent_entity", tree.span, True, p2)]
        assert third.id == tree.site and len(client.calls) == 5
        assert first._resolved is None and second._resolved is None
        assert len(first._operations) == 1 and len(second._operations) == 2

    def test_id_of_a_parent_handle_reads_the_parent_once(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1)
        parent = entity.parent()
        assert parent.id == tree.span
        assert parent.id == tree.span
        assert client.calls_to("_request_parent_entity") == [read("_request_parent_entity", tree.pier, False)]
        assert entity._resolved is None and entity._operations == [("origin", False)]

    def test_parent_is_an_unresolved_plain_entity(self, client, tree):
        class AppEntity(Entity):
            pass

        entity = AppEntity(client, 1, tree.pier, [("origin", False)])
        entity.name
        parent = entity.parent()
        assert repr(entity).startswith("AppEntity(") and type(parent) is Entity
        assert parent._resolved is None and parent._operations == [("origin", False), ("parent", False)]
        with pytest.raises(TypeError, match="positional"):
            entity.parent(True)

    def test_a_failed_walk_keeps_the_previous_resolution(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1).parent().parent()
        entity.name
        before = entity._resolved
        client.entities[tree.span].parent = None
        with pytest.raises(EntityNotFoundError, match=f"^Entity {tree.span} has no parent$"):
            entity.last_saved_params
        assert entity._resolved is before and entity.name == "Site"

    def test_a_failed_first_read_leaves_the_handle_usable(self, client, tree):
        entity = client.get_entity(tree.site, workspace_id=1).parent()
        with pytest.raises(EntityNotFoundError, match="has no parent"):
            entity.name
        assert entity._resolved is None
        client.entities[tree.site].parent = tree.pier
        assert entity.name == "Pier"

    def test_privileged_reads_fail_without_an_app_token_only_when_read(self, tree):
        client = ScriptedClient(token=PERSONAL_TOKEN)
        client.entities, client.entity_types = {}, {1: {tree.type_id: {"class_name": "Bridge"}}}
        client.add_entity(1, "Site", tree.type_id)
        entity = client.get_entity(1, privileged=True, workspace_id=1)
        with pytest.raises(ValueError, match=r"^Can only use `privileged=True` within the context of the app\.$"):
            entity.name

    def test_a_restricted_parent_is_read_with_the_parent_steps_flag(self, client, tree):
        client.entities[tree.span].restricted = True
        entity = client.get_entity(tree.pier, workspace_id=1)
        with pytest.raises(EntityNotFoundError, match="^Not permitted to access parent"):
            entity.parent().name
        assert entity.parent(privileged=True).name == "Span"

    @pytest.mark.parametrize("path, error, requests", [
        ([("origin", False), ("parent", False), ("sideways", False)], NotImplementedError, 1),
        ([("origin", False), ("parent",)], ValueError, 0),
        ([("origin", False), 3], TypeError, 0),
    ])
    def test_malformed_steps_fail_when_the_walk_reaches_them(self, client, tree, path, error, requests):
        entity = Entity(client, 1, tree.pier, path)
        with pytest.raises(error):
            entity.name
        assert len(client.calls) == requests and entity._resolved is None

    @pytest.mark.parametrize("path", [[], [("origin", False), ("origin", True)]])
    def test_a_path_that_reaches_no_entity_is_an_error_not_a_cached_absence(self, client, tree, path):
        entity = Entity(client, 1, tree.pier, path)
        for _ in range(2):
            with pytest.raises(ValueError, match="leads to no entity"):
                entity.name
        assert client.calls == [] and entity._resolved is None
