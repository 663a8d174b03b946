from types import SimpleNamespace

import pytest

from hadrel.core import File, _Context
from hadrel.errors import EntityNotFoundError, EntityReviseError
from hadrel.platform_api import Entity, EntityList, EntityRevisionList
from hadrel_test_jobs import JobScript


@pytest.fixture
def tree(rest, files):
    """Site > Span > (Pier, Abutment, restricted Bearing) in workspace 1; Site and Pier have a file."""
    bridge = rest.add_entity_type(1, "Bridge")
    site = rest.add_entity(1, "Site", bridge)
    span = rest.add_entity(1, "Span", bridge, site)
    pier = rest.add_entity(1, "Pier", bridge, span)
    abutment = rest.add_entity(1, "Abutment", bridge, span)
    rest.add_entity(1, "Bearing", bridge, span, restricted=True)
    files.entity_files[site] = b"site plan"
    files.entity_files[pier] = b"pier model"
    return SimpleNamespace(type_id=bridge, site=site, span=span, pier=pier, abutment=abutment)


def entity_path(entity_id, below=""):
    return f"/api/workspaces/1/entities/{entity_id}/{below}"


def sent(rest):
    """Every request that reached the platform: (method, path, query, JSON body or None)."""
    return [(r.method, r.path, r.query, r.json() if r.body else None) for r in rest.server.requests]


class TestListings:
    @pytest.mark.parametrize("relation, path", [("children", "entities/"), ("siblings", "siblings/")])
    def test_defaults_and_no_request_even_on_a_long_path(self, rest, api, tree, relation, path):
        entity = api.get_entity(tree.pier, workspace_id=1).parent().parent()
        listing = getattr(entity, relation)()
        assert type(listing) is EntityList
        assert vars(listing) == {"_api": api, "_workspace_id": 1, "_relation": relation, "_origin": entity,
                                 "_include_params": True, "_entity_type_names": None, "_privileged": False}
        assert rest.server.requests == []
        list(listing)
        assert rest.server.requests[-1].path == entity_path(tree.site, path)
        assert rest.server.requests[-1].query == {"properties": ["true"], "param_types": ["true"], "limit": ["100"],
                                                  "offset": ["0"], "privileged": ["false"]}

    def test_children_and_siblings_list_the_platforms_entities(self, api, tree):
        span = api.get_entity(tree.span, workspace_id=1)
        pier = api.get_entity(tree.pier, workspace_id=1)
        assert [child.name for child in span.children(include_params=False)] == ["Pier", "Abutment"]
        assert [child.name for child in span.children(include_params=False, privileged=True)] == [
            "Pier", "Abutment", "Bearing"]
        assert span.children(privileged=True)[-1].name == "Bearing"
        assert [sibling.name for sibling in pier.siblings(entity_type_names=["Bridge"])] == ["Abutment"]
        assert len(pier.siblings(entity_type_names=["Tunnel"])) == 0

    def test_keyword_only_arguments(self, rest, api, tree):
        entity = api.get_entity(tree.pier, workspace_id=1)
        for call in (lambda: entity.children(False), lambda: entity.siblings(False), lambda: entity.delete(True),
                     lambda: entity.set_params({}, True), lambda: entity.compute("m", {})):
            with pytest.raises(TypeError, match="positional"):
                call()
        assert rest.server.requests == []


def handle_from_get_entity(api, tree):
    return api.get_entity(tree.pier, privileged=True, workspace_id=1)


def handle_from_a_list(api, tree):
    return api.get_entity(tree.span, workspace_id=1).children()[0]


def handle_from_set_params(api, tree):
    return api.get_entity(tree.pier, privileged=True, workspace_id=1).set_params({})


def privileged_parent(api, tree):
    return api.get_entity(tree.abutment, workspace_id=1).parent().parent(privileged=True).children()[0].parent(
        privileged=True)


class TestFlagOfTheLastStep:
    @pytest.mark.parametrize("make, flag, entity", [(handle_from_get_entity, True, "pier"),
                                                    (handle_from_a_list, False, "pier"),
                                                    (handle_from_set_params, False, "pier"),
                                                    (privileged_parent, True, "site")])
    def test_revisions_and_get_file_use_it(self, rest, api, tree, form_module, make, flag, entity):
        handle = make(api, tree)
        entity_id = getattr(tree, entity)
        revisions = handle.revisions()
        assert type(revisions) is EntityRevisionList and revisions._entity is handle
        assert len(revisions) == len(rest.entities[entity_id].revisions)
        assert handle.get_file().getvalue_binary() == {"pier": b"pier model", "site": b"site plan"}[entity]
        asked = [(r.path, r.query["privileged"]) for r in rest.server.requests
                 if r.path.endswith(("/revisions/", "/download/"))]
        assert asked == [(entity_path(entity_id, "revisions/"), [str(flag).lower()]),
                         (entity_path(entity_id, "download/"), [str(flag).lower()])]


# Each operation of a handle, and what it sends to the platform for the entity `target`.
OPERATIONS = {
    "get_file": (lambda e: e.get_file(), lambda target, tree: [
        ("GET", entity_path(target, "download/"), {"privileged": ["false"]}, None)]),
    "delete": (lambda e: e.delete(privileged=True), lambda target, tree: [
        ("DELETE", entity_path(target), {"privileged": ["true"]}, None)]),
    "set_params": (lambda e: e.set_params({"x": 1}), lambda target, tree: [
        ("PATCH", entity_path(target), {"privileged": ["false"]}, {"properties": {"x": 1}})]),
    "rename": (lambda e: e.rename("New"), lambda target, tree: [
        ("POST", entity_path(target, "rename/"), {"privileged": ["false"]}, {"name": "New"})]),
    "create_child": (lambda e: e.create_child("Bridge", "Cap", filename="cap.ifc", workspace_id=1),
                     lambda target, tree: [
                         ("GET", "/api/workspaces/1/entity_types/", {"limit": ["100"], "offset": ["0"]}, None),
                         ("POST", entity_path(target, "entities/"), {"privileged": ["false"]},
                          {"name": "Cap", "entity_type": tree.type_id, "properties": {}, "filename": "cap.ifc"})]),
    "compute": (lambda e: e.compute("run", params={"x": 1}), lambda target, tree: [
        ("POST", entity_path(target, "jobs/"), {}, {"params": {"x": 1}, "method_name": "run"}),
        ("GET", "/api/jobs/101/", {}, None)]),
}


class TestOperationsThatRequest:
    @pytest.mark.parametrize("operation", OPERATIONS)
    def test_one_step_handle_makes_only_its_own_request(self, rest, api, jobs, tree, form_module, operation):
        run, requests = OPERATIONS[operation]
        run(api.get_entity(tree.pier, workspace_id=1))
        assert sent(rest) == requests(tree.pier, tree)

    @pytest.mark.parametrize("operation", OPERATIONS)
    def test_parent_handle_reads_the_parent_first(self, rest, api, jobs, files, tree, form_module, operation):
        files.entity_files[tree.span] = b"span model"
        run, requests = OPERATIONS[operation]
        run(api.get_entity(tree.pier, workspace_id=1).parent())
        parent_read = ("GET", entity_path(tree.pier, "parent/"),
                       {"properties": ["false"], "param_types": ["false"], "privileged": ["false"]}, None)
        assert sent(rest) == [parent_read] + requests(tree.span, tree)

    def test_no_request_when_the_id_read_fails(self, rest, api, tree):
        entity = api.get_entity(tree.site, workspace_id=1).parent()
        with pytest.raises(EntityNotFoundError, match="has no parent"):
            entity.rename("New")
        assert [(r.method, r.path) for r in rest.server.requests] == [("GET", entity_path(tree.site, "parent/"))]

    def test_get_file_returns_the_entitys_file(self, api, tree):
        file = api.get_entity(tree.pier, workspace_id=1).get_file()
        assert isinstance(file, File) and file.getvalue_binary() == b"pier model"
        with pytest.raises(ValueError, match=f"^Entity with id {tree.span} does not have a file.$"):
            api.get_entity(tree.span, workspace_id=1).get_file()
        with pytest.raises(ValueError, match=f"^Entity with id {tree.pier} does not have a file.$"):
            api.get_entity(tree.pier, workspace_id=2).get_file()

    def test_rename_returns_a_new_handle_and_leaves_the_old_one(self, rest, api, tree):
        entity = api.get_entity(tree.pier, workspace_id=1)
        assert entity.name == "Pier"
        renamed = entity.rename("Column")
        requests = len(rest.server.requests)
        assert (entity.name, renamed.name) == ("Pier", "Column")
        assert len(rest.server.requests) == requests
        assert renamed is not entity and renamed._operations == [("origin", False)]
        assert rest.entities[tree.pier].name == "Column"

    def test_write_errors_pass_through_and_leave_the_handle(self, api, tree):
        entity = api.get_entity(tree.pier, workspace_id=2)
        with pytest.raises(EntityReviseError, match=f"^Could not rename entity with id {tree.pier}, or you do not "
                                                    "have permission$"):
            entity.rename("Column")
        assert vars(entity) == {"_api": api, "_workspace_id": 2, "_origin_id": tree.pier,
                                "_operations": [("origin", False)], "_resolved": None}

    def test_delete_returns_none_and_the_handle_answers_from_its_cache(self, rest, api, tree):
        entity = api.get_entity(tree.pier, workspace_id=1)
        entity.name
        assert entity.delete() is None
        assert tree.pier not in rest.entities
        _Context.api_local_cache.clear()
        requests = len(rest.server.requests)
        assert (repr(entity), entity.name) == (f"Entity(id={tree.pier}, name=Pier)", "Pier")
        assert len(rest.server.requests) == requests


@pytest.mark.usefixtures("form_module")
class TestCreateChild:
    def test_the_child_lands_in_the_clients_workspace_not_the_handles(self, rest, api, tree, monkeypatch):
        monkeypatch.setattr(_Context, "workspace_id", 1)
        parent = Entity(api, 7, tree.span, [("origin", False)])
        child = parent.create_child("Bridge", "Cap")
        create = rest.requests_to(f"workspaces/1/entities/{tree.span}/entities/", "POST")[0]
        assert create.query == {"privileged": ["false"]}
        assert create.json() == {"name": "Cap", "entity_type": tree.type_id, "properties": {}}
        assert not any(r.path.startswith("/api/workspaces/7/") for r in rest.server.requests)
        assert (child.name, child._workspace_id, child._resolved is not None) == ("Cap", 1, True)
        assert rest.entities[child.id].parent == tree.span

    def test_outside_a_job_the_workspace_must_be_named(self, rest, api, tree):
        parent = api.get_entity(tree.span, workspace_id=1)
        with pytest.raises(ValueError, match="^`workspace_id` is required if API is initiated outside"):
            parent.create_child("Bridge", "Cap")
        assert rest.server.requests == []
        assert parent.create_child("Bridge", "Cap", workspace_id=1).name == "Cap"

    def test_params_travel_with_the_new_child(self, api, tree):
        child = api.get_entity(tree.pier, workspace_id=1).create_child("Bridge", "Cap", params={"depth": 2},
                                                                      workspace_id=1)
        assert (child.name, child.last_saved_params.depth) == ("Cap", 2)
        assert [c.name for c in api.get_entity(tree.pier, workspace_id=1).children(include_params=False)] == ["Cap"]


class TestCompute:
    def test_params_are_required(self, rest, api, tree):
        with pytest.raises(TypeError, match="missing 1 required keyword-only argument: 'params'"):
            api.get_entity(tree.pier, workspace_id=1).compute("run")
        assert rest.server.requests == []

    def test_returns_what_the_job_returns(self, api, jobs, tree, form_module):
        jobs.scripts.append(JobScript(final={"status": "success", "result": {"value": 7}}))
        entity = api.get_entity(tree.pier, workspace_id=1)
        assert entity.compute("run", params={}, timeout=30) == {"value": 7}
        assert jobs.created == [{"params": {}, "method_name": "run", "timeout": 30}]
