from types import SimpleNamespace

import pytest

from hadrel.core import File, _Context
from hadrel.errors import EntityNotFoundError, EntityReviseError
from hadrel.platform_api import Entity, EntityList, EntityRevisionList
from hadrel_test_form_module import Call


@pytest.fixture
def tree(client):
    """Site > Span > (Pier, Abutment) in workspace 1; Site and Pier have a file."""
    bridge = client.add_entity_type(1, "Bridge")
    site = client.add_entity(1, "Site", bridge, file_url="https://files.example/site.pdf")
    span = client.add_entity(1, "Span", bridge, site)
    pier = client.add_entity(1, "Pier", bridge, span, file_url="https://files.example/pier.ifc?sig=x")
    abutment = client.add_entity(1, "Abutment", bridge, span)
    return SimpleNamespace(type_id=bridge, site=site, span=span, pier=pier, abutment=abutment)


class TestListings:
    @pytest.mark.parametrize("relation", ["children", "siblings"])
    def test_defaults_and_no_request_even_on_a_long_path(self, client, tree, relation):
        entity = client.get_entity(tree.pier, workspace_id=1).parent().parent()
        listing = getattr(entity, relation)()
        assert type(listing) is EntityList
        assert vars(listing) == {"_api": client, "_workspace_id": 1, "_relation": relation, "_origin": entity,
                                 "_include_params": True, "_entity_type_names": None, "_privileged": False}
        assert client.calls_to("_request_parent_entity") == []

    def test_children_and_siblings_list_the_platforms_entities(self, client, tree):
        span = client.get_entity(tree.span, workspace_id=1)
        pier = client.get_entity(tree.pier, workspace_id=1)
        assert [child.name for child in span.children(include_params=False)] == ["Pier", "Abutment"]
        assert [sibling.name for sibling in pier.siblings(entity_type_names=["Bridge"])] == ["Abutment"]
        assert len(pier.siblings(entity_type_names=["Tunnel"])) == 0

    def test_keyword_only_arguments(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1)
        for call in (lambda: entity.children(False), lambda: entity.siblings(False), lambda: entity.delete(True),
                     lambda: entity.set_params({}, True), lambda: entity.compute("m", {})):
            with pytest.raises(TypeError, match="positional"):
                call()
        assert client.calls == [Call("get_entity", (tree.pier,), {"workspace_id": 1})]


def handle_from_get_entity(client, tree):
    return client.get_entity(tree.pier, privileged=True, workspace_id=1)


def handle_from_a_list(client, tree):
    return client.get_entity(tree.span, workspace_id=1).children()[0]


def handle_from_set_params(client, tree):
    return client.get_entity(tree.pier, privileged=True, workspace_id=1).set_params({})


def privileged_parent(client, tree):
    return client.get_entity(tree.abutment, workspace_id=1).parent().parent(privileged=True).children()[0].parent(
        privileged=True)


class TestFlagOfTheLastStep:
    @pytest.mark.parametrize("make, flag", [(handle_from_get_entity, True), (handle_from_a_list, False),
                                            (handle_from_set_params, False), (privileged_parent, True)])
    def test_revisions_and_get_file_use_it(self, client, tree, make, flag):
        entity = make(client, tree)
        revisions = entity.revisions()
        assert type(revisions) is EntityRevisionList
        assert vars(revisions) == {"_api": client, "_entity": entity, "_privileged": flag}
        entity.get_file()
        assert client.calls_to("get_entity_file")[-1].kwargs == {"privileged": flag, "workspace_id": 1}


OPERATIONS = {
    "get_file": (lambda e: e.get_file(), "get_entity_file", lambda id_: ((id_,), {"privileged": False,
                                                                                    "workspace_id": 1})),
    "delete": (lambda e: e.delete(privileged=True), "delete_entity",
               lambda id_: ((id_,), {"privileged": True, "workspace_id": 1})),
    "set_params": (lambda e: e.set_params({"x": 1}), "set_entity_params",
                   lambda id_: ((id_, {"x": 1}), {"privileged": False, "workspace_id": 1})),
    "rename": (lambda e: e.rename("New"), "rename_entity",
               lambda id_: ((id_, "New"), {"privileged": False, "workspace_id": 1})),
    "create_child": (lambda e: e.create_child("Bridge", "Cap", filename="cap.ifc", workspace_id=1),
                     "create_child_entity",
                     lambda id_: ((id_, "Bridge", "Cap"), {"params": None, "privileged": False,
                                                           "filename": "cap.ifc", "workspace_id": 1})),
    "compute": (lambda e: e.compute("run", params={"x": 1}), "entity_compute",
                lambda id_: ((), {"workspace_id": 1, "entity_id": id_, "method_name": "run", "params": {"x": 1},
                                  "timeout": None})),
}


class TestOperationsThatRequest:
    @pytest.mark.parametrize("operation", OPERATIONS)
    def test_one_step_handle_makes_only_its_own_request(self, client, tree, form_module, operation):
        run, callee, arguments = OPERATIONS[operation]
        run(client.get_entity(tree.pier, workspace_id=1))
        assert client.calls[1:2] == [Call(callee, *arguments(tree.pier))]

    @pytest.mark.parametrize("operation", OPERATIONS)
    def test_parent_handle_reads_the_parent_first(self, client, tree, form_module, operation):
        client.entities[tree.span].file_url = "https://files.example/span.ifc"
        run, callee, arguments = OPERATIONS[operation]
        run(client.get_entity(tree.pier, workspace_id=1).parent())
        assert client.calls[1:3] == [
            Call("_request_parent_entity", (), {"workspace_id": 1, "entity_id": tree.pier, "include_params": False,
                                                "privileged": False}),
            Call(callee, *arguments(tree.span)),
        ]

    def test_no_request_when_the_id_read_fails(self, client, tree):
        entity = client.get_entity(tree.site, workspace_id=1).parent()
        with pytest.raises(EntityNotFoundError, match="has no parent"):
            entity.rename("New")
        assert client.calls_to("rename_entity") == []

    def test_get_file_returns_the_clients_file(self, client, tree):
        file = client.get_entity(tree.pier, workspace_id=1).get_file()
        assert isinstance(file, File)
        with pytest.raises(ValueError, match=f"^Entity with id {tree.span} does not have a file.$"):
            client.get_entity(tree.span, workspace_id=1).get_file()

    def test_rename_returns_a_new_handle_and_leaves_the_old_one(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1)
        assert entity.name == "Pier"
        renamed = entity.rename("Column")
        calls = len(client.calls)
        assert (entity.name, renamed.name) == ("Pier", "Column")
        assert len(client.calls) == calls
        assert renamed is not entity and renamed._operations == [("origin", False)]

    def test_write_errors_pass_through_and_leave_the_handle(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=2)
        with pytest.raises(EntityReviseError, match=f"^Could not rename entity with id {tree.pier}, or you do not "
                                                    "have permission$"):
            entity.rename("Column")
        assert vars(entity) == {"_api": client, "_workspace_id": 2, "_origin_id": tree.pier,
                                "_operations": [("origin", False)], "_resolved": None}

    def test_delete_returns_none_and_the_handle_answers_from_its_cache(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1)
        entity.name
        assert entity.delete() is None
        assert tree.pier not in client.entities
        assert (repr(entity), entity.name) == (f"Entity(id={tree.pier}, name=Pier)", "Pier")


class TestCreateChild:
    def test_the_child_lands_in_the_clients_workspace_not_the_handles(self, client, tree, monkeypatch):
        monkeypatch.setattr(_Context, "workspace_id", 1)
        parent = Entity(client, 7, tree.span, [("origin", False)])
        child = parent.create_child("Bridge", "Cap")
        assert client.calls_to("create_child_entity")[0].kwargs == {"params": None, "privileged": False}
        assert (child.name, child._workspace_id, child._resolved is not None) == ("Cap", 1, True)
        assert client.entities[child.id].parent == tree.span

    def test_outside_a_job_the_workspace_must_be_named(self, client, tree):
        parent = client.get_entity(tree.span, workspace_id=1)
        with pytest.raises(ValueError, match="^`workspace_id` is required if API is initiated outside"):
            parent.create_child("Bridge", "Cap")
        assert parent.create_child("Bridge", "Cap", workspace_id=1).name == "Cap"


class TestCompute:
    def test_params_are_required(self, client, tree):
        with pytest.raises(TypeError, match="missing 1 required keyword-only argument: 'params'"):
            client.get_entity(tree.pier, workspace_id=1).compute("run")
        assert client.calls_to("entity_compute") == []

    def test_returns_what_the_client_returns(self, client, tree):
        entity = client.get_entity(tree.pier, workspace_id=1)
        assert entity.compute("run", params={}, timeout=30) is client.compute_result
        assert client.calls_to("entity_compute")[0].kwargs["timeout"] == 30
