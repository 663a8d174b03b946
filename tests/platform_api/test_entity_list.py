import pytest

from hadrel.platform_api import Entity, EntityList


@pytest.fixture
def bridge(client):
    return client.add_entity_type(1, "Bridge")


def roots(client, bridge, count, include_params=True):
    for i in range(count):
        client.add_entity(1, f"Root {i}", bridge)
    return EntityList(client, 1, "root", None, None, include_params)


def pages(client, operation="_request_root_entities"):
    return [(call.kwargs["include_params"], call.kwargs["limit"], call.kwargs["offset"])
            for call in client.calls_to(operation)]


class TestProtocol:
    @pytest.mark.parametrize("include_params", [True, False])
    def test_length_is_the_count_of_a_one_item_page_without_parameters(self, client, bridge, include_params):
        listing = roots(client, bridge, 5, include_params)
        assert len(listing) == 5
        assert pages(client) == [(False, 1, 0)]

    @pytest.mark.parametrize("index, requested, name", [
        (0, [(True, 1, 0)], "Root 0"),
        (4, [(True, 1, 4)], "Root 4"),
        (5, [(True, 1, 5)], None),
        (-1, [(False, 1, 0), (True, 1, 4)], "Root 4"),
        (-6, [(False, 1, 0)], None),
    ])
    def test_index(self, client, bridge, index, requested, name):
        listing = roots(client, bridge, 5)
        if name is None:
            with pytest.raises(IndexError, match="^list index out of range$"):
                listing[index]
        else:
            assert listing[index].name == name
        assert pages(client) == requested

    def test_index_of_an_empty_listing_costs_one_request(self, client, bridge):
        with pytest.raises(IndexError, match="^list index out of range$"):
            roots(client, bridge, 0)[0]
        assert len(pages(client)) == 1

    @pytest.mark.parametrize("index, type_name", [("0", "str"), (slice(0, 2), "slice"), (1.0, "float")])
    def test_index_must_be_an_int(self, client, bridge, index, type_name):
        with pytest.raises(TypeError, match=f"^list indices must be integers, not {type_name}$"):
            roots(client, bridge, 3)[index]
        assert client.calls == []

    @pytest.mark.parametrize("count, offsets", [(250, [0, 100, 200]), (100, [0]), (0, [0])])
    def test_iteration_walks_pages_of_a_hundred(self, client, bridge, count, offsets):
        listing = roots(client, bridge, count, include_params=False)
        walk = iter(listing)
        assert client.calls == []
        assert [entity.name for entity in walk] == [f"Root {i}" for i in range(count)]
        assert pages(client) == [(False, 100, offset) for offset in offsets]

    def test_items_are_resolved_handles_of_the_lists_workspace(self, client, bridge):
        listing = roots(client, bridge, 2)
        item = listing[1]
        calls = len(client.calls)
        assert type(item) is Entity and item._workspace_id == 1 and item._operations == [("origin", False)]
        assert (item.name, item.entity_type.name) == ("Root 1", "Bridge")
        assert len(client.calls) == calls
        again = listing[1]
        assert again is not item and again.id == item.id


class TestRelations:
    def test_children_ask_with_the_origins_id_for_every_page(self, client, bridge):
        site = client.add_entity(1, "Site", bridge)
        span = client.add_entity(1, "Span", bridge, site)
        client.add_entity(1, "Pier", bridge, span)
        origin = client.get_entity(span, workspace_id=1).parent().children()[0]
        listing = EntityList(client, 1, "children", origin, ["Bridge"], False, privileged=True)
        assert [entity.name for entity in listing] == ["Pier"]
        assert client.calls_to("_request_children_entities")[-1].kwargs == {
            "workspace_id": 1, "entity_id": span, "entity_type_names": ["Bridge"], "include_params": False,
            "privileged": True, "limit": 100, "offset": 0}

    def test_siblings(self, client, bridge):
        site = client.add_entity(1, "Site", bridge)
        first, second = (client.add_entity(1, name, bridge, site) for name in ("A", "B"))
        listing = EntityList(client, 1, "siblings", client.get_entity(first, workspace_id=1), None, True)
        assert [entity.id for entity in listing] == [second]

    @pytest.mark.parametrize("relation, with_origin", [("children", True), ("siblings", True), ("root", False)])
    def test_an_empty_type_filter_gives_an_empty_list(self, client, bridge, relation, with_origin):
        site = client.add_entity(1, "Site", bridge)
        origin = client.get_entity(site, workspace_id=1) if with_origin else None
        listing = EntityList(client, 1, relation, origin, [], True)
        assert (len(listing), list(listing)) == (0, [])

    def test_types_lists_the_first_named_type_and_looks_its_id_up_for_every_page(self, client, bridge):
        tunnel = client.add_entity_type(1, "Tunnel")
        client.add_entity(1, "Bore", tunnel)
        client.add_entity(1, "Deck", bridge)
        listing = EntityList(client, 1, "types", None, ["Tunnel", "Bridge"], True)
        assert [entity.name for entity in listing] == ["Bore"]
        assert len(listing) == 1
        assert [call.args for call in client.calls_to("_request_entity_type_id")] == [(1, "Tunnel")] * 2
        assert [call.kwargs["entity_type_id"] for call in client.calls_to("_request_entities_by_type")] == [tunnel] * 2

    def test_types_with_an_unknown_name_fails_when_first_read(self, client, bridge):
        listing = EntityList(client, 1, "types", None, ["Culvert"], True)
        with pytest.raises(ValueError, match="^Entity type 'Culvert' does not exist$"):
            len(listing)

    def test_an_unknown_relation_fails_when_first_read(self, client, bridge):
        origin = client.get_entity(5, workspace_id=1)
        listing = EntityList(client, 1, "cousins", origin, None, True)
        with pytest.raises(NotImplementedError):
            len(listing)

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
    def test_construction_checks(self, client, relation, with_origin, names, message):
        origin = client.get_entity(5, workspace_id=1) if with_origin else None
        with pytest.raises(TypeError, match=message):
            EntityList(client, 1, relation, origin, names, True)

    def test_construction_stores_and_requests_nothing(self, client):
        listing = EntityList(api=client, workspace_id=1, relation="root", origin=None, entity_type_names=None,
                             include_params=False)
        assert list(vars(listing)) == ["_api", "_workspace_id", "_relation", "_origin", "_include_params",
                                       "_entity_type_names", "_privileged"]
        assert listing._privileged is False and client.calls == []
