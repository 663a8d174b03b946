"""The entity resource classes with the real client, over the loopback platform."""

from types import SimpleNamespace

import pytest

from hadrel.platform_api import API, EntityType, Workspace

PERSONAL_TOKEN = "hdrl_personal-token"


@pytest.fixture
def tree(rest, in_a_job):
    """Site > Span > (Pier, Abutment) in workspace 1; Span has parameters and two revisions."""
    bridge = rest.add_entity_type(1, "Bridge")
    site = rest.add_entity(1, "Site", bridge)
    span = rest.add_entity(1, "Span", bridge, site, properties={"length": 12})
    pier = rest.add_entity(1, "Pier", bridge, span)
    abutment = rest.add_entity(1, "Abutment", bridge, span, restricted=True)
    for day, length in ((5, 11), (6, 12)):
        rest.add_revision(span, f"2024-03-0{day}T07:08:09.5Z", {"length": length})
    return SimpleNamespace(type_id=bridge, site=site, span=span, pier=pier, abutment=abutment)


def test_a_handle_reads_once_and_asks_for_parameters_only_when_needed(rest, tree, form_module):
    entity = API().get_entity(tree.span)
    assert (entity.name, entity.entity_type) == ("Span", EntityType(None, tree.type_id, "Bridge"))
    assert entity.last_saved_params.length == 12
    entity.name
    reads = rest.requests_to(f"workspaces/1/entities/{tree.span}/", "GET")
    assert [read.query["properties"] for read in reads] == [["false"], ["true"]]


def test_the_parent_path_is_walked_on_the_platform(rest, tree):
    grandparent = API().get_entity(tree.pier).parent().parent()
    assert (grandparent.id, grandparent.name) == (tree.site, "Site")
    assert len(rest.requests_to(f"workspaces/1/entities/{tree.pier}/parent/")) == 1
    assert len(rest.requests_to(f"workspaces/1/entities/{tree.span}/parent/")) == 1


def test_lists_page_through_the_platform(tree):
    api = API()
    span = api.get_entity(tree.span)
    assert [child.name for child in span.children(include_params=False)] == ["Pier"]
    assert [child.name for child in span.children(include_params=False, privileged=True)] == ["Pier", "Abutment"]
    assert span.children(privileged=True)[-1].name == "Abutment"
    assert [sibling.name for sibling in api.get_entity(tree.pier).siblings(include_params=False)] == []
    assert [root.name for root in api.get_root_entities(include_params=False)] == ["Site"]
    assert [t.name for t in api.get_entity_types()] == ["Bridge"]


def test_revisions_come_with_typed_parameters_newest_first(tree, form_module):
    revisions = API().get_entity(tree.span).revisions()
    assert len(revisions) == 2
    newest, first = revisions
    assert (newest.params.length, first.params.length) == (12, 11)
    assert (newest.previous_revision_id, first.previous_revision_id) == (first.id, None)
    assert repr(first) == "EntityRevision(created_date=2024-03-05 07:08:09.500000)"


def test_writes_return_new_handles_and_leave_the_old_one(rest, tree, form_module):
    entity = API().get_entity(tree.pier)
    assert entity.name == "Pier"
    renamed = entity.rename("Column")
    assert (entity.name, renamed.name) == ("Pier", "Column")
    child = entity.create_child("Bridge", "Cap", params={"depth": 2})
    assert (child.name, child.last_saved_params.depth) == ("Cap", 2)
    assert [c.name for c in API().get_entity(tree.pier).children(include_params=False)] == ["Cap"]


def test_workspaces_are_listed_for_a_personal_token(workspaces, tree):
    workspaces.add(1, "Bridges")
    workspaces.add(2, "Old", is_archived=True)
    listed = API(token=PERSONAL_TOKEN).get_workspaces()
    assert len(listed) == 1
    assert [type(w) for w in listed] == [Workspace] and listed[0].name == "Bridges"
