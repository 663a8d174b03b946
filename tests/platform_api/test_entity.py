import copy
from types import SimpleNamespace

import pytest

from hadrel.core import _Context
from hadrel.errors import EntityNotFoundError
from hadrel.platform_api import API, Entity, EntityType, _ResolvedEntity
from hadrel_test_rest import PERSONAL_TOKEN


@pytest.fixture
def tree(rest):
    """Site > Span > Pier in workspace 1."""
    bridge = rest.add_entity_type(1, "Bridge")
    site = rest.add_entity(1, "Site", bridge)
    span = rest.add_entity(1, "Span", bridge, site)
    pier = rest.add_entity(1, "Pier", bridge, span)
    return SimpleNamespace(type_id=bridge, site=site, span=span, pier=pier)


def reads(rest):
    """The entity reads that reached the platform: (path within workspace 1, properties, privileged)."""
    return [(r.path.removeprefix("/api/workspaces/1/"), r.query["properties"][0], r.query["privileged"][0])
            for r in rest.server.requests]


class TestConstruction:
    class Id(int):
        pass

    @pytest.mark.parametrize("origin_id, text", [(True, "True"), ("12", "12"), (12.0, "12.0"), (None, "None"),
                                                 (Id(3), "3")])
    def test_origin_must_be_exactly_an_int(self, api, origin_id, text):
        with pytest.raises(TypeError, match=f"^Incorrect entity id '{text}' \\(must be integer\\)$"):
            Entity(api, 1, origin_id, [("origin", False)])

    def test_stores_everything_else_unchecked_and_requests_nothing(self, rest, api):
        path = ["anything"]
        entity = Entity(api, None, 12, path, resolved="cache")
        assert vars(entity) == {"_api": api, "_workspace_id": None, "_origin_id": 12, "_operations": path,
                                "_resolved": "cache"}
        assert entity._operations is path
        assert rest.server.requests == []

    def test_from_resolved_is_a_resolved_one_step_handle(self, rest, api):
        class AppEntity(Entity):
            pass

        resolved = _ResolvedEntity(api, "Pier", 7, EntityType(api, 3, "Bridge"))
        entity = AppEntity._from_resolved(resolved, workspace_id=4)
        assert type(entity) is AppEntity
        assert (entity._api, entity._workspace_id, entity._origin_id) == (api, 4, 7)
        assert entity._operations == [("origin", False)] and entity._resolved is resolved
        assert repr(entity) == "AppEntity(id=7, name=Pier)"
        with pytest.raises(TypeError, match="Incorrect entity id 'True'"):
            Entity._from_resolved(_ResolvedEntity(api, "Pier", True, None), workspace_id=4)
        assert rest.server.requests == []

    def test_properties_are_read_only_and_handles_compare_by_identity(self, api, tree):
        entity = api.get_entity(tree.pier, workspace_id=1)
        with pytest.raises(AttributeError):
            entity.name = "other"
        twin = api.get_entity(tree.pier, workspace_id=1)
        assert entity != twin and len({entity, twin}) == 2

    def test_deep_copy_keeps_the_resolution(self, rest, api, tree):
        entity = api.get_entity(tree.pier, workspace_id=1)
        entity.name
        copied = copy.deepcopy(entity)
        assert copied._resolved is not entity._resolved and copied._resolved.name == "Pier"
        _Context.api_local_cache.clear()
        assert copied.name == "Pier"
        assert len(rest.server.requests) == 1


class TestResolution:
    def test_one_step_handle_reads_once_without_parameters(self, rest, api, tree):
        entity = api.get_entity(tree.pier, workspace_id=1)
        assert (entity.id, repr(entity)) == (tree.pier, f"Entity(id={tree.pier})")
        assert rest.server.requests == []
        assert entity.name == "Pier"
        assert entity.entity_type == EntityType(None, tree.type_id, "Bridge")
        with pytest.raises(AttributeError, match="last_saved_summary"):
            entity.last_saved_summary
        assert reads(rest) == [(f"entities/{tree.pier}/", "false", "false")]
        assert repr(entity) == f"Entity(id={tree.pier}, name=Pier)"

    def test_the_summary_comes_with_a_read_without_parameters(self, rest, api, tree, form_module):
        rest.entities[tree.pier].summary = {"height": {"value": 4, "unit": "m"}}
        entity = api.get_entity(tree.pier, workspace_id=1)
        assert entity.last_saved_summary == {"height": {"value": 4}}
        assert reads(rest) == [(f"entities/{tree.pier}/", "false", "false")]
        assert [call.operation for call in form_module.conversions] == ["_deserialize_summary"]

    def test_parameters_need_a_second_read_unless_the_reply_carries_none(self, rest, api, tree, form_module):
        entity = api.get_entity(tree.pier, workspace_id=1)
        entity.name
        for _ in range(2):
            with pytest.raises(AttributeError, match="^`params` are not present"):
                entity.last_saved_params
        assert entity._resolved._last_saved_params is None
        pier = f"entities/{tree.pier}/"
        # The repeated read was answered by the client's cache of reads ...
        assert reads(rest) == [(pier, "false", "false"), (pier, "true", "false")]
        # ... but the handle kept no absence: without that cache it asks the platform again.
        _Context.api_local_cache.clear()
        rest.entities[tree.pier].properties = {"height": 4}
        assert entity.last_saved_params == {"height": 4}
        assert reads(rest) == [(pier, "false", "false"), (pier, "true", "false"), (pier, "true", "false")]

    def test_a_read_with_parameters_serves_every_later_read(self, rest, api, tree, form_module):
        rest.entities[tree.pier].properties = {"height": 4}
        entity = api.get_entity(tree.pier, workspace_id=1)
        assert (entity.name, entity.entity_type) == ("Pier", EntityType(None, tree.type_id, "Bridge"))
        first = entity._resolved
        assert entity.last_saved_params == {"height": 4}
        assert entity._resolved is not first
        # The handle answers from its own resolution, not from the client's cache.
        _Context.api_local_cache.clear()
        assert (entity.name, entity.last_saved_params.height) == ("Pier", 4)
        pier = f"entities/{tree.pier}/"
        assert reads(rest) == [(pier, "false", "false"), (pier, "true", "false")]

    @pytest.mark.parametrize("p0, p1, p2", [(False, True, False), (True, False, True)])
    def test_parent_path_is_walked_in_order_and_the_origin_flag_never_sent(self, rest, api, tree, form_module, p0,
                                                                           p1, p2):
        rest.entities[tree.site].properties = {"x": 1}
        first = api.get_entity(tree.pier, privileged=p0, workspace_id=1)
        second = first.parent(privileged=p1)
        third = second.parent(privileged=p2)
        assert (repr(second), repr(third)) == ("Entity()", "Entity()")
        assert third._operations == [("origin", p0), ("parent", p1), ("parent", p2)]
        assert rest.server.requests == []

        assert third.name == "Site"
        # Without the client's cache, the walk for parameters reads every step again.
        _Context.api_local_cache.clear()
        assert third.last_saved_params == {"x": 1}
        f1, f2 = str(p1).lower(), str(p2).lower()
        assert reads(rest) == [(f"entities/{tree.pier}/parent/", "false", f1),
                               (f"entities/{tree.span}/parent/", "false", f2),
                               (f"entities/{tree.pier}/parent/", "false", f1),
                               (f"entities/{tree.span}/parent/", "true", f2)]
        assert third.id == tree.site and len(rest.server.requests) == 4
        assert first._resolved is None and second._resolved is None
        assert len(first._operations) == 1 and len(second._operations) == 2

    def test_id_of_a_parent_handle_reads_the_parent_once(self, rest, api, tree):
        entity = api.get_entity(tree.pier, workspace_id=1)
        parent = entity.parent()
        assert parent.id == tree.span
        _Context.api_local_cache.clear()
        assert parent.id == tree.span
        assert reads(rest) == [(f"entities/{tree.pier}/parent/", "false", "false")]
        assert entity._resolved is None and entity._operations == [("origin", False)]

    def test_parent_is_an_unresolved_plain_entity(self, rest, api, tree):
        class AppEntity(Entity):
            pass

        entity = AppEntity(api, 1, tree.pier, [("origin", False)])
        entity.name
        parent = entity.parent()
        assert repr(entity).startswith("AppEntity(") and type(parent) is Entity
        assert parent._resolved is None and parent._operations == [("origin", False), ("parent", False)]
        with pytest.raises(TypeError, match="positional"):
            entity.parent(True)
        assert len(rest.server.requests) == 1

    def test_a_failed_walk_keeps_the_previous_resolution(self, rest, api, tree):
        entity = api.get_entity(tree.pier, workspace_id=1).parent().parent()
        entity.name
        before = entity._resolved
        rest.entities[tree.span].parent = None
        with pytest.raises(EntityNotFoundError, match=f"^Entity {tree.span} has no parent$"):
            entity.last_saved_params
        assert entity._resolved is before and entity.name == "Site"

    def test_a_failed_first_read_leaves_the_handle_usable(self, rest, api, tree):
        entity = api.get_entity(tree.site, workspace_id=1).parent()
        with pytest.raises(EntityNotFoundError, match="has no parent"):
            entity.name
        assert entity._resolved is None
        rest.entities[tree.site].parent = tree.pier
        assert entity.name == "Pier"
        assert len(rest.requests_to(f"workspaces/1/entities/{tree.site}/parent/")) == 2

    def test_privileged_reads_fail_without_an_app_token_only_when_read(self, rest, tree):
        entity = API(token=PERSONAL_TOKEN).get_entity(tree.site, privileged=True, workspace_id=1)
        with pytest.raises(ValueError, match=r"^Can only use `privileged=True` within the context of the app\.$"):
            entity.name
        assert rest.server.requests == []

    def test_a_restricted_parent_is_read_with_the_parent_steps_flag(self, rest, api, tree):
        rest.entities[tree.span].restricted = True
        entity = api.get_entity(tree.pier, workspace_id=1)
        with pytest.raises(EntityNotFoundError, match="^Not permitted to access parent"):
            entity.parent().name
        assert entity.parent(privileged=True).name == "Span"
        parent_of_pier = f"entities/{tree.pier}/parent/"
        assert reads(rest) == [(parent_of_pier, "false", "false"), (parent_of_pier, "false", "true")]

    @pytest.mark.parametrize("path, error, requests", [
        ([("origin", False), ("parent", False), ("sideways", False)], NotImplementedError, 1),
        ([("origin", False), ("parent",)], ValueError, 0),
        ([("origin", False), 3], TypeError, 0),
    ])
    def test_malformed_steps_fail_when_the_walk_reaches_them(self, rest, api, tree, path, error, requests):
        entity = Entity(api, 1, tree.pier, path)
        with pytest.raises(error):
            entity.name
        assert len(rest.server.requests) == requests and entity._resolved is None

    @pytest.mark.parametrize("path", [[], [("origin", False), ("origin", True)]])
    def test_a_path_that_reaches_no_entity_is_an_error_not_a_cached_absence(self, rest, api, tree, path):
        entity = Entity(api, 1, tree.pier, path)
        for _ in range(2):
            with pytest.raises(ValueError, match="leads to no entity"):
                entity.name
        assert rest.server.requests == [] and entity._resolved is None
