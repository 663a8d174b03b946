"""MockedEntity: identity, stored params, summary, file, relations and mutations."""
import pytest
from munch import Munch

from hadrel.core import File
from hadrel.errors import EntityCreateError, EntityDeleteError, EntityNotFoundError, EntityReviseError
from hadrel.platform_api import Entity
from hadrel.testing import MockedEntity, MockedEntityList, MockedEntityRevision, MockedEntityType


@pytest.fixture
def invalid():
    return MockedEntity(invalid=True, last_saved_params={"a": 1}, parent=MockedEntity())


def test_defaults():
    entity = MockedEntity()
    assert isinstance(entity, Entity) and type(entity) is MockedEntity
    assert (entity.id, entity.name, entity._workspace_id) == (1, "Mocked Entity", 1)
    assert type(entity.entity_type) is MockedEntityType and entity.entity_type.name == "MockedEntityType"
    assert [revision.id for revision in entity.revisions()] == [1]
    with pytest.raises(AttributeError):
        entity.last_saved_params
    with pytest.raises(AttributeError):
        entity.last_saved_summary
    with pytest.raises(ValueError):
        entity.get_file()


def test_defaults_are_never_shared_and_arguments_are_keyword_only():
    first, second = MockedEntity(), MockedEntity()
    assert first.entity_type is not second.entity_type and first._children is not second._children
    assert first.revisions()[0] is not second.revisions()[0]
    with pytest.raises(TypeError):
        MockedEntity(3)


def test_stored_params_are_a_new_top_level_munch():
    given = Munch(width=2, nested={"depth": 1})
    entity = MockedEntity(last_saved_params=given)
    given.width = 9
    params = entity.last_saved_params
    assert params == {"width": 2, "nested": {"depth": 1}} and type(params["nested"]) is dict
    params.width = 3
    assert entity.last_saved_params.width == 3
    assert MockedEntity(last_saved_params={}).last_saved_params == Munch()


def test_the_summary_is_read_as_the_platform_entity_reads_it():
    entity = MockedEntity(last_saved_summary={"utilisation": {"value": 3, "label": "U"}, "empty": {}})
    assert entity.last_saved_summary == Munch(utilisation={"value": 3}, empty={})
    with pytest.raises(ValueError, match="^Invalid last_saved_summary provided$") as raised:
        MockedEntity(last_saved_summary={"utilisation": 3}).last_saved_summary
    assert raised.value.__cause__ is not None


def test_the_file_is_the_one_given_and_the_call_is_checked_first(invalid):
    file = File.from_data("x")
    entity = MockedEntity(get_file=file)
    assert entity.get_file() is file and entity.get_file() is file
    with pytest.raises(TypeError):
        entity.get_file(1)
    with pytest.raises(TypeError):
        invalid.get_file(as_file=True)
    with pytest.raises(EntityNotFoundError):
        invalid.get_file()


@pytest.mark.parametrize("read", ["id", "name", "entity_type", "last_saved_params", "last_saved_summary"])
def test_an_invalid_entity_fails_every_read(invalid, read):
    with pytest.raises(EntityNotFoundError) as raised:
        getattr(invalid, read)
    assert raised.value.args == ()


def test_revisions_given_empty_or_none_give_one_default_and_each_call_a_new_list():
    assert [r.id for r in MockedEntity(revisions=[]).revisions()] == [1]
    revision = MockedEntityRevision(entity_revision_id=4)
    entity = MockedEntity(revisions=[revision])
    first = entity.revisions()
    first.append(MockedEntityRevision())
    assert entity.revisions() == [revision]


# ---- Relations --------------------------------------------------------------------------

def test_parent_is_the_stored_one_or_an_invalid_entity(invalid):
    parent = MockedEntity(entity_id=9)
    assert MockedEntity(parent=parent).parent(privileged=True) is parent
    for orphan in (MockedEntity(), invalid):
        with pytest.raises(EntityNotFoundError):
            orphan.parent().name
    with pytest.raises(TypeError):
        MockedEntity(parent=parent).parent(True)


@pytest.mark.parametrize("relation", ["children", "siblings"])
def test_relations_are_stored_lists_filtered_by_entity_type_name(relation):
    beam = MockedEntity(entity_id=1, entity_type=MockedEntityType("Beam"))
    column = MockedEntity(entity_id=2, entity_type=MockedEntityType("Column"))
    other_beam = MockedEntity(entity_id=3, entity_type=MockedEntityType("Beam"))
    stored = [beam, column, other_beam]
    entity = MockedEntity(**{relation: stored})
    read = getattr(entity, relation)
    listed = read(include_params=False, privileged=True)
    assert type(listed) is MockedEntityList and listed._entities is stored
    assert list(read(entity_type_names=["Beam"])) == [beam, other_beam]
    with pytest.raises(TypeError):
        read(["Beam"])
    stored.append(MockedEntity(entity_id=4))
    assert len(read()) == 4


def test_relations_of_an_invalid_entity_fail_when_used_and_an_invalid_child_fails_the_filter(invalid):
    listed = invalid.children()
    with pytest.raises(EntityNotFoundError):
        len(listed)
    with pytest.raises(EntityNotFoundError):
        MockedEntity(children=[MockedEntity(invalid=True)]).children(entity_type_names=["Beam"])


# ---- Mutations -------------------------------------------------------------------------------

def test_create_child_makes_a_new_entity_under_this_one():
    entity = MockedEntity(entity_id=5, workspace_id=3)
    child = entity.create_child("Beam", "B1", params={"width": 2, "name": ""}, colour="red")
    assert (child.id, child._workspace_id, child.name, child.entity_type.name) == (1, 1, "B1", "Beam")
    assert child.parent() is entity and child.last_saved_params == {"width": 2, "name": ""}
    assert len(entity.children()) == 0
    with pytest.raises(TypeError):
        entity.create_child("Beam", "B1", {"width": 2})


@pytest.mark.parametrize("params", [{"name": "x"}, {"filename": "f"}])
def test_create_child_refuses_reserved_names_also_on_an_invalid_entity(invalid, params):
    for entity in (MockedEntity(), invalid):
        with pytest.raises(EntityCreateError):
            entity.create_child("Beam", "B1", params=params)
    with pytest.raises(EntityCreateError):
        invalid.create_child("Beam", "B1")


def test_rename_returns_a_deep_copy():
    parent = MockedEntity(entity_id=9)
    entity = MockedEntity(entity_id=4, name="A", parent=parent, last_saved_params={"a": {"b": 1}})
    renamed = entity.rename("B")
    assert (renamed.name, entity.name, renamed.id, type(renamed)) == ("B", "A", 4, MockedEntity)
    assert renamed.parent() is not parent and renamed.parent().id == 9
    renamed.last_saved_params.a["b"] = 2
    assert entity.last_saved_params.a["b"] == 1


def test_set_params_returns_a_copy_with_the_new_params():
    entity = MockedEntity(last_saved_params={"width": 1})
    updated = entity.set_params({"width": 2})
    assert type(updated.last_saved_params) is Munch and updated.last_saved_params.width == 2
    assert entity.last_saved_params.width == 1
    with pytest.raises(EntityReviseError):
        entity.set_params({"filename": "a.txt"})
    with pytest.raises(AttributeError):
        entity.set_params(None)


@pytest.mark.parametrize("mutate, error", [
    (lambda entity: entity.rename("B"), EntityReviseError),
    (lambda entity: entity.set_params({}), EntityReviseError),
    (lambda entity: entity.delete(), EntityDeleteError),
    (lambda entity: entity.revisions(), EntityNotFoundError),
], ids=["rename", "set_params", "delete", "revisions"])
def test_an_invalid_entity_refuses_every_change(invalid, mutate, error):
    with pytest.raises(error) as raised:
        mutate(invalid)
    assert raised.value.args == ()


def test_delete_leaves_the_entity_readable():
    entity = MockedEntity(entity_id=3)
    assert entity.delete(privileged=True) is None and entity.id == 3
    with pytest.raises(TypeError):
        entity.delete(True)
