import pytest

from hadrel.core import _Context
from hadrel.platform_api import Entity, EntityList


@pytest.fixture
def bridge(rest):
    return rest.add_entity_type(1, "Bridge")


def roots(rest, api, bridge, count, include_params=True):
    for i in range(count):
        rest.add_entity(1, f"Root {i}", bridge)
    return EntityList(api, 1, "root", None, None, include_params)


def pages(rest, path="workspaces/1/entities/"):
    """The pages asked of a listing: (parameters included, limit, offset)."""
    return [(r.query["properties"] == ["true"], int(r.query["limit"][0]), int(r.query["offset"][0]))
            for r in rest.requests_to(path)]


class TestProtocol:
    @pytest.mark.parametrize("include_params", [True, False])
    def test_length_is_the_count_of_a_one_item_page_without_parameters(self, rest, api, bridge, include_params):
        listing = roots(rest, api, bridge, 5, include_params)
        assert len(listing) == 5
        assert pages(rest) == [(False, 1, 0)]

    @pytest.mark.parametrize("index, requested, name", [
        (0, [(True, 1, 0)], "Root 0"),
        (4, [(True, 1, 4)], "Root 4"),
        (5, [(True, 1, 5)], None),
        (-1, [(False, 1, 0), (True, 1, 4)], "Root 4"),
        (-6, [(False, 1, 0)], None),
    ])
    def test_index(self, rest, api, bridge, index, requested, name):
        listing = roots(rest, api, bridge, 5)
        if name is None:
            with pytest.raises(IndexError, match="^list index out of range$"):
                listing[index]
        else:
            assert listing[index].name == name
        assert pages(rest) == requested

    def test_index_of_an_empty_listing_costs_one_request(self, rest, api, bridge):
        with pytest.raises(IndexError, match="^list index out of range$"):
            roots(rest, api, bridge, 0)[0]
        assert len(rest.server.requests) == 1

    @pytest.mark.parametrize("index, type_name", [("0", "str"), (slice(0, 2), "slice"), (1.0, "float")])
    def test_index_must_be_an_int(self, rest, api, bridge, index, type_name):
        with pytest.raises(TypeError, match=f"^list indices must be integers, not {type_name}$"):
            roots(rest, api, bridge, 3)[index]
        assert rest.server.requests == []

    @pytest.mark.parametrize("count, offsets", [(250, [0, 100, 200]), (100, [0]), (0, [0])])
    def test_iteration_walks_pages_of_a_hundred(self, rest, api, bridge, count, offsets):
        listing = roots(rest, api, bridge, count, include_params=False)
        walk = iter(listing)
        assert rest.server.requests == []
        assert [entity.name for entity in walk] == [f"Root {i}" for i in range(count)]
        assert pages(rest) == [(False, 100, offset) for offset in offsets]

    def test_items_are_resolved_handles_of_the_lists_workspace(self, rest, api, bridge):
        listing = roots(rest, api, bridge, 2)
        item = listing[1]
        requests = len(rest.server.requests)
        assert type(item) is Entity and item._workspace_id == 1 and item._operations == [("origin", False)]
        assert (item.name, item.entity_type.name) == ("Root 1", "Bridge")
        assert len(rest.server.requests) == requests
        again = listing[1]
        assert again is not item and again.id == item.id


class TestRelations:
    def test_children_ask_with_the_origins_id_for_every_page(self, rest, api, bridge):
        site = rest.add_entity(1, "Site", bridge)
        span = rest.add_entity(1, "Span", bridge, site)
        rest.add_entity(1, "Pier", bridge, span)
        origin = api.get_entity(span, workspace_id=1).parent().children()[0]
        listing = EntityList(api, 1, "children", origin, ["Bridge"], False, privileged=True)
        assert [entity.name for entity in listing] == ["Pier"]
        page = rest.server.requests[-1]
        assert page.path == f"/api/workspaces/1/entities/{span}/entities/"
        assert page.query == {"properties": ["false"], "param_types": ["false"], "entity_type": ["Bridge"],
                              "limit": ["100"], "offset": ["0"], "privileged": ["true"]}

    def test_siblings(self, rest, api, bridge):
        site = rest.add_entity(1, "Site", bridge)
        first, second = (rest.add_entity(1, name, bridge, site) for name in ("A", "B"))
        listing = EntityList(api, 1, "siblings", api.get_entity(first, workspace_id=1), None, True)
        assert [entity.id for entity in listing] == [second]
        assert [r.path for r in rest.server.requests] == [f"/api/workspaces/1/entities/{first}/siblings/"]

    @pytest.mark.parametrize("relation, with_origin", [("children", True), ("siblings", True), ("root", False)])
    def test_an_empty_type_filter_gives_an_empty_list(self, rest, api, bridge, relation, with_origin):
        site = rest.add_entity(1, "Site", bridge)
        origin = api.get_entity(site, workspace_id=1) if with_origin else None
        listing = EntityList(api, 1, relation, origin, [], True)
        assert (len(listing), list(listing)) == (0, [])
        assert rest.server.requests == []

    def test_types_lists_the_first_named_type_and_looks_its_id_up_for_every_page(self, rest, api, bridge):
        tunnel = rest.add_entity_type(1, "Tunnel")
        rest.add_entity(1, "Bore", tunnel)
        rest.add_entity(1, "Deck", bridge)
        listing = EntityList(api, 1, "types", None, ["Tunnel", "Bridge"], True)
        assert [entity.name for entity in listing] == ["Bore"]
        # The list keeps no type id: once the client's cache is gone, the next page looks it up again.
        _Context.api_local_cache.clear()
        assert len(listing) == 1
        assert len(rest.requests_to("workspaces/1/entity_types/")) == 2
        assert pages(rest, f"workspaces/1/entity_types/{tunnel}/entities/") == [(True, 100, 0), (False, 1, 0)]

    def test_types_with_an_unknown_name_fails_when_first_read(self, rest, api, bridge):
        listing = EntityList(api, 1, "types", None, ["Culvert"], True)
        assert rest.server.requests == []
        with pytest.raises(ValueError, match="^Entity type 'Culvert' does not exist$"):
            len(listing)

    def test_an_unknown_relation_fails_when_first_read(self, rest, api, bridge):
        origin = api.get_entity(5, workspace_id=1)
        listing = EntityList(api, 1, "cousins", origin, None, True)
        with pytest.raises(NotImplementedError):
            len(listing)
        assert rest.server.requests == []

    ORIGIN = "^Invalid combination: origin is None if and only if relation == 'root' \\| 'types'$"
    NAMES = "^Invalid combination: entity_type_names must be set if relation == 'types'$"

    @pytest.mark.parametrize("relation, with_origin, names, message", [
        ("root", True, None, ORIGIN),
        ("types", True, ["Bridge"], ORIGIN),
        ("children", False, None, ORIGIN),
        ("cousins", False, None, ORIGIN),
        ("types", False, None, NAMES),
        ("types", False, [], NAMES),
    ])
    def test_construction_checks(self, api, relation, with_origin, names, message):
        origin = api.get_entity(5, workspace_id=1) if with_origin else None
        with pytest.raises(TypeError, match=message):
            EntityList(api, 1, relation, origin, names, True)

    def test_construction_stores_and_requests_nothing(self, rest, api):
        listing = EntityList(api=api, workspace_id=1, relation="root", origin=None, entity_type_names=None,
                             include_params=False)
        assert list(vars(listing)) == ["_api", "_workspace_id", "_relation", "_origin", "_include_params",
                                       "_entity_type_names", "_privileged"]
        assert listing._privileged is False and rest.server.requests == []
