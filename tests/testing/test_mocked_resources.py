"""MockedEntityType, MockedEntityRevision, MockedUser and MockedEntityList."""
import datetime

import pytest
from munch import Munch

from hadrel.errors import EntityNotFoundError
from hadrel.platform_api import EntityList, EntityRevision, EntityType, User
from hadrel.testing import MockedEntity, MockedEntityList, MockedEntityRevision, MockedEntityType, MockedUser


def test_entity_type_defaults_and_positional_values():
    default, beam = MockedEntityType(), MockedEntityType("Beam", 7)
    assert isinstance(default, EntityType)
    assert (default.id, default.name, beam.id, beam.name) == (1, "MockedEntityType", 7, "Beam")
    with pytest.raises(TypeError):
        MockedEntityType("Beam", 7, 8)


def test_revision_defaults():
    revision = MockedEntityRevision()
    assert isinstance(revision, EntityRevision)
    assert (revision.id, revision.params, revision.created_date, revision.previous_revision_id) == \
        (1, Munch(), datetime.datetime(2000, 1, 1), None)
    assert revision.created_date.tzinfo is None


def test_revision_params_are_a_top_level_copy_as_munch():
    inner = {"depth": 3}
    given = {"width": 2, "inner": inner}
    revision = MockedEntityRevision(given)
    given["width"] = 5
    assert revision.params.width == 2 and revision.params.inner is inner
    empty = {}
    assert MockedEntityRevision(empty).params is not empty


def test_user_defaults_and_keyword_only_arguments():
    user = MockedUser()
    assert isinstance(user, User)
    assert (user.id, user.job_title, user.full_name) == (1, "Employee", f"{user.first_name} {user.last_name}")
    assert all(isinstance(text, str) and text for text in (user.first_name, user.last_name, user.email))
    assert MockedUser(first_name="Ada", last_name="L", user_id=3).full_name == "Ada L"
    with pytest.raises(TypeError):
        MockedUser("Ada")


def test_an_entity_list_is_an_entity_list_to_the_app_and_a_sequence():
    e1, e2 = MockedEntity(entity_id=1), MockedEntity(entity_id=2)
    listed = MockedEntityList([e1, e2])
    assert isinstance(listed, EntityList) and isinstance(listed, MockedEntityList)
    assert type(listed) is MockedEntityList
    assert (len(listed), listed[1], listed[-1], list(listed), listed[0:1]) == (2, e2, e2, [e1, e2], [e1])
    with pytest.raises(IndexError):
        listed[5]
    assert not MockedEntityList([])


def test_an_entity_list_shares_the_callers_sequence():
    entities = []
    listed = MockedEntityList(entities)
    entities.append(MockedEntity())
    assert len(listed) == 1


@pytest.mark.parametrize("use", [len, lambda listed: listed[0], iter, bool], ids=["len", "item", "iter", "bool"])
def test_an_error_class_is_raised_without_message_at_every_use(use):
    listed = MockedEntityList([], error=EntityNotFoundError)
    for _ in range(2):
        with pytest.raises(EntityNotFoundError) as raised:
            use(listed)
        assert raised.value.args == ()


def test_an_error_instance_is_raised_as_it_is_although_the_list_holds_items():
    error = ValueError("mine")
    listed = MockedEntityList([MockedEntity()], error=error)
    with pytest.raises(ValueError) as raised:
        len(listed)
    assert raised.value is error


def test_the_error_is_keyword_only():
    with pytest.raises(TypeError):
        MockedEntityList([], ValueError)
    with pytest.raises(TypeError):
        MockedEntityList()
